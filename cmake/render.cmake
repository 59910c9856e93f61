# The renderer of the display tree and the two front ends that show it.
#
#   tr_render   the tree walker and tessellation, plus SDL2's renderer (window and pictures)
#               or, in the Emscripten build, a Canvas 2D painter
#   tr_desktop  the desktop window, its input and its device services (SDL2, SDL2_mixer)
#   twelve-rooms-web  (Emscripten only) the browser build, written to <build>/web/
#
# Without SDL2 the desktop build still configures: there is then no window and no pictures,
# and the consumers see no TR_HAVE_RENDER.

file(GLOB TR_RENDER_COMMON CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/render/*.cpp)

if(EMSCRIPTEN)
  file(GLOB TR_RENDER_CANVAS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/render/canvas/*.cpp)
  add_library(tr_render STATIC ${TR_RENDER_COMMON} ${TR_RENDER_CANVAS})
  target_link_libraries(tr_render PUBLIC tr_platform)
  target_compile_definitions(tr_render PUBLIC TR_HAVE_CANVAS=1)

  # The page: the game compiled to WebAssembly with the artwork embedded as text, and the
  # JavaScript layer and manifest from web/, all in <build>/web/ ready to be served.
  file(GLOB TR_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/browser/*.cpp)
  add_executable(twelve-rooms-web ${TR_WEB_SOURCES} ${CMAKE_SOURCE_DIR}/app/game_start.cpp
                                  ${CMAKE_SOURCE_DIR}/app/session_recorder.cpp ${CMAKE_SOURCE_DIR}/app/game_queries.cpp)
  target_link_libraries(twelve-rooms-web PRIVATE tr_render tr_game)
  tr_layers(twelve-rooms-web PRIVATE app)
  set_target_properties(twelve-rooms-web PROPERTIES OUTPUT_NAME twelve-rooms SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
  file(GLOB_RECURSE TR_WEB_ARTWORK CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.art)
  set_property(TARGET twelve-rooms-web APPEND PROPERTY LINK_DEPENDS ${TR_WEB_ARTWORK})
  target_link_options(twelve-rooms-web PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
    "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8"
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  # The page's own files are copied whenever one changes, the game rebuilt or not.
  file(GLOB TR_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  list(FILTER TR_WEB_PAGE EXCLUDE REGEX "\\.template\\.js$")
  set(TR_WEB_COPIES)
  foreach(page_file ${TR_WEB_PAGE})
    get_filename_component(page_name ${page_file} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web/${page_name}
      COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${CMAKE_BINARY_DIR}/web/${page_name}
      DEPENDS ${page_file})
    list(APPEND TR_WEB_COPIES ${CMAKE_BINARY_DIR}/web/${page_name})
  endforeach()
  # The pages the game opens (privacy, walkthrough, their stylesheet and script) go into the
  # bundle's docs/, so the game opens them relative to its own address, offline too.
  file(GLOB_RECURSE TR_WEB_DOCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.html ${CMAKE_SOURCE_DIR}/docs/*.css
       ${CMAKE_SOURCE_DIR}/docs/*.js)
  foreach(doc_file ${TR_WEB_DOCS})
    file(RELATIVE_PATH doc_name ${CMAKE_SOURCE_DIR} ${doc_file})
    get_filename_component(doc_dir ${CMAKE_BINARY_DIR}/web/${doc_name} DIRECTORY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web/${doc_name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${doc_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${doc_file} ${CMAKE_BINARY_DIR}/web/${doc_name}
      DEPENDS ${doc_file})
    list(APPEND TR_WEB_COPIES ${CMAKE_BINARY_DIR}/web/${doc_name})
  endforeach()
  add_custom_target(twelve-rooms-web-page DEPENDS ${TR_WEB_COPIES})
  add_dependencies(twelve-rooms-web twelve-rooms-web-page)
  # The bundle as served: its service worker and size list, and compressed copies of its files,
  # made after everything else has been written into <build>/web/ (tools/serve-web.sh and
  # tools/test-web.sh build this target).
  find_program(TR_GZIP gzip)
  find_program(TR_BROTLI brotli)
  if(NOT TR_BROTLI)
    message(STATUS "brotli not found: the browser bundle gets .gz copies only (tools/setup.sh installs it)")
  endif()
  add_custom_target(twelve-rooms-web-bundle ALL
    COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR}/web -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.template.js
            -DGZIP=${TR_GZIP} "-DBROTLI=$<$<BOOL:${TR_BROTLI}>:${TR_BROTLI}>"
            -P ${CMAKE_SOURCE_DIR}/cmake/web_bundle.cmake
    COMMENT "Service worker and compressed copies of the browser bundle"
    VERBATIM)
  add_dependencies(twelve-rooms-web-bundle twelve-rooms-web)

  # The canvas painter alone on a page of its own, for the browser test that compares its
  # pictures with the software rasterizer's (tests/browser/painter_test.mjs); not served.
  add_executable(twelve-rooms-painter-check ${CMAKE_SOURCE_DIR}/tests/browser/painter_check/painter_check.cpp)
  target_link_libraries(twelve-rooms-painter-check PRIVATE tr_render)
  set_target_properties(twelve-rooms-painter-check PROPERTIES OUTPUT_NAME painter-check SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/painter-check)
  target_link_options(twelve-rooms-painter-check PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    "-sEXPORTED_FUNCTIONS=_main" "-sEXPORTED_RUNTIME_METHODS=ccall")
  set(TR_PAINTER_COPIES)
  foreach(page_file ${CMAKE_SOURCE_DIR}/web/canvas.js ${CMAKE_SOURCE_DIR}/tests/browser/painter_check/index.html)
    get_filename_component(page_name ${page_file} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/painter-check/${page_name}
      COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${CMAKE_BINARY_DIR}/painter-check/${page_name}
      DEPENDS ${page_file})
    list(APPEND TR_PAINTER_COPIES ${CMAKE_BINARY_DIR}/painter-check/${page_name})
  endforeach()
  add_custom_target(twelve-rooms-painter-check-page DEPENDS ${TR_PAINTER_COPIES})
  add_dependencies(twelve-rooms-painter-check twelve-rooms-painter-check-page)
  return()
endif()

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(TR_SDL2 QUIET IMPORTED_TARGET sdl2 SDL2_ttf)
  pkg_check_modules(TR_MIXER QUIET IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(TR_ZLIB QUIET IMPORTED_TARGET zlib)
endif()
if(NOT TR_SDL2_FOUND)
  message(STATUS "SDL2 and SDL2_ttf not found: building without the window and the pictures (tools/setup.sh installs them)")
  return()
endif()

file(GLOB TR_RENDER_SDL CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/render/sdl/*.cpp)
add_library(tr_render STATIC ${TR_RENDER_COMMON} ${TR_RENDER_SDL})
target_link_libraries(tr_render PUBLIC tr_platform PkgConfig::TR_SDL2)
target_compile_definitions(tr_render PUBLIC TR_HAVE_RENDER=1)
if(TR_ZLIB_FOUND)
  target_link_libraries(tr_render PRIVATE PkgConfig::TR_ZLIB)
  target_compile_definitions(tr_render PRIVATE TR_HAVE_ZLIB=1)
endif()

# The desktop front end. Without SDL2_mixer it runs silent.
file(GLOB TR_DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/desktop/*.cpp)
if(TR_DESKTOP_SOURCES)
  # The window's icon, built in (app/desktop/window_icon.h).
  set(TR_ICON_CPP ${CMAKE_BINARY_DIR}/generated/window_icon.cpp)
  add_custom_command(OUTPUT ${TR_ICON_CPP}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/app/desktop/window-icon.bmp -DOUT=${TR_ICON_CPP}
            -DNAME=kWindowIcon -DNAMESPACE=app::desktop -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/app/desktop/window-icon.bmp ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake)
  add_library(tr_desktop STATIC ${TR_DESKTOP_SOURCES} ${TR_ICON_CPP})
  # app::startGame and the artwork folder come from the app's own library (cmake/app.cmake).
  target_link_libraries(tr_desktop PUBLIC $<TARGET_NAME_IF_EXISTS:tr_app> tr_render tr_game)
  target_compile_definitions(tr_desktop PUBLIC TR_HAVE_DESKTOP=1)
  tr_layers(tr_desktop PUBLIC app)
  if(TR_MIXER_FOUND)
    target_link_libraries(tr_desktop PRIVATE PkgConfig::TR_MIXER)
    target_compile_definitions(tr_desktop PRIVATE TR_HAVE_MIXER=1)
  endif()
endif()

# The tests and benchmarks are defined after this file; link the renderer into them once they are.
function(tr_render_attach_consumers)
  foreach(consumer unit_tests benchmarks)
    if(TARGET ${consumer})
      target_link_libraries(${consumer} PRIVATE tr_render $<TARGET_NAME_IF_EXISTS:tr_desktop>)
    endif()
  endforeach()
  if(NOT TR_TESTS OR NOT TARGET twelve-rooms OR NOT TARGET tr_desktop)
    return()
  endif()
  # The headless driver's `screenshot` writes the page as a PNG.
  add_test(NAME render/screenshot
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:twelve-rooms>
                   -DSCRIPT=${CMAKE_SOURCE_DIR}/tests/render/game_page_screenshot.replay
                   -DOUT=${CMAKE_BINARY_DIR}/screenshot-test -P ${CMAKE_SOURCE_DIR}/tests/render/screenshot_check.cmake)
  # Without a display the window says so in one line, naming the other ways to play.
  add_test(NAME desktop/no-display
           COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $<TARGET_FILE:twelve-rooms>)
  set_tests_properties(desktop/no-display PROPERTIES
    PASS_REGULAR_EXPRESSION "^twelve-rooms: no display to open a window on [^\n]*--headless[^\n]*tools/serve-web.sh[^\n]*\n$")
  # A second copy, started while another holds the record folder, says so in one line before
  # any window opens (flock(1) stands in for the first copy).
  find_program(TR_FLOCK flock)
  if(TR_FLOCK)
    set(held ${CMAKE_BINARY_DIR}/desktop-held-data)
    file(MAKE_DIRECTORY ${held}/twelve-rooms)
    add_test(NAME desktop/second-copy
             COMMAND ${TR_FLOCK} -n ${held}/twelve-rooms
                     env DISPLAY=:none XDG_DATA_HOME=${held} $<TARGET_FILE:twelve-rooms>)
    set_tests_properties(desktop/second-copy PROPERTIES
      PASS_REGULAR_EXPRESSION "^twelve-rooms: the game is already running: another copy holds the record folder [^\n]*\n$")
  endif()
  # The window opens on a virtual display and draws its first frame (the record goes to a
  # folder of the build's, not the user's).
  find_program(TR_XVFB_RUN xvfb-run)
  if(TR_XVFB_RUN)
    # Each window test keeps its record and log in a folder of its own: tests run side by side,
    # and a second copy on one record folder is refused.
    add_test(NAME desktop/first-frame
             COMMAND ${TR_XVFB_RUN} -a env TR_EXIT_AFTER_FIRST_FRAME=1 TR_STARTUP_TIMING=1
                     XDG_DATA_HOME=${CMAKE_BINARY_DIR}/desktop-test-data/first-frame
                     XDG_STATE_HOME=${CMAKE_BINARY_DIR}/desktop-test-data/first-frame $<TARGET_FILE:twelve-rooms>)
    set_tests_properties(desktop/first-frame PROPERTIES PASS_REGULAR_EXPRESSION "first frame shown at" TIMEOUT 60)
    # A session clicked in the window is recorded, replayed headless, and ends in the same state.
    find_program(TR_XDOTOOL xdotool)
    if(TR_XDOTOOL)
      add_test(NAME desktop/record-session
               COMMAND ${TR_XVFB_RUN} -a ${CMAKE_SOURCE_DIR}/tests/desktop/record_session.sh $<TARGET_FILE:twelve-rooms>)
      set_tests_properties(desktop/record-session PROPERTIES TIMEOUT 90)
      # Room 1 in the window: every drawing of only what changed shows a whole drawing's pixels.
      add_test(NAME desktop/partial-redraw
               COMMAND ${TR_XVFB_RUN} -a ${CMAKE_SOURCE_DIR}/tests/desktop/partial_redraw.sh $<TARGET_FILE:twelve-rooms>)
      set_tests_properties(desktop/partial-redraw PROPERTIES TIMEOUT 90)
    endif()
    # With --log the developer lines come to the terminal.
    add_test(NAME desktop/log-to-terminal
             COMMAND ${TR_XVFB_RUN} -a env TR_EXIT_AFTER_FIRST_FRAME=1
                     XDG_DATA_HOME=${CMAKE_BINARY_DIR}/desktop-test-data/log-to-terminal
                     XDG_STATE_HOME=${CMAKE_BINARY_DIR}/desktop-test-data/log-to-terminal
                     $<TARGET_FILE:twelve-rooms> --log)
    set_tests_properties(desktop/log-to-terminal PROPERTIES PASS_REGULAR_EXPRESSION "\\[ads\\] " TIMEOUT 60)
    # Its shape, icon and fullscreen keys, and the log file (xdotool, xprop, openbox).
    find_program(TR_XPROP xprop)
    find_program(TR_OPENBOX openbox)
    if(TR_XDOTOOL AND TR_XPROP AND TR_OPENBOX)
      add_test(NAME desktop/window
               COMMAND ${TR_XVFB_RUN} -a ${CMAKE_SOURCE_DIR}/tests/desktop/window_test.sh $<TARGET_FILE:twelve-rooms>)
      set_tests_properties(desktop/window PROPERTIES TIMEOUT 90)
    endif()
  endif()
endfunction()
cmake_language(DEFER CALL tr_render_attach_consumers)
