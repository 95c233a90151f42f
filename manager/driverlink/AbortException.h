// The exceptions the driver link raises are the class library's: EAbort, the silent abort that
// ends an operation whose failure the caller undoes and that the application drops without a
// word, and EConvertError, whose message the application's standard error box shows.
#pragma once

#include "vcl/SysUtils.h"

namespace driverlink {

using EAbort = vcl::EAbort;
using EConvertError = vcl::EConvertError;

} // namespace driverlink
