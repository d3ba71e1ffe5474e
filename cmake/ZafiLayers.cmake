# The layers of zafi_components. Each folder (theme/, navigation/, common_widgets/, app/,
# services/ with persistence/, utils/, each feature) is a static library with an explicit source
# list, linked to the layers beneath it only; all of them add their QML files and their QML types
# to the one QML module Zafi.
#
#   zafi_components_layer(<target>
#     [DEPENDS <target>...]      layers and libraries of this tree whose headers the sources include
#     [LINK <library>...]        other libraries the sources use (Qt, ...)
#     [PRIVATE_LINK <library>...]
#     [ALLOW_INCLUDES <header>...]  single headers of a layer not in DEPENDS (a known exception)
#     [SOURCES <file>...]        .cpp and .h files, relative to the calling folder
#     [QML <file>...])           QML files, relative to the calling folder
#
# Headers are included by their path from the repository root and every library adds that root
# to its include path, so include directories cannot keep one layer out of another's headers.
# The build does: before a layer compiles, check_layer_includes.cmake reads each of its sources
# and fails the build on an include of a header that belongs to a layer or library the layer
# neither lists in DEPENDS nor reaches through them, or of a header under zafi_components/ that is
# in no layer's source list.
#
# A call without SOURCES makes no library: its QML files only join the module.

set(ZAFI_LAYERS_DIR ${CMAKE_CURRENT_LIST_DIR})

function(zafi_components_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS;LINK;PRIVATE_LINK;ALLOW_INCLUDES;SOURCES;QML")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zafi_components_layer(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  foreach(qml IN LISTS arg_QML)
    set_property(GLOBAL APPEND PROPERTY ZAFI_COMPONENTS_QML ${CMAKE_CURRENT_SOURCE_DIR}/${qml})
  endforeach()
  if(NOT arg_SOURCES)
    if(arg_DEPENDS OR arg_LINK OR arg_PRIVATE_LINK)
      message(FATAL_ERROR "zafi_components_layer(${target}): a layer without SOURCES links nothing")
    endif()
    return()
  endif()

  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${arg_DEPENDS} ${arg_LINK} PRIVATE ${arg_PRIVATE_LINK})
  # The QML module's type registration reads the layer's meta-object descriptions.
  qt6_extract_metatypes(${target})

  set(sources "")
  foreach(src IN LISTS arg_SOURCES)
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${src})
  endforeach()
  set_target_properties(${target} PROPERTIES
    ZAFI_LAYER_SOURCES "${sources}"
    ZAFI_LAYER_DEPENDS "${arg_DEPENDS}"
    ZAFI_LAYER_ALLOW_INCLUDES "${arg_ALLOW_INCLUDES}")
  set_property(GLOBAL APPEND PROPERTY ZAFI_COMPONENTS_LAYERS ${target})
endfunction()

# The folder (from the repository root) of a library of this tree, or "" for others (Qt, ...).
function(_zafi_tree_folder target out)
  set(${out} "" PARENT_SCOPE)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(imported OR aliased)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  if(rel MATCHES "^\\.\\.")
    return()
  endif()
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# The layers and the folders of other libraries of this tree that `target` reaches through its
# links (itself included).
function(_zafi_layer_reach target out_layers out_folders)
  set(layers "")
  set(folders "")
  set(queue ${target})
  set(seen "")
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(layer_sources ${current} ZAFI_LAYER_SOURCES)
    if(layer_sources)
      list(APPEND layers ${current})
    else()
      _zafi_tree_folder(${current} folder)
      if(folder)
        list(APPEND folders ${folder})
      endif()
    endif()
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out_layers} "${layers}" PARENT_SCOPE)
  set(${out_folders} "${folders}" PARENT_SCOPE)
endfunction()

