# The program twelve-rooms. Its headless pieces form the library tr_app, so that the unit tests
# drive the same code; main() and the front-end seams go into the program alone:
#   - the desktop window: tr_desktop (cmake/render.cmake) defines app::runDesktop; without it
#     app/desktop_unavailable.cpp says that the window is not built;
#   - pictures for `screenshot`: with tr_render, app/screenshot_render.cpp; without it
#     app/screenshot_unavailable.cpp, and the script command fails saying so.
#
# The browser build has an entry point of its own (cmake/render.cmake); nothing here is for it.
if(EMSCRIPTEN)
  return()
endif()

file(GLOB TR_APP_ALL CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
set(TR_APP_SEAMS main desktop_unavailable screenshot_render screenshot_unavailable)
set(TR_APP_SOURCES)
foreach(src ${TR_APP_ALL})
  get_filename_component(stem ${src} NAME_WE)
  if(NOT stem IN_LIST TR_APP_SEAMS)
    list(APPEND TR_APP_SOURCES ${src})
  endif()
endforeach()

add_library(tr_app STATIC ${TR_APP_SOURCES})
target_link_libraries(tr_app PUBLIC tr_game)
tr_layers(tr_app PUBLIC app)
target_compile_definitions(tr_app PRIVATE TR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

add_executable(twelve-rooms ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(twelve-rooms PRIVATE tr_app)
if(TARGET tr_desktop)
  target_link_libraries(twelve-rooms PRIVATE tr_desktop)
else()
  target_sources(twelve-rooms PRIVATE ${CMAKE_SOURCE_DIR}/app/desktop_unavailable.cpp)
endif()
if(TARGET tr_render)
  target_sources(twelve-rooms PRIVATE ${CMAKE_SOURCE_DIR}/app/screenshot_render.cpp)
  target_link_libraries(twelve-rooms PRIVATE tr_render)
else()
  target_sources(twelve-rooms PRIVATE ${CMAKE_SOURCE_DIR}/app/screenshot_unavailable.cpp)
endif()
