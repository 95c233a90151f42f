# The warnings the project's code is kept free of. They are errors in the project's own test
# command and CI (scripts/run-tests turns VEXLOR_WERROR on); a user's build of any standard
# build type only reports them, so that a newer compiler's new warning does not stop it.
option(VEXLOR_WERROR "Treat warnings as errors" OFF)
add_compile_options(
  -Wall -Wextra -Wpedantic
  -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough -Wformat=2)
if(VEXLOR_WERROR)
  add_compile_options(-Werror)
endif()
