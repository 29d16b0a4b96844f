#include "app/services/host_mode_word.h"

#include <atomic>

namespace {

std::atomic<int> g_nHostMode{-1};
std::atomic<int> g_nRequestedHostMode{-1};  // -1: nobody asked

}  // namespace

int HostMode() { return g_nHostMode.load(); }

void SetHostMode(int mode) { g_nHostMode = mode; }

int RequestedHostMode() {
  const int requested = g_nRequestedHostMode.load();
  return requested == -1 ? HostMode() : requested;
}

void SetRequestedHostMode(int mode) { g_nRequestedHostMode = mode; }
