cmake_minimum_required(VERSION 3.25)
# Runs the include check of a layer on a probe source that holds one include; CHECKS is the build's
# folder of layer settings, SCRIPT the check, WORK a scratch folder.
set(c zafi_components/src)
# layer | include | expected: ok, or refused
set(rows
  "zafi_components_navigation|${c}/common_widgets/dialog_results.h|refused"
  "zafi_components_navigation|${c}/app/view_model.h|refused"
  "zafi_components_navigation|${c}/navigation/route.h|ok"
  "zafi_components_theme|${c}/app/app_shell.h|refused"
  "zafi_components_services|${c}/theme/app_theme.h|refused"
  "zafi_components_utils|${c}/components_logging.h|refused"
  "zafi_components_app|${c}/theme/app_theme.h|ok"
  "zafi_components_common_widgets|${c}/features/workout/presentation/sessions_page_model.h|refused"
  "zafi_components_common_widgets|${c}/utils/text_helpers.h|ok"
  "zafi_feature_relief|${c}/features/workout/presentation/sessions_page_model.h|refused"
  "zafi_feature_prescriptions|${c}/features/prescription/presentation/prescription_page_model.h|refused"
  "zafi_feature_assessment|${c}/features/assessments/application/assessments_providers.h|ok"
  "zafi_feature_workout|${c}/features/workout/domain/workout.h|ok"
  "zafi_feature_workout_domain|${c}/features/workout/application/workout_session_controller.h|refused"
  "zafi_feature_workout_domain|zafi_state/src/container.h|refused"
  "zafi_feature_workout_domain|zafi_api/src/json/json_record.h|ok"
  "zafi_feature_relief|zafi_module/src/zafi_module.h|refused"
  "zafi_feature_relief|${c}/features/relief/not_in_any_list.h|refused"
  "zafi_feature_relief|QObject|ok"
  "zafi_feature_relief|relief_flow_step.h|ok"
  # The public headers as <zafi/NAME.h> count as the tree's headers they stand for.
  "zafi_components_services|<zafi/module_keys.h>|ok"
  "zafi_components_services|<zafi/json.h>|ok"
  "zafi_components_utils|<zafi/module_keys.h>|refused"
  "zafi_feature_workout_domain|<zafi/usage_data.h>|refused"
  "zafi_feature_relief|<zafi/zafi_module.h>|refused"
  "zafi_feature_relief|<zafi/not_public.h>|refused"
  "zafi_feature_relief|<zafi/version.h>|ok")

set(failures "")
set(n 0)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 layer)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  math(EXPR n "${n} + 1")
  set(root ${WORK}/${n})
  file(REMOVE_RECURSE ${root})
  set(probe ${root}/${c}/probe.cpp)
  if(header MATCHES "^<")
    file(WRITE ${probe} "// a probe\n#include ${header}\n")
  else()
    file(WRITE ${probe} "// a probe\n#include \"${header}\"\n")
  endif()
  file(WRITE ${root}/config.cmake "include(${CHECKS}/${layer}.cmake)\nset(SOURCES ${probe})\nset(SOURCE_ROOT ${root})\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCONFIG=${root}/config.cmake -DSTAMP=${root}/stamp -P ${SCRIPT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "ok")
    if(NOT rc EQUAL 0 OR NOT EXISTS ${root}/stamp)
      string(APPEND failures "${layer} including ${header}: refused, expected to pass:\n${out}\n")
    endif()
  else()
    string(FIND "${out}" "includes ${header}" named)
    if(rc EQUAL 0 OR EXISTS ${root}/stamp)
      string(APPEND failures "${layer} including ${header}: passed, expected to fail\n")
    elseif(named EQUAL -1)
      string(APPEND failures "${layer} including ${header}: failed without naming the include:\n${out}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${n} includes checked")
