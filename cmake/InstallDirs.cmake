# Where an installation puts things, relative to its prefix: programs in bin, the driver module
# and rundll.exe (which only the simulated card's installer copies) in a helper folder.
include(GNUInstallDirs)
set(VEXLOR_HELPER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vexlor)
