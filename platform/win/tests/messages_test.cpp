#include "platform/win/messages.h"
#include <gtest/gtest.h>
