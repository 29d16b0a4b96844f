#include "platform/win/internet.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdlib>
#include <string_view>

namespace {

bool HasLocalNetwork() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) {
    return false;
  }
  bool found = false;
  for (ifaddrs* entry = interfaces; entry != nullptr && !found; entry = entry->ifa_next) {
    const unsigned int wanted = IFF_UP | IFF_RUNNING;
    found = entry->ifa_addr != nullptr && (entry->ifa_flags & wanted) == wanted && !(entry->ifa_flags & IFF_LOOPBACK) &&
            (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
  }
  freeifaddrs(interfaces);
  return found;
}

}  // namespace

BOOL InternetGetConnectedState(DWORD* flags, DWORD) {
  const char* chosen = std::getenv("ORVASHOW_NETWORK");
  bool connected = chosen != nullptr && *chosen != '\0' ? std::string_view(chosen) == "up" : HasLocalNetwork();
  if (flags != nullptr) {
    *flags = connected ? INTERNET_CONNECTION_LAN : 0;
  }
  return connected ? TRUE : FALSE;
}
