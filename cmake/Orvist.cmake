# Build helpers shared by every library of the tree.
#
# orv_library(<name> KIND fw|plat [DEPS targets...])
#   in <root>/<group>/<name>/CMakeLists.txt: a static library fw_<name> or plat_<name>
#   from every *.cpp beside it, its GoogleTest program <name>_tests from tests/*.cpp
#   (fixtures in tests/fixtures, found through ORV_FIXTURES_DIR), and its benchmark
#   program <name>_bench from bench/<name>/*.cpp. Every fw_ or plat_ name among the DEPS
#   must be a library of the tree once the whole tree is read.
#
# orv_test_support(<name> SOURCES files... [DEPS targets...] [INCLUDES dirs...])
#   a test-only library (a test runtime, a GL context, a recording view) that several
#   test programs and fuzz harnesses link; no library of the tree links it.
#
# Once the whole tree is read, every <x>_tests program is held against the library it
#   tests (orv_tests_of): it links that library, what the library stands on, and test-only
#   libraries whose own links stay within the same (the platform libraries, one layer, may
#   link each other's); a test of a database program may link anything, as the databases
#   stand on everything. The configuration stops at the first program that reaches further.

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
  set_target_properties(${target} PROPERTIES ORV_TEST_ENVIRONMENT "${env}")
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_env.cmake
    CONTENT "set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${env}\" FIXTURES_REQUIRED xvfb)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_env.cmake)
endfunction()

# The environment of a test program that draws under Xvfb, after orv_discover_tests: the GL
# driver is unloaded before the leak check runs, and leaks of an unloaded library cannot be
# told apart by name, so it stays loaded (the sanitizer's runtime first); the X and GL
# libraries' own leaks are suppressed by name.
function(orv_gl_test_env target)
  set(env ${ORV_TEST_ENV})
  if(ORV_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_file(ORV_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri REQUIRED NO_DEFAULT_PATH)
    list(APPEND env "LD_PRELOAD=${asan_runtime} ${ORV_GL_DRIVER}")
  endif()
  list(TRANSFORM env REPLACE "^LSAN_OPTIONS=(.*)$"
       "LSAN_OPTIONS=\\1:suppressions=${CMAKE_SOURCE_DIR}/viewer/lsan-gl.supp")
  set_target_properties(${target} PROPERTIES ORV_TEST_ENVIRONMENT "${env}")
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_gl_env.cmake
    CONTENT "set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${env}\" FIXTURES_REQUIRED xvfb)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_gl_env.cmake)
endfunction()

# A test program's tests all in one process, as a developer runs the program by hand, in
# the environment its tests have: each test must find the process as a fresh one leaves it,
# whatever ran before it. Call after orv_discover_tests (and orv_gl_test_env).
function(orv_one_process_test target name)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/on-test-display.sh ${ORV_XVFB_DIR} $<TARGET_FILE:${target}>)
  get_target_property(env ${target} ORV_TEST_ENVIRONMENT)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" FIXTURES_REQUIRED xvfb)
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
  # A library named before its directory is read is checked once the tree is read.
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^(fw|plat)_")
      set_property(GLOBAL APPEND PROPERTY ORV_OWN_DEPS "${name}|${dep}")
    endif()
  endforeach()

  file(GLOB test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(test_srcs)
    add_executable(${name}_tests ${test_srcs})
    target_link_libraries(${name}_tests PRIVATE ${target} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    orv_tests_of(${name}_tests ${target})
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
    orv_tests_of(${tname}_tests ${name}_core)
    target_compile_definitions(${tname}_tests PRIVATE
      ORV_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
      ORV_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
      ORV_BINARY_DIR="${CMAKE_BINARY_DIR}"
      ORV_PROGRAM_PATH="$<TARGET_FILE:${name}>")
    add_dependencies(${tname}_tests ${name})
    orv_discover_tests(${tname}_tests ${tname})
  endif()
endfunction()

# The library a test program tests, which its links are held against.
function(orv_tests_of tests library)
  set_target_properties(${tests} PROPERTIES ORV_TESTS_OF ${library})
endfunction()

function(orv_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
  set_target_properties(${name} PROPERTIES ORV_TEST_SUPPORT TRUE)
endfunction()

# The targets a target links, its own libraries' links followed through (the libraries
# outside the tree are leaves), in the variable out.
function(_orv_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    get_target_property(links ${t} LINK_LIBRARIES)
    get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      # Links given from another directory come between "::@(<id>)" and "::@".
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "^::@" OR link MATCHES "^\\$<" OR NOT TARGET ${link} OR link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_orv_all_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _orv_all_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Run once the whole tree is read: the DEPS of orv_library name libraries that exist, no
# library of the programs links a test-only one, and each test program links nothing its
# library does not stand on.
function(_orv_check_links)
  get_property(own_deps GLOBAL PROPERTY ORV_OWN_DEPS)
  foreach(pair IN LISTS own_deps)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 dep)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "orv_library(${name}): DEPS names ${dep}, which is no library of the tree")
    endif()
  endforeach()
  _orv_all_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(support ${t} ORV_TEST_SUPPORT)
    get_target_property(dir ${t} SOURCE_DIR)
    if(type STREQUAL "STATIC_LIBRARY" AND NOT support AND NOT dir MATCHES "^${CMAKE_SOURCE_DIR}/(fuzz|bench)(/|$)")
      _orv_link_closure(${t} links)
      foreach(link IN LISTS links)
        get_target_property(linked_support ${link} ORV_TEST_SUPPORT)
        if(linked_support)
          message(FATAL_ERROR "${t} links ${link}, a test-only library")
        endif()
      endforeach()
    endif()
    if(NOT t MATCHES "_tests$" OR NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(library ${t} ORV_TESTS_OF)
    if(NOT library)
      message(FATAL_ERROR "${t} names no library it tests (orv_tests_of)")
    endif()
    get_target_property(library_dir ${library} SOURCE_DIR)
    if(library_dir MATCHES "^${CMAKE_SOURCE_DIR}/databases(/|$)")
      continue()
    endif()
    _orv_link_closure(${library} allowed)
    list(APPEND allowed ${library})
    _orv_link_closure(${t} links)
    foreach(link IN LISTS links)
      get_target_property(imported ${link} IMPORTED)
      get_target_property(linked_support ${link} ORV_TEST_SUPPORT)
      # The platform libraries are one layer, the lowest: their tests may link each other.
      if(imported OR linked_support OR link IN_LIST allowed OR (library MATCHES "^plat_" AND link MATCHES "^plat_"))
        continue()
      endif()
      message(FATAL_ERROR "${t} links ${link}, which ${library} does not stand on: a test program links its "
                          "library, what that library stands on and test-only libraries within the same")
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _orv_check_links)
