#include "app/services/host_mode_word.h"

#include <atomic>

namespace {

std::atomic<int> g_nHostMode{-1};

}  // namespace

int HostMode() { return g_nHostMode.load(); }

void SetHostMode(int mode) { g_nHostMode = mode; }
