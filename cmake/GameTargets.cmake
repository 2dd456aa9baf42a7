# game_library(<name>): a static library of every .cpp under the folder. Game libraries
# do not link each other: the shared library game_all takes all of them whole, so that types
# registered by name from any source file are always present and folders may call each other.
function(game_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PUBLIC third_party)
  game_precompiled_headers(${name})
endfunction()

# The standard and library headers that nearly every source includes, compiled once per target.
function(game_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <functional> <memory> <optional> <string> <string_view> <unordered_map> <vector>
    <glm/glm.hpp> <nlohmann/json.hpp>)
endfunction()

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
  # The suites read the packs built from assets/packs.
  add_dependencies(${name}_tests packs)
  game_precompiled_headers(${name}_tests)
  target_precompile_headers(${name}_tests PRIVATE <gtest/gtest.h>)
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;GAME_DATA_DIR=${PROJECT_SOURCE_DIR}/assets;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1;ASAN_OPTIONS=detect_stack_use_after_return=1"
    TEST_PREFIX "${name}.")
endfunction()
