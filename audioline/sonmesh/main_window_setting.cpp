#include "audioline/sonmesh/main_window_setting.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

namespace ZVLineWin {

namespace {

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    return "";
  }
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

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
  std::ifstream in(configFile);
  std::string line;
  bool inConfig = false;
  while (std::getline(in, line)) {
    line = Trimmed(line);
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      line = line.substr(3);
    }
    if (!line.empty() && line.front() == '[') {
      inConfig = line.back() == ']' && SameName(Trimmed(line.substr(1, line.size() - 2)), "config");
      continue;
    }
    size_t equals = line.find('=');
    if (inConfig && equals != std::string::npos && SameName(Trimmed(line.substr(0, equals)), "MainHwnd")) {
      return ParseHandle(Trimmed(line.substr(equals + 1)));
    }
  }
  return nullptr;
}

}  // namespace ZVLineWin
