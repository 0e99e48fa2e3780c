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
  target_compile_definitions(test_${name} PRIVATE
    VANTOREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VANTOREL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Tests named in VANTOREL_SERIAL_<name> share something outside the process (a file beside
  # the program): they run as one ctest case, one after the other, never beside each other.
  if(VANTOREL_SERIAL_${name})
    gtest_discover_tests(test_${name} PROPERTIES LABELS "${label}" DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         TEST_FILTER "-${VANTOREL_SERIAL_${name}}")
    add_test(NAME ${name}.serial COMMAND test_${name} --gtest_filter=${VANTOREL_SERIAL_${name}}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}.serial PROPERTIES LABELS "${label}")
  else()
    gtest_discover_tests(test_${name} PROPERTIES LABELS "${label}" DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(label STREQUAL "sanitize")
    set_property(GLOBAL APPEND PROPERTY VANTOREL_SANITIZE_TESTS test_${name})
  endif()
endfunction()
