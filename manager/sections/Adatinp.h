// The ADAT input window: the levels of the eight ADAT input channels of every card, metered on
// waveIn control handles with the INMSG_ metering messages.
#pragma once

#include "AdatWindow.h"

class TfrmAdatInp final : public TAdatWindow {
public:
    explicit TfrmAdatInp(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
    static const TAdatTwin Twin;
};
