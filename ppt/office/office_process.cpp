/*
 * Scans /proc for a process that is still alive and whose command line holds both "soffice" and
 * this program's pipe mark.
 */
#include "ppt/office/office_process.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/process/process_lookup.h"

namespace {

std::string OwnPipeMark() {
  const char* attached = std::getenv("ORVASHOW_OFFICE_PIPE");
  if (attached != nullptr && *attached != '\0') return attached;
  return "orvashow_" + std::to_string(getpid()) + "_";
}

// A process that ended but was not reaped yet runs no more.
bool IsZombie(DWORD process) {
  const std::string stat = ReadProcessRecord(process, "stat");
  // The process name stands in parentheses and may itself hold ')', so the last one counts: in "42
  // (a) b) S 1" the state letter S is two places after it. An empty or cut record counts as ended.
  const size_t nameEnd = stat.rfind(')');
  return nameEnd == std::string::npos || nameEnd + 2 >= stat.size() || stat[nameEnd + 2] == 'Z';
}

}  // namespace

bool OwnOfficeRuns() {
  const std::string mark = OwnPipeMark();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    // Names that are not numbers, such as "self", give 0 and are skipped.
    const DWORD process = static_cast<DWORD>(std::strtoul(entry.path().filename().c_str(), nullptr, 10));
    if (process == 0) continue;
    const std::string line = ReadProcessRecord(process, "cmdline");
    if (line.find("soffice") == std::string::npos || line.find(mark) == std::string::npos) continue;
    if (!IsZombie(process)) return true;
  }
  return false;
}
