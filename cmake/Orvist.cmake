# Build helpers shared by every library of the tree.
#
# orv_library(<name> KIND fw|plat [DEPS targets...])
#   in <root>/<group>/<name>/CMakeLists.txt: a static library fw_<name> or plat_<name>
#   from every *.cpp beside it, its GoogleTest program <name>_tests from tests/*.cpp
#   (fixtures in tests/fixtures, found through ORV_FIXTURES_DIR), and its benchmark
#   program <name>_bench from bench/<name>/*.cpp.

set(ORV_TEST_ENV
  "ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:print_stacktrace=1:strict_string_checks=1:detect_stack_use_after_return=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=report_objects=1")

# One private X server per ctest run, for the tests that draw: a setup test starts it on a
# free display, a cleanup test stops it (also after failures), and every test program runs
# through a launcher that points DISPLAY at it. `ctest -R <prefix>` brings the pair along.
set(ORV_XVFB_DIR ${CMAKE_BINARY_DIR}/xvfb)
add_test(NAME xvfb.start COMMAND ${CMAKE_SOURCE_DIR}/scripts/xvfb-fixture.sh start ${ORV_XVFB_DIR})
add_test(NAME xvfb.stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/xvfb-fixture.sh stop ${ORV_XVFB_DIR})
set_tests_properties(xvfb.start PROPERTIES FIXTURES_SETUP xvfb)
set_tests_properties(xvfb.stop PROPERTIES FIXTURES_CLEANUP xvfb)

# Runs target's tests (and their discovery) on the run's X server; call before discovery.
function(orv_test_display target)
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/on-test-display.sh;${ORV_XVFB_DIR}")
endfunction()

# Registers a GoogleTest program's tests as "<prefix>.<Suite>.<Case>" with the sanitizer
# options (and any further VAR=value given) in their environment. The discovery script
# keeps only the first entry of a list property, so the whole list is set from an include
# file once the tests are known.
function(orv_discover_tests target prefix)
  orv_test_display(${target})
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}."
    DISCOVERY_MODE PRE_TEST
    TEST_LIST ${target}_TESTS)
  set(env ${ORV_TEST_ENV} ${ARGN})
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_env.cmake
    CONTENT "set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${env}\" FIXTURES_REQUIRED xvfb)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_env.cmake)
endfunction()

# Adds a directory of the tree once it has a CMakeLists.txt. The build re-configures
# when a directory appears beside it, so a new library joins without a manual cmake run.
macro(orv_add_dir dir)
  get_filename_component(_orv_parent ${CMAKE_SOURCE_DIR}/${dir} DIRECTORY)
  if(EXISTS ${_orv_parent})
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_orv_parent})
  endif()
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endmacro()

function(orv_library name)
  cmake_parse_arguments(ARG "" "KIND" "DEPS" ${ARGN})
  if(ARG_KIND STREQUAL "fw")
    set(target fw_${name})
    set(inc_root ${CMAKE_SOURCE_DIR}/framework)
  elseif(ARG_KIND STREQUAL "plat")
    set(target plat_${name})
    set(inc_root ${CMAKE_SOURCE_DIR}/platform)
  else()
    message(FATAL_ERROR "orv_library(${name}): KIND must be fw or plat")
  endif()

  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT srcs)
    return()  # a library joins the build with its first source
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${inc_root} ${CMAKE_SOURCE_DIR}/platform)
  # Our own libraries may be declared before their first source lands.
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^(fw|plat)_")
      target_link_libraries(${target} PUBLIC $<TARGET_NAME_IF_EXISTS:${dep}>)
    else()
      target_link_libraries(${target} PUBLIC ${dep})
    endif()
  endforeach()

  file(GLOB test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(test_srcs)
    add_executable(${name}_tests ${test_srcs})
    target_link_libraries(${name}_tests PRIVATE ${target} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_compile_definitions(${name}_tests PRIVATE
      ORV_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
      ORV_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
      ORV_BINARY_DIR="${CMAKE_BINARY_DIR}")
    orv_discover_tests(${name}_tests ${name})
  endif()

  file(GLOB bench_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${name}/*.cpp)
  if(bench_srcs)
    add_executable(${name}_bench ${bench_srcs})
    target_link_libraries(${name}_bench PRIVATE ${target} bench_common benchmark::benchmark)
    set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endif()
endfunction()

# orv_program(<name> [DEPS targets...]): an executable from every *.cpp beside it,
# with tests/*.cpp as <dir>_tests linked against an object library of the program's
# sources other than main.cpp, so tests call the program's step functions directly.
function(orv_program name)
  cmake_parse_arguments(ARG "" "TESTNAME" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name}_core STATIC ${srcs})
  target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC ${ARG_DEPS})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_core)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

  if(ARG_TESTNAME)
    set(tname ${ARG_TESTNAME})
  else()
    get_filename_component(tname ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  endif()
  file(GLOB test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(test_srcs)
    add_executable(${tname}_tests ${test_srcs})
    target_link_libraries(${tname}_tests PRIVATE ${name}_core GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_compile_definitions(${tname}_tests PRIVATE
      ORV_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
      ORV_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
      ORV_BINARY_DIR="${CMAKE_BINARY_DIR}"
      ORV_PROGRAM_PATH="$<TARGET_FILE:${name}>")
    add_dependencies(${tname}_tests ${name})
    orv_discover_tests(${tname}_tests ${tname})
  endif()
endfunction()
