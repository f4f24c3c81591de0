# Compiler settings, and a build tree laid out like an installation.

set(HXLOV_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
option(HXLOV_WERROR "Treat warnings as errors" ON)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${HXLOV_WERROR})

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A "unique" symbol would keep its library in memory after the last FreeLibrary.
  add_link_options(-fno-gnu-unique)
  add_compile_options(-fno-gnu-unique)
endif()
if(HXLOV_SANITIZE)
  add_compile_options(-fsanitize=${HXLOV_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${HXLOV_SANITIZE})
endif()

set(HXLOV_COMPONENT_DIR ${CMAKE_INSTALL_LIBDIR}/hxlov)
set(HXLOV_SERVER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/hxlov)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_BINDIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})
