#include "classroom/plugin/kyr_apk_updater.h"

#include <json/json.h>

#include "app/settings/json_config.h"
#include "core/files/json_file.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/clock.h"
#include "platform/win/dynamic_library.h"

namespace {

constexpr wchar_t kSection[] = L"apkupdate";
constexpr wchar_t kDownloadKey[] = L"download";
constexpr wchar_t kTickCountKey[] = L"TickCount";
constexpr wchar_t kStartCountKey[] = L"StartCount";
constexpr wchar_t kPluginLibrary[] = L"bin\\Plugins\\update_assistant\\update_assistant_for_kyr.dll";
constexpr wchar_t kPackage[] = L"ZVCloud\\kyrapk\\kyr_student_pad.apk";
constexpr wchar_t kResultFile[] = L"ZVCloud\\kyrapk\\update_assistant_for_kyr.dat";
constexpr DWORD kWindowMilliseconds = 172800000;  // two days
constexpr int kMostStartsInWindow = 10;

bool IsInteger(const Json::Value& value) { return value.type() == Json::intValue || value.type() == Json::uintValue; }

}  // namespace

CKyrApkUpdater* CKyrApkUpdater::GetInstance() {
  static CKyrApkUpdater* const updater = new CKyrApkUpdater;  // kept until exit: the plug-in is never unloaded
  return updater;
}

CKyrApkUpdater::CKyrApkUpdater(CJsonConfig* config, std::function<DWORD()> tickCount, std::wstring pluginPath)
    : m_config(config),
      m_tickCount(tickCount ? std::move(tickCount) : std::function<DWORD()>(&::GetTickCount)),
      m_pluginPath(pluginPath.empty() ? ProgramPath(kPluginLibrary) : std::move(pluginPath)) {}

CJsonConfig& CKyrApkUpdater::Config() { return m_config != nullptr ? *m_config : *CJsonConfig::GetInstance(); }

// No cache root, no paths: never a file relative to wherever the program runs.
std::wstring CKyrApkUpdater::PackagePath() {
  const std::wstring root = CacheRoot();
  return root.empty() ? std::wstring() : JoinPath(root, kPackage);
}

std::wstring CKyrApkUpdater::ResultFilePath() {
  const std::wstring root = CacheRoot();
  return root.empty() ? std::wstring() : JoinPath(root, kResultFile);
}

std::wstring CKyrApkUpdater::CacheRoot() { return Config().GetString(L"config", L"ZVCloudPath", L""); }

bool CKyrApkUpdater::IsUpdateEnabled() { return Config().GetString(kSection, kDownloadKey, L"false") == L"true"; }

void CKyrApkUpdater::InitAssistant() {
  const std::wstring package = PackagePath();
  // By its full path in the program folder, its own folder first for what it needs.
  m_module = ::LoadLibraryEx(m_pluginPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (m_module != nullptr) {
    if (auto factory = reinterpret_cast<GetUpdateAssistantForKyrFunction>(
            ::GetProcAddress(m_module, kGetUpdateAssistantForKyr)))
      m_assistant = factory();
  }
  if (m_assistant == nullptr || package.empty()) return;
  const std::string packageUtf8 = WideToUtf8(package);
  const std::string resultUtf8 = WideToUtf8(ResultFilePath());
  m_assistant->StartDistribute(packageUtf8.c_str(), resultUtf8.c_str());
}

void CKyrApkUpdater::ReadResultFile() {
  if (m_resultFileRead) return;
  m_resultFileRead = true;
  const std::wstring path = ResultFilePath();
  Json::Value root;
  if (path.empty() || !ReadJsonFile(path, root) || !root.isObject()) return;
  const Json::Value& installing = root["installing_num"];
  if (IsInteger(installing) && installing.asLargestInt() == 0) m_nothingInstalling = true;
  const Json::Value& hasPad = root["hasOrvanepad"];
  if (hasPad.isBool()) m_hasPad = hasPad.asBool();
}

bool CKyrApkUpdater::CheckDownApk() {
  InitAssistant();
  ReadResultFile();
  const bool wanted = (m_hasPad && m_nothingInstalling) || IsUpdateEnabled();
  CJsonConfig& config = Config();
  const int storedTick = config.GetInt(kSection, kTickCountKey, 0);
  const int starts = config.GetInt(kSection, kStartCountKey, 0);
  const DWORD now = m_tickCount();
  const auto restartWindow = [&] {
    config.SetInt(kSection, kTickCountKey, static_cast<int>(now));
    config.SetInt(kSection, kStartCountKey, 0);
  };
  bool result = false;
  int storedStarts = 0;
  if (!wanted) {
    restartWindow();
  } else if (storedTick == 0) {
    restartWindow();
    result = true;
  } else if (static_cast<DWORD>(now - static_cast<DWORD>(storedTick)) > kWindowMilliseconds ||
             starts > kMostStartsInWindow) {
    restartWindow();
  } else {
    storedStarts = starts + 1;
    config.SetInt(kSection, kStartCountKey, storedStarts);
    result = true;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
           L"GetDownApk: m_UpdateApk:%d,m_DownApk:%d,nResult:%d,ConfigTickCount:%d,StartCount:%d,TickCount:%d ",
           m_nothingInstalling ? 1 : 0, m_hasPad ? 1 : 0, result ? 1 : 0, storedTick, storedStarts,
           static_cast<int>(now));
  return result;
}

void CKyrApkUpdater::GetProgress(SKyrApkProgress* progress) {
  if (progress == nullptr) return;
  if (m_assistant == nullptr) {
    *progress = SKyrApkProgress{};
    progress->errcode = kNoUpdateAssistant;
    return;
  }
  m_assistant->QueryProgress(progress);
}

STabletDispatchProgress CKyrApkUpdater::GetProgress() {
  SKyrApkProgress record;
  GetProgress(&record);
  return {record.succeed_num, record.failed_num, record.dispatching_num, record.errcode};
}
