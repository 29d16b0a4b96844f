// The maker's live-stream library, loaded once by its name "Streamlet.dll" from
// the folder this program's code was loaded from, and never unloaded. Each of
// its six functions is looked up by name at the moment it is called; a missing
// library or function makes the call a no-operation reporting false.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/win/win_types.h"

namespace ZVLineWin {

class CStreamletModule {
 public:
  using NotifyCallback = bool (*)(const char* text);
  using DataCallback = bool (*)(int type, const char* data, int length);

  // Loads the library from folder, by default the one this code was loaded
  // from; Error() says why when it is missing.
  void Load(const std::filesystem::path& folder = {});
  bool IsLoaded() const { return m_module != nullptr; }
  const std::string& Error() const { return m_error; }
  void Forget() { m_module = nullptr; }

  bool HasExport(const char* name) const;
  bool InitNetworkEnv(const char* name, int a, uint32_t b, uint32_t c) const;
  bool SetNotifyCallback(NotifyCallback callback) const;
  bool SetHandleDataFNCallback(DataCallback callback) const;
  bool SendLiveData(int type, const char* data, int length) const;
  bool RequestLiveClientState() const;
  bool UninitNetworkEnv() const;

 private:
  template <typename Function>
  Function Find(const char* name) const;

  HMODULE m_module = nullptr;
  std::string m_error;
};

}  // namespace ZVLineWin
