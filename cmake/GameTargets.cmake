set(GAME_UNITY_BATCH 16 CACHE STRING "Game sources compiled together in one unit (0: all of a folder)")

# game_library(<name>): a static library of every .cpp under the folder. Game libraries
# do not link each other: the shared library game_all takes all of them whole, so that types
# registered by name from any source file are always present and folders may call each other.
# A folder without sources makes no library.
function(game_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PUBLIC third_party)
  # Compiled a few files at a time in one unit, as the tests are: most of what a file costs to
  # build is the code made from the headers it shares with its neighbours.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GAME_UNITY_BATCH})
  # Included into the unit, a file's own types in its anonymous namespace would read to the
  # compiler as a header's. A name in a file's anonymous namespace is no other file's of the
  # folder: the units they share would not compile.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  game_precompiled_headers(${name} GAME_LIBRARY_PCH
    <algorithm> <functional> <memory> <optional> <string> <string_view> <unordered_map> <vector>
    <glm/glm.hpp> <nlohmann/json.hpp>)
endfunction()

# game_precompiled_headers(<target> <slot> <headers>...): the standard and library headers that
# nearly every source includes, compiled once for every target of a kind. The first target of
# the kind compiles them; the others, built with the same flags, reuse its header (the slot is
# the global property that remembers that first target).
function(game_precompiled_headers target slot)
  # A header that does not fit the target's flags would be skipped in silence: say so.
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  get_property(owner GLOBAL PROPERTY ${slot})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ${slot} ${target})
  endif()
endfunction()

# The headers every test source includes. Compiled once, in test_support, whose flags the
# suites share: position-independent code is left at the compiler's default for all of them
# (a header made for -fPIC is refused by -fPIE code, and executables get -fPIE).
set(GAME_TEST_HEADERS
  <algorithm> <functional> <memory> <optional> <string> <string_view> <unordered_map> <vector>
  <glm/glm.hpp> <nlohmann/json.hpp> <gtest/gtest.h>)

# Test sources drive the game library, which keeps its own optimisation: in an optimised build
# they are compiled at -Og, which costs a third less than -O2 and keeps the flow warnings.
# test_support and the suites share it (their precompiled header must match).
set(GAME_TEST_COMPILE_OPTIONS -Wall -Wextra $<$<NOT:$<CONFIG:Debug>>:-Og>)

set(GAME_TEST_UNITY_BATCH 12 CACHE STRING "Test files compiled together in one unit (0: all of a folder)")

# What every test runs with under ctest. Set on the tests by a file ctest reads after them
# (game_test_environment): a list handed through gtest_discover_tests reaches the tests as its
# first entry only.
set(GAME_TEST_ENVIRONMENT
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy GAME_DATA_DIR=${PROJECT_SOURCE_DIR}/assets
  LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1
  ASAN_OPTIONS=detect_stack_use_after_return=1)
if(GAME_SANITIZE)
  # The software renderer draws in the test's own thread: no render threads that may still be
  # ending while the leak check stops the process's threads at exit.
  list(APPEND GAME_TEST_ENVIRONMENT LP_NUM_THREADS=0)
endif()

# Under the sanitizers a process's start costs more than most tests: ctest runs each suite in
# one process, shuffled, and each of its slow tests (GAME_SLOW_TESTS) in one of its own.
option(GAME_TEST_WHOLE_SUITES "ctest runs each suite in one process instead of each test" ${GAME_SANITIZE})

