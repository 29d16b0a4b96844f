/*
 * Keeps the installed panel as a bare atomic pointer, null until set and replaced without
 * deletion.
 */
#include "account/profile/account_navigation.h"

#include <atomic>

namespace {

std::atomic<IAccountNavigation*> g_navigation{nullptr};

}  // namespace

IAccountNavigation* GetAccountNavigation() { return g_navigation.load(); }
void SetAccountNavigation(IAccountNavigation* navigation) { g_navigation.store(navigation); }
