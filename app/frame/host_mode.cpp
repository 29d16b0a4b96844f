/*
 * Gathers three facts, decides from them without side effects in ChooseHostMode, and only then
 * stores and applies the result, so the rules can be tested apart from the machine.
 */
#include "app/frame/host_mode.h"

#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "app/services/modular_detection.h"
#include "app/settings/app_settings.h"
#include "app/shell/pavlet_app.h"
#include "ppt/controller/controller_base_services.h"

namespace {

constexpr int kNoMode = -1;
constexpr int kApplicationMode = 0;
constexpr int kSuiteMode = 1;
constexpr int kSuiteWithUserFolderMode = 2;
constexpr wchar_t kSuiteModule[] = L"RedErezad";
constexpr char kSystemOfficeFolder[] = "/usr/lib/libreoffice";

}  // namespace

SHostModeChoice ChooseHostMode(const SHostModeFacts& facts) {
  SHostModeChoice choice;
  choice.mode = facts.storedMode;
  // With nothing stored the suite is assumed but not written, so the next start decides afresh.
  if (choice.mode == kNoMode) choice.mode = kSuiteMode;
  // Stored -1, no suite, usable automation: -1 becomes 1, then 0, and 0 is written with the notice
  // set. The next start reads 0, skips this branch and gives no notice.
  if (choice.mode == kSuiteMode && !facts.suiteInstalled && facts.automationUsable) {
    choice.mode = kApplicationMode;
    choice.written = kApplicationMode;
    choice.suiteMissingNotice = true;
  }
  // Never undoes the branch above, which needs usable automation.
  if (!facts.automationUsable && choice.mode == kApplicationMode) {
    choice.mode = kSuiteMode;
    choice.written = kSuiteMode;
  }
  return choice;
}

int ReadStoredHostMode() {
  const std::wstring text = GetAppSettings()->ReadString(setting::kPPTMode);
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.c_str(), &end, 10);
  // Text that does not begin with a number counts as nothing stored, while "2x" reads as 2.
  if (text.empty() || end == text.c_str()) return kNoMode;
  return static_cast<int>(value);
}

bool OfficeSuiteInstalled() {
  const char* configured = std::getenv("ORVASHOW_OFFICE_DIR");
  const std::string folder = configured != nullptr && *configured != '\0' ? configured : kSystemOfficeFolder;
  return ::access((folder + "/program/soffice").c_str(), X_OK) == 0;
}

SHostModeChoice ChooseAndApplyHostMode() {
  SHostModeFacts facts;
  facts.storedMode = ReadStoredHostMode();
  facts.suiteInstalled = OfficeSuiteInstalled() || IsModuleInstalled(kSuiteModule);
  facts.automationUsable = g_nPPTRegistrationState.load() != 0;
  const SHostModeChoice choice = ChooseHostMode(facts);
  if (choice.written) GetAppSettings()->WriteInt(setting::kPPTMode, *choice.written);
  BackupUserWorkTop(choice.mode == kSuiteWithUserFolderMode);
  SetHostMode(choice.mode);
  return choice;
}
