# Helpers shared by the subsystem folders: each folder is one static library made of the .cpp
# files it holds, and each test folder one GoogleTest program.

# vantorel_library(NAME DIR [DEPS ...]): static library vantorel_NAME from DIR/*.cpp, and from
# the files of DIR's subfolders too when VANTOREL_RECURSE_<NAME> is set (one folder per screen).
function(vantorel_library name dir)
  if(VANTOREL_RECURSE_${name})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  endif()
  if(NOT sources)
    add_library(vantorel_${name} INTERFACE)
    target_include_directories(vantorel_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(vantorel_${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(vantorel_${name} STATIC ${sources})
  target_include_directories(vantorel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vantorel_${name} PUBLIC ${ARGN})
  vantorel_for_whole_program(vantorel_${name})
endfunction()

# With VANTOREL_WHOLE_PROGRAM (see the top CMakeLists.txt): a library's objects carry the
# compiler's intermediate form too, for the programs linked whole.
function(vantorel_for_whole_program target)
  if(VANTOREL_WHOLE_PROGRAM)
    target_compile_options(${target} PRIVATE -flto -ffat-lto-objects)
  endif()
endfunction()

# vantorel_whole_program(TARGET): TARGET is link-time optimised. Its link waits for the one
# named before it, so no two of them run at once.
function(vantorel_whole_program target)
  if(NOT VANTOREL_WHOLE_PROGRAM)
    return()
  endif()
  target_compile_options(${target} PRIVATE -flto)
  target_link_options(${target} PRIVATE -flto=${VANTOREL_LTO_JOBS})
  get_property(previous GLOBAL PROPERTY VANTOREL_LAST_WHOLE_PROGRAM)
  if(previous)
    add_dependencies(${target} ${previous})
  endif()
  set_property(GLOBAL PROPERTY VANTOREL_LAST_WHOLE_PROGRAM ${target})
endfunction()

# vantorel_plain_link(TARGET): TARGET links the libraries' machine code, never optimised whole
# (the linker would otherwise do it for any object holding the intermediate form).
function(vantorel_plain_link target)
  if(VANTOREL_WHOLE_PROGRAM)
    target_link_options(${target} PRIVATE -fno-lto)
  endif()
endfunction()

# vantorel_tests(NAME DIR LABEL [LIBS ...]): test program test_NAME from DIR/*.cpp (and its
# subfolders' with VANTOREL_RECURSE_<NAME>); every test in it becomes a CTest case carrying
# LABEL ("sanitize" marks those the sanitizer run takes).
function(vantorel_tests name dir label)
  if(VANTOREL_RECURSE_${name})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main Threads::Threads)
  vantorel_plain_link(test_${name})
  target_compile_definitions(test_${name} PRIVATE
    VANTOREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VANTOREL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Tests named in VANTOREL_SERIAL_<name> share something outside the process (a file beside
  # the program): they run as one ctest case, one after the other, never beside each other.
  # The tests listed in VANTOREL_SLOW_<name> take long: each is a ctest case of its own that
  # carries the label "slow" too, which a developer's ctest -LE slow leaves out.
  set(apart ${VANTOREL_SERIAL_${name}} ${VANTOREL_SLOW_${name}})
  list(JOIN apart ":" apart)
  set(discovery DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(apart)
    gtest_discover_tests(test_${name} PROPERTIES LABELS "${label}" ${discovery} TEST_FILTER "-${apart}")
  else()
    gtest_discover_tests(test_${name} PROPERTIES LABELS "${label}" ${discovery})
  endif()
  foreach(slow ${VANTOREL_SLOW_${name}})
    add_test(NAME ${slow} COMMAND test_${name} --gtest_filter=${slow} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${slow} PROPERTIES LABELS "${label};slow")
  endforeach()
  if(VANTOREL_SERIAL_${name})
    add_test(NAME ${name}.serial COMMAND test_${name} --gtest_filter=${VANTOREL_SERIAL_${name}}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}.serial PROPERTIES LABELS "${label}")
  endif()
  if(label STREQUAL "sanitize")
    set_property(GLOBAL APPEND PROPERTY VANTOREL_SANITIZE_TESTS test_${name})
  endif()
endfunction()
