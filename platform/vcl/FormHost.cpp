#include "FormHost.h"

#include <iostream>

namespace vcl {

namespace {
TFormHost defaultHost;
TFormHost* installedHost = nullptr;
} // namespace

void TFormHost::ShowException(const std::string& text) { std::cerr << text << '\n'; }

void SetFormHost(TFormHost* host) { installedHost = host; }

TFormHost& FormHost() { return installedHost ? *installedHost : defaultHost; }

} // namespace vcl
