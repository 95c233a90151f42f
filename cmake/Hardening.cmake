# The hardening a Debian build gives every program (what dpkg-buildflags hands out with
# hardening=+all): fortified C library calls, a strong stack protector, relocations made
# read-only and bound at start, position-independent executables. On for every build that can
# be packaged; off in sanitizer and fuzz builds, whose runtimes do their own checking, and in a
# build without optimisation, where the fortified calls do not exist.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)

option(VEXLOR_HARDENING "Build with Debian's hardening flags" ON)
string(TOUPPER "${CMAKE_BUILD_TYPE}" vexlor_build_type)
if(VEXLOR_HARDENING AND VEXLOR_SANITIZE STREQUAL "" AND NOT VEXLOR_FUZZ
   AND NOT vexlor_build_type STREQUAL "DEBUG")
  add_compile_options(-Wp,-D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                      -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
