# Test set-up: GoogleTest in both builds; under the cross build every test
# executable runs through Wine (the toolchain's cross-compiling emulator).
include(CTest)

option(PROJECT_UNITY_TESTS "Compile the sources of each test executable as one unit" ON)
option(PROJECT_TEST_PER_CASE "Register each GoogleTest case as its own CTest test" OFF)
include(GoogleTest)

if(WIN32 AND CMAKE_CROSSCOMPILING AND EXISTS /usr/src/googletest)
  # Debian ships GoogleTest as source; build it for the cross target.
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  # Optimised like the tests (-O1): its one big unit is on every test's path.
  foreach(gtest_target gtest gtest_main gmock gmock_main)
    target_compile_options(${gtest_target} PRIVATE -O1)
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()

# Extra compile options of test executables (and of their precompiled
# headers): the Windows build's tests are optimised less than the code they
# test.
if(WIN32)
  set(PROJECT_TEST_COMPILE_OPTIONS -O1)
else()
  set(PROJECT_TEST_COMPILE_OPTIONS "")
endif()
define_property(TARGET PROPERTY PROJECT_TEST BRIEF_DOCS "A test executable" FULL_DOCS "Set by project_test")

# project_test(NAME <name> SOURCES <files...> [LIBS <targets...>]
#              [WINDOWS_ONLY] [SERIAL] [TIMEOUT <seconds>])
#
# One GoogleTest executable. By default it is one CTest test that runs all its
# cases in one process: under Wine every process start costs (the system DLLs,
# fonts and graphics set up again), and a suite of hundreds of cases spent
# minutes on that alone. With PROJECT_TEST_PER_CASE each case is its own CTest
# test, discovered when CTest runs (so that Wine stays out of the build step).
# WINDOWS_ONLY tests exist only in the cross build. Under Wine every test
# executable shares the run's prefix and display with the others, so they take
# turns (the resource lock "wine_session"); the end-to-end scripts have sessions
# of their own and run beside them. SERIAL marks tests that drive real windows,
# the mouse or shared state of the prefix; the lock already keeps them apart, so
# it documents the test and asks for nothing more. TIMEOUT is per case with PROJECT_TEST_PER_CASE and
# otherwise for the whole executable (at least 900 s).
function(project_test)
  cmake_parse_arguments(T "WINDOWS_ONLY;SERIAL" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(T_WINDOWS_ONLY AND NOT WIN32)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  if(PROJECT_UNITY_TESTS)
    # The test sources of one executable are compiled as one unit: most of a
    # test file's compile time is the parsing of the system and test-framework
    # headers, which a unit then does once instead of once per file.
    # (A fixture in a test file's anonymous namespace is then, to the compiler,
    # declared in an included file, which it would warn about.)
    set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    target_compile_options(${T_NAME} PRIVATE -Wno-subobject-linkage)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  # Tests are compiled with less optimisation than the code they test: the
  # optimiser's time on test-framework code buys nothing.
  target_compile_options(${T_NAME} PRIVATE ${PROJECT_TEST_COMPILE_OPTIONS})
  set_target_properties(${T_NAME} PROPERTIES PROJECT_TEST TRUE)
  target_compile_definitions(${T_NAME} PRIVATE
    PROJECT_SOURCE_ROOT="${PROJECT_SOURCE_DIR}"
    PROJECT_BINARY_ROOT="${PROJECT_BINARY_DIR}")
  set(props "")
  if(WIN32)
    list(APPEND props RESOURCE_LOCK wine_session)
  endif()
  if(NOT PROJECT_TEST_PER_CASE)
    set(timeout 900)
    if(T_TIMEOUT AND T_TIMEOUT GREATER timeout)
      set(timeout ${T_TIMEOUT})
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${timeout} ${props})
    return()
  endif()
  if(T_TIMEOUT)
    list(APPEND props TIMEOUT ${T_TIMEOUT})
  endif()
  if(props)
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         PROPERTIES ${props})
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
  endif()
endfunction()

# project_script_test(NAME <name> SCRIPT <file> [ARGS ...] [SERIAL] [TIMEOUT s])
#
# An end-to-end test written as a shell script: it runs on Linux and starts the
# real Windows executables under Wine itself (see tests/e2e/lib.sh).
function(project_script_test)
  cmake_parse_arguments(T "SERIAL" "NAME;SCRIPT;TIMEOUT" "ARGS" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  add_test(NAME ${T_NAME} COMMAND bash "${T_SCRIPT}" ${T_ARGS})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "PROJECT_SOURCE_ROOT=${PROJECT_SOURCE_DIR};PROJECT_BINARY_ROOT=${PROJECT_BINARY_DIR}")
  # Each script makes a session of its own (a copy of the prefix template, a
  # wineserver and a virtual display: tests/e2e/lib.sh), so SERIAL asks for
  # nothing more.
  if(T_TIMEOUT)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
endfunction()
