/*
 * Storage for the uninstaller's shared path buffer and restart flag.
 */
#include "glob.h"

std::string PathBuffer;
bool RestartRequested = false;
