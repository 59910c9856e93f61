# Plays tests/render/game_page_screenshot.replay with the program and checks the picture it
# wrote: a whole PNG, 800 x 480, and not a blank one (a page of one colour packs into a couple
# of kilobytes; the game page into tens).
#   cmake -DPROGRAM=twelve-rooms -DSCRIPT=file.replay -DOUT=folder -P screenshot_check.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PROGRAM} --headless --script ${SCRIPT} WORKING_DIRECTORY ${OUT}
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the replay failed (status ${status}):\n${err}")
endif()
set(png ${OUT}/game-page.png)
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no picture at ${png}")
endif()
file(READ ${png} head LIMIT 24 HEX)
if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452")
  message(FATAL_ERROR "${png} is not a PNG: ${head}")
endif()
string(SUBSTRING ${head} 32 8 width)
string(SUBSTRING ${head} 40 8 height)
if(NOT width STREQUAL "00000320" OR NOT height STREQUAL "000001e0")
  message(FATAL_ERROR "${png} is 0x${width} x 0x${height} pixels, not 800 x 480")
endif()
file(SIZE ${png} bytes)
if(bytes LESS 15000)
  message(FATAL_ERROR "${png} has only ${bytes} bytes: the page was not drawn")
endif()
message(STATUS "${png}: 800 x 480, ${bytes} bytes")
