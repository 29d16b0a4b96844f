#include <atomic>

#include "account/options/network_restriction.h"
#include "account/options/shell_integration.h"

namespace {

// Installed once at start-up and read on the UI thread; atomics keep a test's swap well-defined.
std::atomic<INetworkRestriction*> g_networkRestriction{nullptr};
std::atomic<IShellIntegration*> g_shellIntegration{nullptr};

}  // namespace

INetworkRestriction* GetNetworkRestriction() { return g_networkRestriction.load(); }
void SetNetworkRestriction(INetworkRestriction* restriction) { g_networkRestriction.store(restriction); }
IShellIntegration* GetShellIntegration() { return g_shellIntegration.load(); }
void SetShellIntegration(IShellIntegration* integration) { g_shellIntegration.store(integration); }