# Adds the include check to every layer; call once, after every layer is defined.
function(zafi_components_check_layers)
  get_property(layers GLOBAL PROPERTY ZAFI_COMPONENTS_LAYERS)
  set(check_dir ${CMAKE_CURRENT_BINARY_DIR}/layer_checks)

  # Which layer owns each header, from the source lists.
  set(owners "")
  foreach(layer IN LISTS layers)
    get_target_property(sources ${layer} ZAFI_LAYER_SOURCES)
    foreach(src IN LISTS sources)
      if(src MATCHES "\\.h$")
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
        string(APPEND owners "set(OWNER_${rel} ${layer})\n")
      endif()
    endforeach()
  endforeach()
  # What each public header <zafi/NAME.h> stands for (cmake/ZafiSdkHeaders.cmake); the generated
  # <zafi/version.h> stands for nothing of a layer.
  foreach(header IN LISTS ZAFI_SDK_PUBLIC_HEADERS)
    get_filename_component(name ${header} NAME)
    string(APPEND owners "set(PUBLIC_zafi/${name} ${header})\n")
  endforeach()
  string(APPEND owners "set(PUBLIC_zafi/version.h \"\")\n")
  file(CONFIGURE OUTPUT ${check_dir}/owners.cmake CONTENT "${owners}" @ONLY)

  # The repository's top-level folders: an include that starts with one of them is ours.
  file(GLOB entries RELATIVE ${PROJECT_SOURCE_DIR} LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/*)
  set(tree_folders "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${entry} AND NOT entry MATCHES "^(\\.|build)")
      list(APPEND tree_folders ${entry})
    endif()
  endforeach()

  foreach(layer IN LISTS layers)
    get_target_property(sources ${layer} ZAFI_LAYER_SOURCES)
    get_target_property(allow ${layer} ZAFI_LAYER_ALLOW_INCLUDES)
    _zafi_layer_reach(${layer} reach_layers reach_folders)
    set(config ${check_dir}/${layer}.cmake)
    file(CONFIGURE OUTPUT ${config} CONTENT [[
set(LAYER "@layer@")
set(SOURCES "@sources@")
set(REACH_LAYERS "@reach_layers@")
set(REACH_FOLDERS "@reach_folders@")
set(ALLOW_INCLUDES "@allow@")
set(TREE_FOLDERS "@tree_folders@")
set(SOURCE_ROOT "@PROJECT_SOURCE_DIR@")
include("@check_dir@/owners.cmake")
]] @ONLY)
    set(stamp ${check_dir}/${layer}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -DSTAMP=${stamp} -P ${ZAFI_LAYERS_DIR}/check_layer_includes.cmake
      DEPENDS ${sources} ${config} ${check_dir}/owners.cmake ${ZAFI_LAYERS_DIR}/check_layer_includes.cmake
      COMMENT "Checking the includes of layer ${layer}"
      VERBATIM)
    add_custom_target(${layer}_includes DEPENDS ${stamp})
    add_dependencies(${layer} ${layer}_includes)
  endforeach()
endfunction()

# Collects the meta-object descriptions of every layer into one file for the QML module's type
# registration, and makes it the module target's own: Qt 6.4's qmltyperegistrar registers the
# types of the module target's metatypes file only. Call before qt_add_qml_module(target).
function(zafi_components_collect_metatypes target)
  get_property(layers GLOBAL PROPERTY ZAFI_COMPONENTS_LAYERS)
  set(inputs "")
  foreach(layer IN LISTS layers)
    get_target_property(file ${layer} INTERFACE_QT_META_TYPES_BUILD_FILE)
    list(APPEND inputs ${file})
  endforeach()
  string(TOLOWER "${target}_${CMAKE_BUILD_TYPE}" lower)
  set(merged ${CMAKE_CURRENT_BINARY_DIR}/meta_types/qt6${lower}_metatypes.json)
  string(REPLACE ";" "|" input_arg "${inputs}")
  add_custom_command(OUTPUT ${merged}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${merged} -DINPUTS=${input_arg} -P ${ZAFI_LAYERS_DIR}/merge_metatypes.cmake
    DEPENDS ${inputs} ${layers} ${ZAFI_LAYERS_DIR}/merge_metatypes.cmake
    COMMENT "Collecting the QML types of the layers of ${target}"
    VERBATIM)
  set_source_files_properties(${merged} PROPERTIES GENERATED TRUE HEADER_FILE_ONLY TRUE)
  target_sources(${target} PRIVATE ${merged})
  set_target_properties(${target} PROPERTIES
    INTERFACE_QT_MODULE_HAS_META_TYPES YES
    INTERFACE_QT_META_TYPES_BUILD_FILE ${merged})

  # The generated registration includes each registered header by its bare name.
  set(header_dirs "")
  foreach(layer IN LISTS layers)
    get_target_property(sources ${layer} ZAFI_LAYER_SOURCES)
    foreach(src IN LISTS sources)
      if(src MATCHES "\\.h$")
        get_filename_component(dir ${src} DIRECTORY)
        list(APPEND header_dirs ${dir})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)
  target_include_directories(${target} PRIVATE ${header_dirs})
  target_link_libraries(${target} PUBLIC ${layers})
endfunction()
