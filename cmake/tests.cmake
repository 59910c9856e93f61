find_package(GTest REQUIRED)
file(GLOB_RECURSE TR_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${TR_UNIT_TESTS})
target_link_libraries(unit_tests PRIVATE tr_game GTest::gtest GTest::gtest_main)
target_compile_definitions(unit_tests PRIVATE TR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
tr_layers(unit_tests PRIVATE tests)
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

# The app's headless pieces (the replay host, the game's script words) are tested in-process.
if(TARGET tr_app)
  target_link_libraries(unit_tests PRIVATE tr_app)
endif()

# Every tests/replays/**/*.replay is a test of the real program. A replay beside a folder
# `artwork/` plays on that artwork alone (--artwork-only); one with a line "# fails with: LINE:
# MESSAGE" must fail with that line and message (docs/replay-scripts.md).
if(TARGET twelve-rooms)
  file(GLOB_RECURSE TR_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/replays/*.replay)
  foreach(replay ${TR_REPLAYS})
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/tests/replays ${replay})
    get_filename_component(dir ${replay} DIRECTORY)
    set(artwork "")
    if(IS_DIRECTORY ${dir}/artwork)
      set(artwork ${dir}/artwork)
    endif()
    file(STRINGS ${replay} failsWith REGEX "^# fails with: ")
    if(failsWith)
      add_test(NAME replay/${name}
               COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:twelve-rooms> -DSCRIPT=${replay}
                       -DARTWORK=${artwork} -P ${CMAKE_SOURCE_DIR}/tools/expect_failure.cmake)
    elseif(artwork)
      add_test(NAME replay/${name}
               COMMAND twelve-rooms --headless --script ${replay} --assets ${artwork} --artwork-only)
    else()
      add_test(NAME replay/${name} COMMAND twelve-rooms --headless --script ${replay})
    endif()
    set_tests_properties(replay/${name} PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# The program killed at random moments while it saves in a loop: the old record or the new one,
# never a torn one (tests/crash/save_kill_test.cpp).
if(TARGET twelve-rooms)
  add_executable(save_kill_test ${CMAKE_SOURCE_DIR}/tests/crash/save_kill_test.cpp)
  target_link_libraries(save_kill_test PRIVATE tr_app)
  add_test(NAME crash/kill-during-save COMMAND save_kill_test $<TARGET_FILE:twelve-rooms> 300)
  set_tests_properties(crash/kill-during-save PROPERTIES TIMEOUT 120)
  # Two copies started at once on one folder: one refuses, the other is killed as it saves.
  add_test(NAME crash/kill-two-copies COMMAND save_kill_test $<TARGET_FILE:twelve-rooms> 150 - two)
  set_tests_properties(crash/kill-two-copies PROPERTIES TIMEOUT 120)
endif()

# The layers as the build keeps them: a header of a layer above is not found (tests/layers/).
foreach(case "platform_reaches_game;packages/Game.h;platform"
             "game_reaches_app;app/session.h;platform;packages")
  list(POP_FRONT case name header)
  set(flags)
  foreach(layer ${case})
    list(APPEND flags -I${CMAKE_BINARY_DIR}/layers/${layer})
  endforeach()
  add_test(NAME layers/${name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only ${flags} ${CMAKE_SOURCE_DIR}/tests/layers/${name}.cpp)
  set_tests_properties(layers/${name} PROPERTIES PASS_REGULAR_EXPRESSION "${header}(: No such file|' file not found)")
endforeach()
