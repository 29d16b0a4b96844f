#include "ppt/office/office_process.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string OwnPipeMark() {
  const char* attached = std::getenv("ORVASHOW_OFFICE_PIPE");
  if (attached != nullptr && *attached != '\0') return attached;
  return "orvashow_" + std::to_string(getpid()) + "_";
}

// A process that ended but was not reaped yet runs no more.
bool IsZombie(const std::filesystem::path& process) {
  std::ifstream in(process / "stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const size_t nameEnd = stat.rfind(')');
  return nameEnd == std::string::npos || nameEnd + 2 >= stat.size() || stat[nameEnd + 2] == 'Z';
}

}  // namespace

bool OwnOfficeRuns() {
  const std::string mark = OwnPipeMark();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::ifstream in(entry.path() / "cmdline");
    const std::string line((std::istreambuf_iterator<char>(in)), {});
    if (line.find("soffice") == std::string::npos || line.find(mark) == std::string::npos) continue;
    if (!IsZombie(entry.path())) return true;
  }
  return false;
}
