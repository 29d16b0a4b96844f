// The computer's network adapters as the phone connection lists them: wired
// adapters first, then wireless ones, each with its first IPv4 address and
// its hardware address. Virtual adapters (bridges, tunnels, virtual machines'
// networks) and adapters without an address are left out. Stateless.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

inline constexpr int kAdapterTypeEthernet = 6;
inline constexpr int kAdapterTypeWireless = 71;

struct SAdapterInfo {
  std::string description;  // the adapter's name or description
  int type = 0;             // kAdapterTypeEthernet, kAdapterTypeWireless or another kind
  bool physical = true;     // backed by a device, not made by software
  std::vector<uint8_t> hardwareAddress;
  std::string ipAddress;  // first IPv4 address, dotted; empty or "0.0.0.0" without one
};

// (IPv4 address, MAC text): wired MACs as 12 hex digits, wireless ones joined by "-".
using AdapterEntry = std::pair<std::string, std::string>;

std::vector<AdapterEntry> SelectPhysicalAdapters(const std::vector<SAdapterInfo>& adapters);

// The adapters of this computer, from getifaddrs and /sys/class/net.
std::vector<SAdapterInfo> ReadSystemAdapters();

// Appends the entries of this computer's physical adapters; always true.
bool GetPhysicalMacAddresses(std::vector<AdapterEntry>& list);

using AdapterSource = std::function<std::vector<SAdapterInfo>()>;

// The IPv4 address of the first physical adapter with one, in the order above
// (wired first); empty when there is none. The source is the system's unless a
// caller (a test) gives its own.
std::string GetFirstAdapterIpAddress(const AdapterSource& source = ReadSystemAdapters);
