#include "app/browser/cef_update.h"

#include <atomic>

#include "app/browser/browser_module_services.h"
#include "app/browser/zv_cef_lib.h"

namespace {

constexpr const wchar_t* kBrowserModule = L"Cef";

std::atomic<IBrowserModuleServices*> g_services{nullptr};

}  // namespace

void InstallBrowserModuleServices(IBrowserModuleServices* services) { g_services.store(services); }

IBrowserModuleServices* BrowserModuleServices() { return g_services.load(); }

CefUpdate* CefUpdate::GetInstance() {
  static CefUpdate* instance = new CefUpdate();
  return instance;
}

bool CefUpdate::IsCefReady() {
  IBrowserModuleServices* services = BrowserModuleServices();
  if (services == nullptr) {
    return false;
  }
  return services->Subscribe(kBrowserModule, [] { return true; }, &CefUpdate::OnModuleReady);
}

bool CefUpdate::OnModuleReady() {
  if (IBrowserModuleServices* services = BrowserModuleServices()) {
    services->QueryUnzipStatus();
    services->RegisterCefActiveX();
  }
  CZvCefLib::GetInstance()->Init();
  return true;
}
