// The Windows API stand-in: everything the programs call outside the class library.
#pragma once

#include "messages.h"
#include "paths.h"
#include "profile.h"
#include "shell.h"
#include "timers.h"
#include "user.h"
#include "wintypes.h"
#include "wow32.h"
