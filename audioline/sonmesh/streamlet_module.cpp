#include "audioline/sonmesh/streamlet_module.h"

#include <dlfcn.h>

#include "platform/win/dynamic_library.h"
#include "platform/win/last_error.h"

namespace ZVLineWin {

namespace {

constexpr const char* kLibraryName = "Streamlet.dll";

std::filesystem::path FolderOfThisCode() {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&FolderOfThisCode), &self);
  return self.dli_fname ? std::filesystem::path(self.dli_fname).parent_path() : std::filesystem::path();
}

}  // namespace

void CStreamletModule::Load(const std::filesystem::path& folder) {
  // Named with its folder: a test program lives elsewhere than the libraries.
  std::filesystem::path file = (folder.empty() ? FolderOfThisCode() : folder) / kLibraryName;
  m_module = LoadLibrary(file.wstring().c_str());
  if (!m_module) {
    m_error = file.string() + ": cannot be loaded (error " + std::to_string(GetLastError()) + ")";
  }
}

template <typename Function>
Function CStreamletModule::Find(const char* name) const {
  return m_module ? reinterpret_cast<Function>(GetProcAddress(m_module, name)) : nullptr;
}

bool CStreamletModule::HasExport(const char* name) const { return Find<void (*)()>(name) != nullptr; }

bool CStreamletModule::InitNetworkEnv(const char* name, int a, uint32_t b, uint32_t c) const {
  auto function = Find<bool (*)(const char*, int, uint32_t, uint32_t)>("InitNetworkEnv");
  return function && function(name, a, b, c);
}

bool CStreamletModule::SetNotifyCallback(NotifyCallback callback) const {
  auto function = Find<void (*)(NotifyCallback)>("SetNotifyCallback");
  if (function) {
    function(callback);
  }
  return function != nullptr;
}

bool CStreamletModule::SetHandleDataFNCallback(DataCallback callback) const {
  auto function = Find<void (*)(DataCallback)>("SetHandleDataFNCallback");
  if (function) {
    function(callback);
  }
  return function != nullptr;
}

bool CStreamletModule::SendLiveData(int type, const char* data, int length) const {
  auto function = Find<bool (*)(int, const char*, int)>("SendLiveData");
  return function && function(type, data, length);
}

bool CStreamletModule::RequestLiveClientState() const {
  auto function = Find<void (*)()>("RequestLiveClientState");
  if (function) {
    function();
  }
  return function != nullptr;
}

bool CStreamletModule::UninitNetworkEnv() const {
  auto function = Find<void (*)()>("UninitNetworkEnv");
  if (function) {
    function();
  }
  return function != nullptr;
}

}  // namespace ZVLineWin
