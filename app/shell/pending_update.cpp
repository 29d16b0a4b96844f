#include "app/shell/pending_update.h"

#include <filesystem>
#include <fstream>

#include <json/json.h>

#include "app/settings/app_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "app/settings/cover_update_arguments.h"
#include "app/settings/module_list.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/maker/updater/cover_update.h"
#include "platform/maker/updater/update_settings.h"
#include "platform/win/file_move.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"

namespace {

constexpr wchar_t kUpdater[] = L"update";
constexpr wchar_t kTempUpdater[] = L"Temp\\update";
constexpr wchar_t kUpdateHashList[] = L"Temp\\UpdateHashList.dat";
constexpr wchar_t kModuleDownloadConfig[] = L"Config\\ModuleDownloadConfig.dat";
constexpr int kModuleStartsUpdate = 100;
constexpr int kModuleDownloaded = 2;

bool IsFile(const std::wstring& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(ToFsPath(path), ignored);
}

// The updater's command line carries no program name, so it begins with the blank.
bool StartCoverUpdate(const std::wstring& openPath) {
  const std::wstring updater = ProgramPath(kUpdater);
  if (!IsFile(updater)) return false;
  std::wstring commandLine = CoverUpdateArguments(openPath, GetCloudCacheRoot());
  STARTUPINFO startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  const std::wstring folder = GetAppDirectory();
  if (!CreateProcess(updater.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                     &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

Json::Value ReadModuleDownloadConfig() {
  std::ifstream in(ToFsPath(JoinPath(GetAppSettings()->GetAppDataDir(), kModuleDownloadConfig)), std::ios::binary);
  Json::Value modules;
  Json::CharReaderBuilder reader;
  std::string errors;
  if (!in || !Json::parseFromStream(reader, in, &modules, &errors) || !modules.isArray()) return Json::arrayValue;
  return modules;
}

void MarkModuleDownloaded(const std::wstring& name) {
  std::vector<SModuleRecord>& modules = GetAppSettings()->Modules();
  if (const SModuleRecord* found = FindModuleRecord(modules, name)) {
    modules[static_cast<size_t>(found - modules.data())].updateState = kModuleDownloaded;
  }
}

}  // namespace

void ReplaceUpdaterFromTemp() {
  const std::wstring fresh = ProgramPath(kTempUpdater);
  // Only an updater the signed update lists with these very bytes may take the place of ours.
  if (!IsFile(fresh) || !IsStagedFileSigned(kUpdater, ReadUpdateSettings().publicKey)) return;
  MoveFileEx(fresh.c_str(), ProgramPath(kUpdater).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
}

bool RunPendingUpdateCheck(const std::wstring& openPath, bool tabletAppDownloadNow) {
  if (!tabletAppDownloadNow && IsFile(ProgramPath(kUpdateHashList)) && StartCoverUpdate(openPath)) return true;
  for (const Json::Value& module : ReadModuleDownloadConfig()) {
    if (!module.isObject() || !module["Name"].isString() || !module["Status"].isInt()) continue;
    const int status = module["Status"].asInt();
    if (status == kModuleStartsUpdate && StartCoverUpdate(openPath)) return true;
    if (status == kModuleDownloaded) MarkModuleDownloaded(Utf8ToWide(module["Name"].asString()));
  }
  return false;
}
