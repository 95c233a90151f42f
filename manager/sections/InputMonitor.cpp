/*
 * Each card's input monitor settings live in a 16-bit shared buffer. ReadMonitorBlocks allocates
 * and fills them from the driver, ShowMonitorBlocks checks every column's radio buttons from them,
 * and SendMonitorSetting writes one button's value into its card's block and sends the whole block
 * back. Blocks must be read before they are shown or sent. A block left unallocated makes both of
 * those skip its card.
 */
#include "InputMonitor.h"

#include "driverlink/ControlHandles.h"
#include "driverlink/DriverMessages.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>

using namespace driverlink;

bool ReadMonitorBlocks(TMonitorBlocks& blocks, const std::vector<win::HANDLE>& handles,
                       int cardCount) {
    for (int card = 0; card < cardCount; ++card) {
        SharedBuffer16& block = blocks.at(static_cast<std::size_t>(card));
        // A block from an earlier read is freed before the new one takes its place, so each show
        // reads afresh.
        FreeShared16(block);
        block = AllocShared16(RecordSize, true);
        // Returns at once. The caller treats the whole read as failed, and later cards are left as
        // they were.
        if (block.Address16 == 0)
            return false;
        SendInMessage(handles.at(static_cast<std::size_t>(2 * card)), INMSG_GET_MONITOR,
                      block.Address16);
    }
    return true;
}

void ShowMonitorBlocks(const TMonitorBlocks& blocks, const vcl::TComponent& window,
                       const vcl::TWinControl* section,
                       std::initializer_list<TMonitorGroup> groups) {
    for (int i = 0; i < window.ComponentCount(); ++i) {
        auto* panel = dynamic_cast<vcl::TPanel*>(window.Components(i));
        if (!panel || panel->Parent() != section)
            continue;
        for (const TMonitorGroup& group : groups) {
            // A copied column is shifted only sideways, so a panel belongs to the group whose
            // first-column panel has the same Top.
            if (panel->Top() != group.FirstColumn->Top())
                continue;
            // A column whose card has no block read shows nothing.
            const SharedBuffer16& block = blocks.at(static_cast<std::size_t>(panel->Tag()));
            if (block.Address16 == 0)
                break;
            const std::uint8_t value = block.Bytes()[group.Offset];
            for (int j = 0; j < panel->ControlCount(); ++j)
                if (auto* radio = dynamic_cast<vcl::TRadioButton*>(panel->Controls(j)))
                    radio->SetChecked(static_cast<std::uint8_t>(radio->Tag()) == value);
            break;
        }
    }
}

void SendMonitorSetting(TMonitorBlocks& blocks, const std::vector<win::HANDLE>& handles,
                        const vcl::TControl& radio, std::size_t offset) {
    // A radio button without a parent counts as card 0.
    const auto card = static_cast<std::size_t>(radio.Parent() ? radio.Parent()->Tag() : 0);
    SharedBuffer16& block = blocks.at(card);
    if (block.Address16 == 0)
        return;
    block.Bytes()[offset] = static_cast<std::uint8_t>(radio.Tag());
    // The settings are parsed from the updated bytes and packed into the message parameter, so the
    // driver receives values rather than the buffer's address.
    InputMonitorSettings settings;
    settings.Read(block.Bytes());
    SendInMessage(handles.at(2 * card), INMSG_SET_MONITOR, settings.Pack());
}

void FreeMonitorBlocks(TMonitorBlocks& blocks) {
    for (SharedBuffer16& block : blocks)
        FreeShared16(block);
}
