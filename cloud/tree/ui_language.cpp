#include "cloud/tree/ui_language.h"

#include <mutex>
#include <utility>

#include "app/settings/app_settings.h"

namespace {

constexpr int kEnglishLanguage = 1;

std::mutex g_sourceLock;
std::function<std::wstring(int)> g_source;

}  // namespace

bool IsEnglishInterface() {
  return GetAppSettings()->language == kEnglishLanguage;
}

std::wstring InterfaceText(int id) {
  std::lock_guard lock(g_sourceLock);
  return g_source ? g_source(id) : std::wstring();
}

void SetInterfaceTextSource(std::function<std::wstring(int)> source) {
  std::lock_guard lock(g_sourceLock);
  g_source = std::move(source);
}
