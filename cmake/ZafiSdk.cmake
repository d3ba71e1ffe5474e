# The SDK a host team installs: one shared library (Zafi::Module) that carries the module, its QML
# module and its assets, the public headers, and a CMake package to find it with
#   find_package(ZafiModule 1.0 REQUIRED)
#   target_link_libraries(app PRIVATE Zafi::Module)
# Everything else in the tree stays private and is not installed.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The headers a host includes; each compiles on its own (tests/sdk checks it) and includes only
# headers of this list, Qt, QCoro and Boost.JSON.
set(ZAFI_SDK_PUBLIC_HEADERS
  zafi_module/src/zafi_module.h
  zafi_platform/src/channel/host_channel.h
  zafi_platform/src/channel/in_process_channel.h
  zafi_platform/src/system/system_ui.h
  zafi_platform/src/json.h
  zafi_components/src/persistence/module_keys.h
  zafi_components/src/persistence/usage_data.h)
set(ZAFI_SDK_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/zafi)
set(ZAFI_SDK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZafiModule)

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
target_include_directories(zafi_sdk INTERFACE
  "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>"
  "$<INSTALL_INTERFACE:${ZAFI_SDK_INCLUDE_DIR}>")
set_target_properties(zafi_sdk PROPERTIES
  OUTPUT_NAME ZafiModule
  EXPORT_NAME Module
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})

install(TARGETS zafi_sdk EXPORT ZafiModuleTargets COMPONENT sdk
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT sdk)
# The media plugin (Qt Multimedia behind the players), loaded on first use from zafi/ beside the
# library; the library does not link it.
install(TARGETS zafi_media_qt LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zafi COMPONENT sdk)
add_dependencies(zafi_sdk zafi_media_qt)
foreach(header IN LISTS ZAFI_SDK_PUBLIC_HEADERS)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${ZAFI_SDK_INCLUDE_DIR}/${dir} COMPONENT sdk)
endforeach()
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

# The reference backend: binary, fixtures and a systemd unit that runs it as its own user.
install(TARGETS zafi-backend RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT backend)
install(DIRECTORY zafi_backend/fixtures/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zafi-backend/fixtures COMPONENT backend
  FILES_MATCHING PATTERN "*.json")
install(FILES cmake/sdk/zafi-backend.service DESTINATION lib/systemd/system COMPONENT backend)

# Debian packages: `cpack -G DEB` in the build folder makes one for the SDK and one for the backend.
set(CPACK_PACKAGE_NAME zafi)
set(CPACK_PACKAGE_VENDOR "ZAFI")
set(CPACK_PACKAGE_CONTACT "ZAFI SDK team <sdk@zafi.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ZAFI movement-health SDK module")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL sdk backend)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_SDK_PACKAGE_NAME libzafi-module-dev)
set(CPACK_DEBIAN_SDK_PACKAGE_DEPENDS "qt6-base-dev, qt6-declarative-dev, qcoro-qt6-dev, libboost-json1.81-dev, qt6-multimedia-dev, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtmultimedia")
set(CPACK_COMPONENT_SDK_DESCRIPTION "ZAFI SDK Module: shared library, public headers, QML module description and CMake package")
set(CPACK_DEBIAN_BACKEND_PACKAGE_NAME zafi-backend)
set(CPACK_DEBIAN_BACKEND_PACKAGE_SECTION net)
set(CPACK_DEBIAN_BACKEND_PACKAGE_DEPENDS "libsqlite3-0, libssl3, adduser")
set(CPACK_COMPONENT_BACKEND_DESCRIPTION "Reference backend of the ZAFI SDK Module (HTTP/JSON, SQLite) with a systemd unit")
set(CPACK_DEBIAN_BACKEND_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/cmake/sdk/backend-deb/postinst ${PROJECT_SOURCE_DIR}/cmake/sdk/backend-deb/prerm)
include(CPack)
