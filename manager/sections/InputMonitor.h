// The input settings of the analog and digital input windows: each card's InputMonitorSettings
// block, read when the window shows, shown on the radio buttons of the card's column, and sent
// back whole whenever one of them becomes checked.
#pragma once

#include "driverlink/CardDiscovery.h"
#include "driverlink/SharedBuffer16.h"
#include "platform/vcl/WinControl.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

using TMonitorBlocks = std::array<driverlink::SharedBuffer16, driverlink::MaxCards>;

// A settings group of the first column, and the byte of the block its radio buttons stand for.
struct TMonitorGroup {
    const vcl::TControl* FirstColumn;
    std::size_t Offset;
};

// Allocates each card's block (zero-filled) and reads it with INMSG_GET_MONITOR on handles[2c].
// False when a block cannot be had.
bool ReadMonitorBlocks(TMonitorBlocks& blocks, const std::vector<win::HANDLE>& handles,
                       int cardCount);

// Every panel of `window` inside `section` at the Top of a group's first-column panel gets its
// radio buttons checked exactly when the group's byte of its card's block (the card is the
// panel's Tag) equals the low byte of their Tag; a byte that matches none leaves them all
// unchecked. A radio button that becomes checked sends the block back through its click handler.
void ShowMonitorBlocks(const TMonitorBlocks& blocks, const vcl::TComponent& window,
                       const vcl::TWinControl* section,
                       std::initializer_list<TMonitorGroup> groups);

// Stores the low byte of the radio button's Tag at `offset` of its card's block (the card is its
// parent's Tag) and sends the block with INMSG_SET_MONITOR on handles[2c].
void SendMonitorSetting(TMonitorBlocks& blocks, const std::vector<win::HANDLE>& handles,
                        const vcl::TControl& radio, std::size_t offset);

void FreeMonitorBlocks(TMonitorBlocks& blocks);
