#include "core/system/system_information.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "core/text/string_convert.h"

namespace {

std::string Unquoted(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

uint32_t ReadLittleEndian(const unsigned char* at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

}  // namespace

std::wstring OsNameFromRelease(const std::string& osRelease) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(osRelease);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos && line[0] != '#') {
      fields[line.substr(0, equals)] = Unquoted(line.substr(equals + 1));
    }
  }
  std::string name = fields["NAME"];
  if (name.empty()) {
    return kOsNameUnknown;
  }
  if (!fields["VERSION_ID"].empty()) {
    name += " " + fields["VERSION_ID"];
  }
  return Utf8ToWide(name);
}

std::wstring GetOsName() {
  std::ifstream file("/etc/os-release");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return OsNameFromRelease(text);
}

std::string MacAddressOf(const std::vector<SAdapterInfo>& adapters) {
  for (const SAdapterInfo& adapter : adapters) {
    if (adapter.description.find("PCI") == std::string::npos && adapter.type != kAdapterTypeEthernet) {
      continue;
    }
    std::string mac;
    for (uint8_t byte : adapter.hardwareAddress) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02X", byte);
      mac += digits;
    }
    return mac;
  }
  return std::string();
}

bool GetMacAddressFromAdapters(std::string& mac) {
  mac = MacAddressOf(ReadSystemAdapters());
  return !mac.empty();
}

std::string GetLocalIpAddress() {
  std::vector<AdapterEntry> entries = SelectPhysicalAdapters(ReadSystemAdapters());
  return entries.empty() ? std::string() : entries.front().first;
}

std::string Domain2Ip(const std::string& host) {
  addrinfo hints {};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return std::string();
  }
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
  freeaddrinfo(found);
  return text;
}

bool IsImage64Bit(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char dosHeader[64] = {};
  if (!file.read(reinterpret_cast<char*>(dosHeader), sizeof dosHeader) || dosHeader[0] != 'M' || dosHeader[1] != 'Z') {
    return false;
  }
  unsigned char fileHeader[20] = {};
  file.seekg(static_cast<std::streamoff>(ReadLittleEndian(dosHeader + 60, 4)) + 4);
  if (!file.read(reinterpret_cast<char*>(fileHeader), sizeof fileHeader)) {
    return false;
  }
  const uint32_t machine = ReadLittleEndian(fileHeader, 2);
  return machine == 0x8664 || machine == 0x200;
}

int AllowMessagesThroughFilter() { return 0; }
