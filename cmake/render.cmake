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
  include(${CMAKE_SOURCE_DIR}/cmake/web.cmake OPTIONAL)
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
  add_library(tr_desktop STATIC ${TR_DESKTOP_SOURCES})
  # app::startGame and the artwork folder come from the app's own library (cmake/app.cmake).
  target_link_libraries(tr_desktop PUBLIC $<TARGET_NAME_IF_EXISTS:tr_app> tr_render tr_game)
  target_compile_definitions(tr_desktop PUBLIC TR_HAVE_DESKTOP=1)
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
endfunction()
cmake_language(DEFER CALL tr_render_attach_consumers)
