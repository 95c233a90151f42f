# vexlor_load_lean(target): a program or module carries its own copy of the C++ runtime instead
# of loading libstdc++ and libgcc_s, keeps only the parts of it that it uses (the runtime's
# functions are in sections of their own) and keeps its relative relocations packed.
# Each configuration command starts rundll.exe, which loads Vexlor.DRV: loading the shared
# runtime, with its thousands of symbol lookups and relocations, was most of that command's time
# (docs/performance.md). The copy in Vexlor.DRV adds about 0.1 MB to the resident memory of the
# manager, which loads the module too (as long as the module uses no string or file streams,
# which would bring in the runtime's locales); the manager's own copy keeps the shared runtime's
# pages, about 1.6 MB resident, out of its memory.
#
# Only for a target whose boundary with other code is plain C: the module exports C entry points
# that let no exception out, nothing allocated on one side is freed on the other, and the
# programs' shared libraries are C libraries.
#
# Not in sanitizer or fuzz builds: their runtimes replace operator new and delete and intercept
# __cxa_throw in the shared C++ runtime, which a private copy would bypass.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VEXLOR_LINKER_PACKS_RELOCS)

function(vexlor_load_lean target)
  if(VEXLOR_SANITIZE STREQUAL "" AND NOT VEXLOR_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
  endif()
  if(VEXLOR_LINKER_PACKS_RELOCS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
