# The SDK a host team installs: one shared library (Zafi::Module) that carries the module, its QML
# module and its assets, the public headers, and a CMake package to find it with
#   find_package(ZafiModule 2.0 REQUIRED)
#   target_link_libraries(app PRIVATE Zafi::Module)
# Everything else in the tree stays private and is not installed.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
# Libraries go to the multiarch folder (lib/x86_64-linux-gnu on amd64), where Debian's own are and
# where Qt looks for QML modules (lib/<arch>/qt6/qml), whatever the prefix.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()

# The public headers are listed in cmake/ZafiSdkHeaders.cmake (ZAFI_SDK_PUBLIC_HEADERS).
set(ZAFI_SDK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZafiModule)
# In the build tree <zafi/NAME.h> leads to the header where it lies; installed, the header itself
# is include/zafi/NAME.h. The version header is made here.
set(ZAFI_SDK_BUILD_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
foreach(header IN LISTS ZAFI_SDK_PUBLIC_HEADERS)
  get_filename_component(name ${header} NAME)
  file(CONFIGURE OUTPUT ${ZAFI_SDK_BUILD_INCLUDE_DIR}/zafi/${name}
    CONTENT "#pragma once\n// Generated: the SDK's <zafi/${name}> in the build tree.\n#include \"${header}\"\n")
endforeach()
configure_file(cmake/sdk/version.h.in ${ZAFI_SDK_BUILD_INCLUDE_DIR}/zafi/version.h @ONLY)

# The static libraries of the tree, whole, in one shared library: a host links one target, and
# the QML module's registrations and resources come along.
add_library(zafi_sdk SHARED cmake/sdk/zafi_sdk.cpp)
add_library(Zafi::Module ALIAS zafi_sdk)
get_property(ZAFI_COMPONENTS_LAYERS GLOBAL PROPERTY ZAFI_COMPONENTS_LAYERS)
set(ZAFI_SDK_STATIC_PARTS zafi_module zafi_components zafi_componentsplugin ${ZAFI_COMPONENTS_LAYERS} zafi_api zafi_state
  zafi_platform)
foreach(repo assessments_repository prescriptions_repository)
  if(TARGET ${repo})
    list(APPEND ZAFI_SDK_STATIC_PARTS ${repo})
  endif()
endforeach()
set(whole "")
foreach(part IN LISTS ZAFI_SDK_STATIC_PARTS)
  list(APPEND whole "$<TARGET_FILE:${part}>")
endforeach()
# Whole archives first (every member, also those nothing in the tree calls, such as the
# in-process channel); then the targets themselves for their usage requirements (the QML
# module's resource objects, Qt, QCoro, SQLite).
target_link_libraries(zafi_sdk
  PRIVATE "-Wl,--whole-archive" ${whole} "-Wl,--no-whole-archive" ${ZAFI_SDK_STATIC_PARTS}
  PUBLIC Qt6::Core Qt6::Gui Qt6::Quick QCoro6::Core Boost::json)
add_dependencies(zafi_sdk ${ZAFI_SDK_STATIC_PARTS})
# The public headers use coroutines and concepts: a host builds them as C++20 at least.
target_compile_features(zafi_sdk INTERFACE cxx_std_20)
target_include_directories(zafi_sdk INTERFACE
  "$<BUILD_INTERFACE:${ZAFI_SDK_BUILD_INCLUDE_DIR};${PROJECT_SOURCE_DIR}>"
  "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
# Exported: the zafi:: symbols marked ZAFI_EXPORT, nothing else (tests/sdk/exported-symbols.txt).
# Segments aligned to 16 KB, as phones with 16 KB pages (Android 15 on) load them.
set(ZAFI_SDK_VERSION_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/sdk/libZafiModule.map)
target_link_options(zafi_sdk PRIVATE "-Wl,--version-script=${ZAFI_SDK_VERSION_SCRIPT}" "-Wl,-z,max-page-size=16384")
set_property(TARGET zafi_sdk APPEND PROPERTY LINK_DEPENDS ${ZAFI_SDK_VERSION_SCRIPT})
set(ZAFI_MEDIA_VERSION_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/sdk/zafi_media_qt.map)
target_link_options(zafi_media_qt PRIVATE "-Wl,--version-script=${ZAFI_MEDIA_VERSION_SCRIPT}" "-Wl,-z,max-page-size=16384")
set_property(TARGET zafi_media_qt APPEND PROPERTY LINK_DEPENDS ${ZAFI_MEDIA_VERSION_SCRIPT})
set_target_properties(zafi_sdk PROPERTIES
  OUTPUT_NAME ZafiModule
  EXPORT_NAME Module
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})

# Two components, as Debian splits a library: `runtime` (the shared library and its media plugin,
# what an application needs to run) and `sdk` (headers, the .so link, the CMake package, the QML
# type information: what a host team builds with). Installing the SDK means installing both.
install(TARGETS zafi_sdk EXPORT ZafiModuleTargets COMPONENT runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT sdk)
# The media plugin (Qt Multimedia behind the players), loaded on first use from zafi2/ beside the
# library (the folder names the major version); the library does not link it.
install(TARGETS zafi_media_qt LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/${ZAFI_MEDIA_PLUGIN_FOLDER} COMPONENT runtime)
add_dependencies(zafi_sdk zafi_media_qt)
install(FILES ${ZAFI_SDK_PUBLIC_HEADERS} ${ZAFI_SDK_BUILD_INCLUDE_DIR}/zafi/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zafi COMPONENT sdk)
# The QML module's description (qmldir, type information) for tools such as qmllint and Qt
# Creator; the QML files and assets themselves are compiled into the library.
install(FILES ${PROJECT_BINARY_DIR}/qml/Zafi/qmldir ${PROJECT_BINARY_DIR}/qml/Zafi/zafi_components.qmltypes
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/qt6/qml/Zafi COMPONENT sdk)
install(EXPORT ZafiModuleTargets NAMESPACE Zafi:: DESTINATION ${ZAFI_SDK_CMAKE_DIR} COMPONENT sdk)
configure_package_config_file(cmake/sdk/ZafiModuleConfig.cmake.in
  ${PROJECT_BINARY_DIR}/sdk/ZafiModuleConfig.cmake INSTALL_DESTINATION ${ZAFI_SDK_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/sdk/ZafiModuleConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/sdk/ZafiModuleConfig.cmake ${PROJECT_BINARY_DIR}/sdk/ZafiModuleConfigVersion.cmake
  DESTINATION ${ZAFI_SDK_CMAKE_DIR} COMPONENT sdk)

set(ZAFI_DEB_DIR ${PROJECT_BINARY_DIR}/deb)
# The reference backend: binary, fixtures and a systemd unit that runs it as its own user. The
# installed binary is built without the source and build tree folders that zafi-backend takes as
# its defaults (the unit names its folders).
add_executable(zafi-backend-installed ${PROJECT_SOURCE_DIR}/zafi_backend/src/main.cpp)
target_link_libraries(zafi-backend-installed PRIVATE zafi_backend_core)
set_target_properties(zafi-backend-installed PROPERTIES AUTOMOC OFF OUTPUT_NAME zafi-backend
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/installed)
install(TARGETS zafi-backend-installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT backend)
install(DIRECTORY zafi_backend/fixtures/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zafi-backend/fixtures COMPONENT backend
  FILES_MATCHING PATTERN "*.json")
install(FILES cmake/sdk/zafi-backend.service DESTINATION lib/systemd/system COMPONENT backend)
# Its manual page (lintian: no-manual-page).
add_custom_command(OUTPUT ${ZAFI_DEB_DIR}/zafi-backend.1.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/cmake/sdk/deb/zafi-backend.1 > ${ZAFI_DEB_DIR}/zafi-backend.1.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/sdk/deb/zafi-backend.1)
add_custom_target(zafi_backend_manual ALL DEPENDS ${ZAFI_DEB_DIR}/zafi-backend.1.gz)
install(FILES ${ZAFI_DEB_DIR}/zafi-backend.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT backend)

# Debian packages, made from the release build (`cpack -G DEB` in build-release/): libzafimodule2
# (runtime), libzafi-module-dev (sdk) and zafi-backend. Depends come from dpkg-shlibdeps, plus what
# is loaded at run time and links nothing: QML modules, Qt's SVG image plugin, the SQLite driver.
# The library uses Qt Quick's private accessibility classes, so it runs only on the Qt Declarative it
# was built against (qt6-declarative-abi).
set(ZAFI_DEB_RELEASE 1)
# The library package is named after its soname, libZafiModule.so.MAJOR.
string(TIMESTAMP ZAFI_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ZAFI_DEB_MAINTAINER "ZAFI SDK team <sdk@zafi.example.org>")
foreach(package libzafimodule${PROJECT_VERSION_MAJOR} libzafi-module-dev zafi-backend)
  # Each package carries its copyright and changelog (lintian: copyright-file, changelog-file).
  configure_file(cmake/sdk/deb/changelog.in ${ZAFI_DEB_DIR}/${package}/changelog.Debian @ONLY)
  execute_process(COMMAND gzip -9nf ${ZAFI_DEB_DIR}/${package}/changelog.Debian)
  if(package STREQUAL "libzafimodule${PROJECT_VERSION_MAJOR}")
    set(component runtime)
  elseif(package STREQUAL "zafi-backend")
    set(component backend)
  else()
    set(component sdk)
  endif()
  install(FILES cmake/sdk/deb/copyright ${ZAFI_DEB_DIR}/${package}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME zafi)
set(CPACK_PACKAGE_VENDOR "ZAFI")
set(CPACK_PACKAGE_CONTACT "${ZAFI_DEB_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ZAFI movement-health SDK module")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL runtime sdk backend)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZAFI_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zafi.example.org/sdk")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libzafimodule${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "qt6-declarative-abi (= ${Qt6_VERSION}), libqt6svg6, libqt6sql6-sqlite, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-templates")
# A speech engine for the spoken items without a recording; without one they stay silent.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qt6-speech-flite-plugin | qt6-speech-speechd-plugin")
# shlibs for packages that link the library, and the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/sdk/deb/triggers)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "ZAFI SDK Module, shared library
 The movement-health module a Qt 6 host application opens as a full-screen
 view: the shared library with its QML module and assets compiled in, and
 the media plugin it loads for video and sound.")

set(CPACK_DEBIAN_SDK_PACKAGE_NAME libzafi-module-dev)
set(CPACK_DEBIAN_SDK_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_SDK_PACKAGE_DEPENDS "libzafimodule${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}-${ZAFI_DEB_RELEASE}), qt6-base-dev, qt6-declarative-dev, qcoro-qt6-dev, libboost-json1.81-dev")
set(CPACK_COMPONENT_SDK_DESCRIPTION "ZAFI SDK Module, development files
 Public headers (<zafi/zafi_module.h> and the rest), the CMake package
 (find_package(ZafiModule), target Zafi::Module) and the QML type
 information of the module, for host applications built against
 the library package.")

set(CPACK_DEBIAN_BACKEND_PACKAGE_NAME zafi-backend)
set(CPACK_DEBIAN_BACKEND_PACKAGE_SECTION net)
set(CPACK_DEBIAN_BACKEND_PACKAGE_DEPENDS "adduser")
set(CPACK_COMPONENT_BACKEND_DESCRIPTION "Reference backend of the ZAFI SDK Module
 Serves every HTTP/JSON endpoint the module uses from an SQLite (or
 PostgreSQL) store seeded with demo content; a systemd unit runs it as its
 own user.")
set(CPACK_DEBIAN_BACKEND_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/sdk/backend-deb/postinst
  ${PROJECT_SOURCE_DIR}/cmake/sdk/backend-deb/prerm ${PROJECT_SOURCE_DIR}/cmake/sdk/backend-deb/postrm)
include(CPack)
