#include "updatebus/sys/system_info.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <map>
#include <net/if.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "updatebus/util/path_helpers.h"

namespace tandrel {

namespace {

AdapterInfo LoopbackEntry() { return {"127.0.0.1", "000000000000", false, true, false}; }

bool IsPrivate(uint32_t host) {
  return (host >> 24) == 10 || (host >> 20) == ((172u << 4) | 1) || (host >> 16) == ((192u << 8) | 168);
}

bool IsWirelessInterface(const char* name) {
  return std::filesystem::exists(std::string("/sys/class/net/") + name + "/wireless");
}

}  // namespace

ISystemInfo* SystemInfoImpl::GetInstance() {
  static auto* instance = new SystemInfoImpl;
  return instance;
}

int32_t SystemInfoImpl::GetProcessorCount() { return static_cast<int32_t>(std::thread::hardware_concurrency()); }
int32_t SystemInfoImpl::GetProcessId() { return static_cast<int32_t>(::getpid()); }
uint32_t SystemInfoImpl::GetThreadId() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

std::string SystemInfoImpl::GetModulePathA() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

std::string SystemInfoImpl::GetModuleDirectoryA() { return utils::GetExeDirectory(); }

std::vector<AdapterInfo> FilterAdapters(const std::vector<RawAdapter>& raw, bool queryOk) {
  std::vector<AdapterInfo> list;
  if (queryOk) {
    list.push_back(LoopbackEntry());
    for (const auto& adapter : raw) {
      if (adapter.address == "0.0.0.0" || adapter.address.rfind("169.254", 0) == 0) continue;
      in_addr parsed{};
      if (inet_pton(AF_INET, adapter.address.c_str(), &parsed) != 1) continue;
      AdapterInfo info;
      info.address = adapter.address;
      info.wireless = adapter.wireless;
      info.loopback = adapter.address == "127.0.0.1";
      info.localNetwork = !info.loopback && IsPrivate(ntohl(parsed.s_addr));
      char hex[13];
      const unsigned char* h = adapter.hardware;
      std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x%02x%02x", h[0], h[1], h[2], h[3], h[4], h[5]);
      info.hardwareAddress = hex;
      list.push_back(info);
    }
  }
  if (list.empty()) list.push_back(LoopbackEntry());
  return list;
}

// One entry per IPv4 address, each with its own flags.
std::vector<AdapterInfo> SystemInfoImpl::GetAdapters() {
  ifaddrs* all = nullptr;
  if (::getifaddrs(&all) != 0) return FilterAdapters({}, false);
  std::map<std::string, RawAdapter> hardware;
  for (ifaddrs* it = all; it; it = it->ifa_next) {
    if (it->ifa_addr && it->ifa_addr->sa_family == AF_PACKET) {
      const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
      std::memcpy(hardware[it->ifa_name].hardware, link->sll_addr, std::min<size_t>(6, link->sll_halen));
    }
  }
  std::vector<RawAdapter> raw;
  for (ifaddrs* it = all; it; it = it->ifa_next) {
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || (it->ifa_flags & IFF_LOOPBACK)) continue;
    RawAdapter adapter = hardware[it->ifa_name];
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr, text, sizeof text);
    adapter.address = text;
    adapter.wireless = IsWirelessInterface(it->ifa_name);
    raw.push_back(adapter);
  }
  ::freeifaddrs(all);
  return FilterAdapters(raw, true);
}

}  // namespace tandrel
