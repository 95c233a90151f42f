if(VEXLOR_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  if(NOT VEXLOR_FUZZ)
    # -O1 and line tables only: the suite is built a second time for this, so it builds lean;
    # the reports still name file and line. (Fuzzing keeps the build type's optimisation.)
    add_compile_options(-O1 -g1)
  endif()
  # GCC 12's flow analysis reports false "maybe uninitialized" warnings inside the standard
  # library's regex code once the sanitizers instrument it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=address,undefined)
elseif(VEXLOR_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT VEXLOR_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VEXLOR_SANITIZE must be empty, address or thread")
endif()
