# The SDL2 host: real windows for the class library's forms. Included from this folder's
# CMakeLists.txt; builds only where SDL2 is installed.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
if(NOT SDL2_FOUND OR NOT TARGET vx_paint)
  return()
endif()

add_library(vx_sdlsurface STATIC ${CMAKE_CURRENT_LIST_DIR}/SdlSurface.cpp)
target_include_directories(vx_sdlsurface PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(vx_sdlsurface PUBLIC vx_paint PkgConfig::SDL2)

if(VEXLOR_BENCHMARKS)
  add_executable(sdl-meter-bench ${CMAKE_CURRENT_LIST_DIR}/SdlMeterBench.cpp)
  target_link_libraries(sdl-meter-bench PRIVATE vx_sdlsurface)
endif()
