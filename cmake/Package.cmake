# What an installation holds besides the components and programs: the headers and the run time for hosts,
# find_package(hxlov), and a home in which everything is registered.

include(CMakePackageConfigHelpers)

set(platform_headers ${CMAKE_INSTALL_INCLUDEDIR}/hxlov/platform)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/hxlov)

add_library(hxlov_host INTERFACE)
add_library(hxlov::hxlov ALIAS hxlov_host)
set_target_properties(hxlov_host PROPERTIES EXPORT_NAME hxlov)
target_compile_features(hxlov_host INTERFACE cxx_std_20)
target_include_directories(hxlov_host INTERFACE
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}> $<INSTALL_INTERFACE:${platform_headers}>)
target_link_libraries(hxlov_host INTERFACE hxruntime $<BUILD_INTERFACE:interfaces> $<BUILD_INTERFACE:dom>)

install(TARGETS hxlov_host hxruntime EXPORT hxlovTargets)
install(DIRECTORY include/hxlov TYPE INCLUDE)
install(DIRECTORY platform/com platform/win32 DESTINATION ${platform_headers} FILES_MATCHING PATTERN *.h)
install(FILES platform/msxml/dom.h DESTINATION ${platform_headers}/msxml)

install(EXPORT hxlovTargets NAMESPACE hxlov:: DESTINATION ${package_dir})
write_basic_package_version_file(hxlovConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/hxlovConfig.cmake ${PROJECT_BINARY_DIR}/hxlovConfigVersion.cmake DESTINATION ${package_dir})

file(RELATIVE_PATH programs_to_components /${CMAKE_INSTALL_BINDIR} /${HXLOV_COMPONENT_DIR})
file(RELATIVE_PATH programs_to_server /${CMAKE_INSTALL_BINDIR} /${HXLOV_SERVER_DIR})
configure_file(cmake/hxlov-setup.in ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/hxlov-setup @ONLY)
install(PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/hxlov-setup TYPE BIN)

# A staged installation (DESTDIR) is not yet where it will run, so its packager calls hxlov-setup later.
install(CODE "set(programs \"${CMAKE_INSTALL_BINDIR}\")")
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
    set(home "${prefix}/etc/hxlov")
    if(prefix STREQUAL "/usr")
      set(home /etc/hxlov)
    endif()
    message(STATUS "Registering in HXLOV_HOME=${home}")
    execute_process(COMMAND "${prefix}/${programs}/hxlov-setup" "${home}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
]])
