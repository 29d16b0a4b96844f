// The device a usage record names: the hardware address of the computer's
// network adapter, or, on a computer without one, an installation key kept in
// the settings ("statisticskey" in [config]) and made once as a new braced
// GUID. Any thread (the settings file is locked across writers).
#pragma once

#include <string>
#include <vector>

#include "core/identity/adapter_list.h"

// The first wired (or "PCI") adapter's address, replaced by the first
// physical adapter's when there is one; else the installation key.
std::wstring StatisticsDeviceId(const std::vector<SAdapterInfo>& adapters);
