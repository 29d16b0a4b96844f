/*
 * Keeps one frame-services object behind a mutex and hands out shared ownership of it, so a
 * caller's object stays alive while another is installed. The base class's own methods serve as
 * the default.
 */
#include "ppt/office/office_frame_services.h"

#include <mutex>

#include "core/log/log.h"

namespace {

void LogAbsent(const wchar_t* call) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Office frame service absent: %s", call);
}

std::mutex g_servicesLock;
std::shared_ptr<IOfficeFrameServices> g_services;

}  // namespace

void IOfficeFrameServices::SetOpenFilePath(const std::wstring&) { LogAbsent(L"SetOpenFilePath"); }

// False tells the caller that no font was handed on.
bool IOfficeFrameServices::DownloadMissingFonts(const std::wstring&) {
  LogAbsent(L"DownloadMissingFonts");
  return false;
}

void IOfficeFrameServices::ClosePanovueWindow() { LogAbsent(L"ClosePanovueWindow"); }

void SetOfficeFrameServices(std::shared_ptr<IOfficeFrameServices> services) {
  std::lock_guard<std::mutex> held(g_servicesLock);
  g_services = std::move(services);
}

std::shared_ptr<IOfficeFrameServices> GetOfficeFrameServices() {
  std::lock_guard<std::mutex> held(g_servicesLock);
  // Made on first use, and again after a null was installed.
  if (!g_services) g_services = std::make_shared<IOfficeFrameServices>();
  return g_services;
}
