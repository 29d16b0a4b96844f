#include "app/services/requested_host_mode.h"

#include <atomic>

namespace {
std::atomic<int> g_requestedHostMode{0};
}

int RequestedHostMode() { return g_requestedHostMode.load(); }
void SetRequestedHostMode(int mode) { g_requestedHostMode = mode; }
