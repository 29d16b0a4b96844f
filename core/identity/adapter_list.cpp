#include "core/identity/adapter_list.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

bool IsVirtualMachineAdapter(const std::string& description) {
  return description.find("VMware") != std::string::npos || description.find("VirtualBox") != std::string::npos;
}

std::string MacText(const std::vector<uint8_t>& bytes, const char* separator) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
    text += (i > 0 ? separator : "") + std::string(digits);
  }
  return text;
}

std::vector<uint8_t> ParseHardwareAddress(const std::string& text) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 3) {
    bytes.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

}  // namespace

std::vector<AdapterEntry> SelectPhysicalAdapters(const std::vector<SAdapterInfo>& adapters) {
  std::vector<AdapterEntry> entries;
  for (int wanted : {kAdapterTypeEthernet, kAdapterTypeWireless}) {
    for (const SAdapterInfo& adapter : adapters) {
      if (adapter.type != wanted || !adapter.physical ||
          (wanted == kAdapterTypeEthernet && IsVirtualMachineAdapter(adapter.description)) ||
          adapter.ipAddress.empty() || strcasecmp(adapter.ipAddress.c_str(), "0.0.0.0") == 0) {
        continue;
      }
      entries.emplace_back(adapter.ipAddress.substr(0, 63),
                           MacText(adapter.hardwareAddress, wanted == kAdapterTypeWireless ? "-" : ""));
    }
  }
  return entries;
}

std::string GetFirstAdapterIpAddress(const AdapterSource& source) {
  const std::vector<AdapterEntry> entries = SelectPhysicalAdapters(source());
  return entries.empty() ? std::string() : entries.front().first;
}

std::vector<SAdapterInfo> ReadSystemAdapters() {
  std::map<std::string, std::string> firstAddress;  // interface -> first IPv4 address
  std::vector<std::string> order;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (ifaddrs* item = list; item != nullptr; item = item->ifa_next) {
      if (item->ifa_addr == nullptr || item->ifa_addr->sa_family != AF_INET || firstAddress.count(item->ifa_name)) {
        continue;
      }
      char text[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(item->ifa_addr)->sin_addr, text, sizeof text);
      firstAddress[item->ifa_name] = text;
      order.push_back(item->ifa_name);
    }
    freeifaddrs(list);
  }
  std::vector<SAdapterInfo> adapters;
  for (const std::string& name : order) {
    const std::filesystem::path sys = std::filesystem::path("/sys/class/net") / name;
    std::error_code error;
    SAdapterInfo adapter;
    adapter.description = name;
    adapter.physical = std::filesystem::exists(sys / "device", error);
    const bool ethernet = FirstLine(sys / "type") == "1";
    adapter.type = !ethernet ? 0 : std::filesystem::exists(sys / "wireless", error) ? kAdapterTypeWireless
                                                                                    : kAdapterTypeEthernet;
    adapter.hardwareAddress = ParseHardwareAddress(FirstLine(sys / "address"));
    adapter.ipAddress = firstAddress[name];
    adapters.push_back(adapter);
  }
  return adapters;
}

bool GetPhysicalMacAddresses(std::vector<AdapterEntry>& list) {
  for (AdapterEntry& entry : SelectPhysicalAdapters(ReadSystemAdapters())) {
    list.push_back(std::move(entry));
  }
  return true;
}
