# The kinds of target in this tree. Each folder declares one and lists in USES what it may include.
#
# Headers lie beside their sources and are included as "folder/header.h". No tier's root is on the
# include path: a target sees only the folders of the targets that it uses, so a wrong include
# fails to build.

# Makes the calling folder visible as "<name>/..." to `target`, with the given scope.
function(_hxlov_publish_headers target name scope)
  set(root ${PROJECT_BINARY_DIR}/headers/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

# hxlov_library(<name> [SOURCES ...] [USES ...] [PRIVATE_USES ...])
#
# A static library, or only headers. USES appear in its headers; PRIVATE_USES do not.
function(hxlov_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES;PRIVATE_USES")
  if(arg_SOURCES)
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE_USES})
    _hxlov_publish_headers(${name} ${name} PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_USES})
    _hxlov_publish_headers(${name} ${name} INTERFACE)
  endif()
endfunction()

# hxlov_runtime_library(<name> SOURCES ... [USES ...] [PRIVATE_USES ...])
#
# A folder whose code goes into the shared library hxruntime, so that a process holds its state once.
function(hxlov_runtime_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES;PRIVATE_USES")
  hxlov_library(${name} USES ${arg_USES} hxruntime)

  add_library(${name}_objects OBJECT ${arg_SOURCES})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET default)
  target_compile_options(${name}_objects PRIVATE -fno-semantic-interposition)
  target_include_directories(${name}_objects PRIVATE $<TARGET_PROPERTY:${name},INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${name}_objects PRIVATE ${arg_PRIVATE_USES})
  target_link_libraries(hxruntime PRIVATE ${name}_objects)
endfunction()

# Builds what `cmake --install` needs, and no test.
add_custom_target(installables)

# Installs `target` into `directory`, from where it finds hxruntime under any prefix.
function(hxlov_install target directory)
  file(RELATIVE_PATH to_libraries /${directory} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH $ORIGIN/${to_libraries})
  install(TARGETS ${target} DESTINATION ${directory})
  add_dependencies(installables ${target})
endfunction()

# hxlov_component(<name> [HEADERS_AS <folder>] SOURCES ... [USES ...] [EXPORTS ...])
#
# <name>.so, for LoadLibrary. It exports the functions of a COM server, or just those in EXPORTS.
# Its own headers are included as "<folder>/...", and by nobody else.
function(hxlov_component name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "HEADERS_AS" "SOURCES;USES;EXPORTS")
  if(NOT arg_EXPORTS)
    set(arg_EXPORTS DllMain DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer)
  endif()
  set(exports ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
  file(CONFIGURE OUTPUT ${exports} CONTENT "{ global: ${arg_EXPORTS}; local: *; };\n")

  add_library(${name} MODULE ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_USES})
  target_link_options(${name} PRIVATE LINKER:--version-script=${exports})
  if(NOT HXLOV_SANITIZE) # Clang leaves a sanitizer's own symbols to the executable.
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LINK_DEPENDS ${exports}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${HXLOV_COMPONENT_DIR})
  if(arg_HEADERS_AS)
    _hxlov_publish_headers(${name} ${arg_HEADERS_AS} PRIVATE)
  endif()
  hxlov_install(${name} ${HXLOV_COMPONENT_DIR})
endfunction()

# hxlov_program(<name> SOURCES ... [USES ...] [DIRECTORY <below the prefix>])
function(hxlov_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIRECTORY" "SOURCES;USES")
  if(NOT arg_DIRECTORY)
    set(arg_DIRECTORY ${CMAKE_INSTALL_BINDIR})
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_USES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${arg_DIRECTORY})
  hxlov_install(${name} ${arg_DIRECTORY})
endfunction()

# Builds the tests that exercise threads, and no others.
add_custom_target(thread_tests)

# hxlov_test(<name> SOURCES ... [USES ...] [NEEDS ...] [THREADS] [TIMEOUT <seconds>])
#
# The test program <name>_test. NEEDS are the components and programs that it loads or starts. Its tests have
# the label <name>, or with THREADS <name>.threads: those are the ones to run under ThreadSanitizer.
function(hxlov_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "THREADS" "TIMEOUT" "SOURCES;USES;NEEDS")
  add_executable(${name}_test ${arg_SOURCES})
  target_link_libraries(${name}_test PRIVATE ${arg_USES} support)
  set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(arg_NEEDS)
    add_dependencies(${name}_test ${arg_NEEDS})
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 180)
  endif()
  set(label ${name})
  if(arg_THREADS)
    string(APPEND label .threads)
    add_dependencies(thread_tests ${name}_test)
  endif()
  gtest_discover_tests(${name}_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS ${label}
      ENVIRONMENT_MODIFICATION "TSAN_OPTIONS=path_list_append:suppressions='${PROJECT_SOURCE_DIR}/tests/tsan.supp'")
endfunction()
