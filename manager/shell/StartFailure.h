// Why the manager could not ask the driver for its state, in words for the user: a card that
// was never installed, driver files that are missing, or shared memory that cannot be had.
#pragma once

#include <string>

struct TStartFailure {
    std::string Text; // the message box: the reason and what to do (German, lines CR LF)
    std::string Line; // the line on standard error
};

// The reason, or empty texts when none of those is the cause (the driver was started and did
// not answer). `installer` is the path of the program that installs the simulated card.
TStartFailure FindStartFailure(const std::string& installer);
