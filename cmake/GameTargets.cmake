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

set(GAME_TEST_UNITY_BATCH 6 CACHE STRING "Test files compiled together in one unit (0: all of a folder)")

# game_test(<folder>): one GoogleTest executable per folder of tests/.
function(game_test name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_compile_options(${name}_tests PRIVATE -Wall -Wextra)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_tests PRIVATE test_support game_all GTest::gtest GTest::gmock)
  # The folder's test files are compiled a few at a time in one unit: they share most of their
  # headers and the code made from them, which is most of what a test file costs to build.
  set_target_properties(${name}_tests PROPERTIES POSITION_INDEPENDENT_CODE OFF
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GAME_TEST_UNITY_BATCH})
  # Included into the unit, a file's fixtures in its anonymous namespace would read to the
  # compiler as a header's.
  target_compile_options(${name}_tests PRIVATE -Wno-subobject-linkage)
  game_precompiled_headers(${name}_tests GAME_TEST_PCH ${GAME_TEST_HEADERS})
  # The suites read the packs built from assets/packs: a suite is not linked before they are
  # (a file dependency of the link, so that compiling need not wait for the packer).
  set_property(TARGET ${name}_tests APPEND PROPERTY LINK_DEPENDS ${GAME_PACK_OUTPUT}/PackManifest)
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;GAME_DATA_DIR=${PROJECT_SOURCE_DIR}/assets;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1;ASAN_OPTIONS=detect_stack_use_after_return=1"
    TEST_PREFIX "${name}.")
endfunction()
