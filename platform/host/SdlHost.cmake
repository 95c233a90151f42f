# The SDL2 host: real windows for the class library's forms. Included from this folder's
# CMakeLists.txt after vx_host is defined; builds only where SDL2 is installed.

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
# The desktop's trays: Xlib for XEmbed, sd-bus for the StatusNotifierItem.
pkg_check_modules(X11 IMPORTED_TARGET x11)
pkg_check_modules(SYSTEMD IMPORTED_TARGET libsystemd)
if(NOT SDL2_FOUND OR NOT X11_FOUND OR NOT SYSTEMD_FOUND)
  return()
endif()

# Presenting window surfaces: used by the host and by the repaint benchmark.
add_library(vx_sdlsurface STATIC ${CMAKE_CURRENT_LIST_DIR}/SdlSurface.cpp)
target_include_directories(vx_sdlsurface PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vx_sdlsurface PUBLIC vx_paint PkgConfig::SDL2)

target_sources(vx_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DisplayScale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlFormWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlMessageBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlTray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusNotifierItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XEmbedTray.cpp)
target_link_libraries(vx_host PUBLIC vx_sdlsurface PkgConfig::X11 PkgConfig::SYSTEMD)
target_compile_definitions(vx_host PUBLIC VEXLOR_HAVE_SDL_HOST)

if(VEXLOR_BENCHMARKS)
  add_executable(sdl-meter-bench ${CMAKE_CURRENT_LIST_DIR}/SdlMeterBench.cpp)
  target_link_libraries(sdl-meter-bench PRIVATE vx_sdlsurface)
endif()

# The host on a real display: a private Xvfb, no window manager (skips without Xvfb).
vexlor_add_test(NAME sdlhost_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdlHostTest.cpp
  LIBS vx_host vx_sdlsurface vx_testsupport)
add_dependencies(sdlhost_tests vexlor-sample)
