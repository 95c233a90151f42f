// The ADAT output window: the levels of the eight ADAT output channels of every card, metered on
// waveOut control handles with the OUTMSG_ metering messages.
#pragma once

#include "AdatWindow.h"

class TfrmAdatOut final : public TAdatWindow {
public:
    explicit TfrmAdatOut(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
    static const TAdatTwin Twin;
};
