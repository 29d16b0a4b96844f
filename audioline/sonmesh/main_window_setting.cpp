#include "audioline/sonmesh/main_window_setting.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "core/files/profile_file.h"

namespace ZVLineWin {

namespace {

// A window handle names its owning process in its upper bits, so the value
// is read as a whole unsigned 64-bit decimal rather than a 32-bit integer.
HWND ParseHandle(const std::string& value) {
  if (value.empty() || !std::isdigit(static_cast<unsigned char>(value[0]))) {
    return nullptr;
  }
  char* end = nullptr;
  unsigned long long handle = std::strtoull(value.c_str(), &end, 10);
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
}

}  // namespace

std::filesystem::path MainProgramConfigFile() {
  const char* home = std::getenv("ORVASHOW_HOME");
  std::filesystem::path folder = home && *home ? std::filesystem::path(home)
                                               : std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return folder / "Setting" / "Config.ini";
}

HWND ReadMainWindowHandle(const std::filesystem::path& configFile) {
  // The main program keeps this file in its own profile form (UTF-16); read it
  // with the same reader rather than a second parser of the format.
  CProfileFile profile(configFile.wstring());
  std::wstring value = profile.GetString(L"config", L"MainHwnd", L"");
  return ParseHandle(std::string(value.begin(), value.end()));
}

}  // namespace ZVLineWin
