#include "audioline/sonmesh/streamlet_module.h"

#include <dlfcn.h>

namespace ZVLineWin {

namespace {

constexpr const char* kLibraryName = "Streamlet.dll";

std::filesystem::path FolderOfThisCode() {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&FolderOfThisCode), &self);
  return self.dli_fname ? std::filesystem::path(self.dli_fname).parent_path() : std::filesystem::path();
}

// "Name.dll" is "libName.so" in the same folder.
std::filesystem::path SharedObjectFor(const std::filesystem::path& folder, const std::string& dllName) {
  std::string stem = std::filesystem::path(dllName).stem().string();
  return folder / ("lib" + stem + ".so");
}

}  // namespace

void CStreamletModule::Load(const std::filesystem::path& folder) {
  std::filesystem::path file = SharedObjectFor(folder.empty() ? FolderOfThisCode() : folder, kLibraryName);
  m_module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_module) {
    const char* why = dlerror();
    m_error = std::string(kLibraryName) + ": " + (why ? why : "cannot be loaded");
  }
}

template <typename Function>
Function CStreamletModule::Find(const char* name) const {
  return m_module ? reinterpret_cast<Function>(dlsym(m_module, name)) : nullptr;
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