# game_test(<folder>): one GoogleTest executable per folder of tests/.
function(game_test name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_compile_options(${name}_tests PRIVATE ${GAME_TEST_COMPILE_OPTIONS})
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_tests PRIVATE test_support game_all GTest::gtest GTest::gmock)
  # The folder's test files are compiled a few at a time in one unit: they share most of their
  # headers and the code made from them, which is most of what a test file costs to build.
  set_target_properties(${name}_tests PROPERTIES POSITION_INDEPENDENT_CODE OFF
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GAME_TEST_UNITY_BATCH})
  # Included into the unit, a file's fixtures in its anonymous namespace would read to the
  # compiler as a header's.
  target_compile_options(${name}_tests PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  game_precompiled_headers(${name}_tests GAME_TEST_PCH ${GAME_TEST_HEADERS})
  # The suites read the packs built from assets/packs: a suite is not linked before they are
  # (a file dependency of the link, so that compiling need not wait for the packer).
  set_property(TARGET ${name}_tests APPEND PROPERTY LINK_DEPENDS ${GAME_PACK_OUTPUT}/PackManifest)
  set_property(GLOBAL APPEND PROPERTY GAME_TEST_SUITES ${name})
  # A slow test named that the folder no longer has: the whole-suite run would fail on it.
  set(costs ${GAME_SLOW_TESTS} ${GAME_SANITIZER_TEST_COSTS})
  while(costs)
    list(POP_FRONT costs test cost)
    if(test MATCHES "^${name}\\.([A-Za-z0-9_]+)\\.([A-Za-z0-9_]+)$")
      set(found FALSE)
      set(pattern "\\(${CMAKE_MATCH_1}, *${CMAKE_MATCH_2}\\)")
      foreach(source IN LISTS sources)
        file(STRINGS ${source} lines REGEX "${pattern}")
        if(lines)
          set(found TRUE)
          break()
        endif()
      endforeach()
      if(NOT found)
        message(FATAL_ERROR "tests/SlowTests.cmake names ${test}, which tests/${name} does not have")
      endif()
    endif()
  endwhile()
  if(NOT GAME_TEST_WHOLE_SUITES)
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      DISCOVERY_TIMEOUT 120
      TEST_PREFIX "${name}.")
    return()
  endif()
  # <folder>: the suite but its slow tests; <folder>.<Test.Name>: one slow test.
  set(slow)
  set(tests ${name})
  set(costs ${GAME_SLOW_TESTS})
  while(costs)
    list(POP_FRONT costs test cost)
    if(test MATCHES "^${name}\\.(.+)$")
      list(APPEND slow ${CMAKE_MATCH_1})
      list(APPEND tests ${test})
      add_test(NAME ${test} COMMAND ${name}_tests --gtest_filter=${CMAKE_MATCH_1}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    endif()
  endwhile()
  set(filter)
  if(slow)
    list(JOIN slow ":" filter)
    set(filter --gtest_filter=-${filter})
  endif()
  # Shuffled: a test that leans on what ran before it in the process fails; gtest prints the
  # seed (--gtest_random_seed=N replays the order).
  add_test(NAME ${name} COMMAND ${name}_tests --gtest_shuffle ${filter} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  # A filter that selects nothing (a renamed test) fails instead of passing in silence.
  set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${GAME_TEST_ENVIRONMENT}"
    FAIL_REGULAR_EXPRESSION "\\] 0 tests from")
endfunction()

# game_test_environment(): after every game_test, a file that ctest reads after the tests it
# found: each found test gets GAME_TEST_ENVIRONMENT, and the slow ones their COST, so that a run
# with -j starts them first even in a build tree without timings of its own (a clean clone).
function(game_test_environment)
  get_property(suites GLOBAL PROPERTY GAME_TEST_SUITES)
  set(script "set(environment \"${GAME_TEST_ENVIRONMENT}\")\n")
  if(NOT GAME_TEST_WHOLE_SUITES)
    foreach(suite IN LISTS suites)
      # The names gtest_discover_tests found, once the suite is built.
      string(APPEND script "if(${suite}_tests_TESTS)\n"
        "  set_tests_properties(\${${suite}_tests_TESTS} PROPERTIES ENVIRONMENT \"\${environment}\")\n"
        "endif()\n")
    endforeach()
  endif()
  set(costs ${GAME_SLOW_TESTS})
  if(GAME_TEST_WHOLE_SUITES AND DEFINED GAME_SANITIZER_TEST_COSTS)
    set(costs ${GAME_SANITIZER_TEST_COSTS})
  endif()
  while(costs)
    list(POP_FRONT costs test cost)
    # ctest passes over a name that is gone.
    string(APPEND script "set_tests_properties(${test} PROPERTIES COST ${cost})\n")
  endwhile()
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/TestProperties.cmake CONTENT "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/TestProperties.cmake)
endfunction()
