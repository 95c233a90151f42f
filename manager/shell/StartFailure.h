// Why the manager could not ask the driver for its state, in words for the user: a card that
// was never installed, driver files that are missing, or shared memory that cannot be had.
#pragma once

#include <string>

// The reason and what to do (German, lines separated by CR LF), or "" when none of those is
// the cause (the driver was started and did not answer). `installer` is the path of the
// program that installs the simulated card.
std::string StartFailureText(const std::string& installer);
