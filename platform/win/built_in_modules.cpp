#include "platform/win/built_in_modules.h"

#include <cwctype>
#include <map>
#include <mutex>
#include <string>

namespace orva::win {

namespace {

struct SBuiltInModule {
  int tag = 0;  // its address is the module handle
  std::map<std::string, FARPROC> functions;
};

std::mutex g_lock;
std::map<std::wstring, SBuiltInModule>& Modules() {
  static auto* modules = new std::map<std::wstring, SBuiltInModule>;
  return *modules;
}

std::wstring Key(const wchar_t* name) {
  std::wstring key = name ? name : L"";
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
  if (key.size() > 4 && key.ends_with(L".dll")) key.resize(key.size() - 4);
  return key;
}

}  // namespace

void RegisterBuiltInFunction(const wchar_t* module, const char* name, FARPROC function) {
  std::lock_guard guard(g_lock);
  SBuiltInModule& entry = Modules()[Key(module)];
  if (function) {
    entry.functions[name] = function;
  } else {
    entry.functions.erase(name);
  }
}

HMODULE BuiltInModule(const wchar_t* name) {
  std::lock_guard guard(g_lock);
  auto found = Modules().find(Key(name));
  if (found == Modules().end() || found->second.functions.empty()) return nullptr;
  return reinterpret_cast<HMODULE>(&found->second.tag);
}

bool IsBuiltInModule(HMODULE module) {
  std::lock_guard guard(g_lock);
  for (auto& [name, entry] : Modules()) {
    if (reinterpret_cast<HMODULE>(&entry.tag) == module) return true;
  }
  return false;
}

FARPROC BuiltInFunction(HMODULE module, const char* name) {
  std::lock_guard guard(g_lock);
  for (auto& [moduleName, entry] : Modules()) {
    if (reinterpret_cast<HMODULE>(&entry.tag) != module) continue;
    auto found = name ? entry.functions.find(name) : entry.functions.end();
    return found == entry.functions.end() ? nullptr : found->second;
  }
  return nullptr;
}

}  // namespace orva::win
