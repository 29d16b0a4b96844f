#include "misc/fonts/font_in_stall_support.h"

#include "app/services/auxiliary_windows.h"
#include "cloud/cache/cache_location.h"
#include "core/files/atomic_file.h"
#include "cloud/download/cloud_download.h"
#include "cloud/search/font_count_report.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "platform/gfx/gdi.h"
#include "platform/win/last_error.h"
#include "platform/win/registry.h"

namespace {

constexpr int32_t kFontResourceKind = 36;
constexpr const wchar_t* kFontDownloadPath = L"/v0.1/static/ppt/deckedit/font/";
constexpr const wchar_t* kCountFontPath = L"/v0.1/countfont";
constexpr const wchar_t* kFontsKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

void FontLog(const wchar_t* format, const std::string& first, const std::string& second = {}) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, AnsiToWide(first).c_str(), AnsiToWide(second).c_str());
}

std::wstring FontFile(const std::string& file) { return JoinPath(GetFontDirectory(), AnsiToWide(file)); }

IModularityDownload& Rows() { return ModularityDownloadWindowSlot::Get(); }

}  // namespace

std::string DownloadedFontName(const std::wstring& localPath) {
  const size_t separator = localPath.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return {};
  const std::string name = WideToAnsi(localPath.substr(separator + 1));
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return {};
  return name.substr(0, std::min(dot, CFontInStallSupport::kStemLimit)) + name.substr(dot);
}

CFontInStallSupport::~CFontInStallSupport() {
  const auto progress = MakeHttpDelegate(this, &CFontInStallSupport::OnDownloadProgress);
  const auto completion = MakeHttpDelegate(this, &CFontInStallSupport::OnLanFinishCallBack);
  for (const SDownload& download : m_downloads) {
    ZVCloudCancelDownload(download.taskId, &progress, nullptr);
    ZVCloudCancelDownload(download.taskId, nullptr, &completion);
  }
}

bool CFontInStallSupport::LoadFontList(const std::wstring& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) return false;
  std::optional<CommonFontList> fonts = ParseCommonFontList(text);
  m_fonts = fonts ? std::move(*fonts) : CommonFontList();
  return fonts.has_value();
}

bool CFontInStallSupport::IsFontInstalled(const std::string& name) {
  auto found = m_fonts.find(name);
  if (found == m_fonts.end()) return false;
  for (const std::string& file : SplitFontFiles(found->second)) {
    if (FileExists(FontFile(file))) return true;
  }
  return false;
}

std::string CFontInStallSupport::FirstFile(const std::string& name) const {
  auto found = m_fonts.find(name);
  if (found == m_fonts.end()) return {};
  const std::vector<std::string> files = SplitFontFiles(found->second);
  return files.empty() ? std::string() : files.front();
}

std::string CFontInStallSupport::FontOfFile(const std::string& file) const {
  for (const auto& [name, files] : m_fonts) {
    const std::vector<std::string> split = SplitFontFiles(files);
    if (!split.empty() && split.front() == file) return name;
  }
  return {};
}

bool CFontInStallSupport::DownloadFont(const std::string& name) {
  const std::string file = FirstFile(name);
  if (file.empty()) {
    CHttpDelegateStatic none(nullptr);
    ReportFontName(MakeNullHttpDelegate(none), kCountFontPath, AnsiToWide(name), nullptr);
    return false;
  }
  FontLog(L"准备下载字体：%s", file);
  const std::wstring row = AnsiToWide(file);
  Rows().PostAddModule(AnsiToWide(name), row, nullptr);
  Rows().PostModuleTips(row, kUpdatingText);
  Rows().PostModuleProgress(row, 0);
  SDownload& download = m_downloads.emplace_back(SDownload{file, 0});
  const SCloudResource resource{kFontDownloadPath + row, AnsiToWide(name), L"", kFontResourceKind, 0, &download,
                                L""};
  download.taskId = ZVCloudDownloadResource(MakeHttpDelegate(this, &CFontInStallSupport::OnDownloadProgress),
                                            MakeHttpDelegate(this, &CFontInStallSupport::OnLanFinishCallBack),
                                            resource);
  const bool started = download.taskId != 0;
  if (!started) {
    m_downloads.pop_back();
    Rows().PostModuleTips(row, kDownloadFailedText);
  }
  Rows().PostShowWindow(true);
  return started;
}

const CFontInStallSupport::SDownload* CFontInStallSupport::Download(void* listener) const {
  for (const SDownload& download : m_downloads) {
    if (&download == listener) return &download;
  }
  return nullptr;
}

bool CFontInStallSupport::OnDownloadProgress(void* argument) {
  const auto& result = *static_cast<const CDownloadResult*>(argument);
  if (const SDownload* download = Download(result.listener)) {
    Rows().PostModuleProgress(AnsiToWide(download->file), static_cast<int>(result.progress * 100));
  }
  return true;
}

bool CFontInStallSupport::OnLanFinishCallBack(void* argument) {
  const auto& result = *static_cast<const CDownloadResult*>(argument);
  const std::string name = DownloadedFontName(result.path);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CFontInStallSupport::OnLanFinishCallBack:%s,dwErrorCode:%d",
           AnsiToWide(name).c_str(), result.code);
  const SDownload* download = Download(result.listener);
  if (result.code != 0) {
    if (download != nullptr) Rows().PostModuleTips(AnsiToWide(download->file), kDownloadFailedText);
  } else if (!name.empty()) {
    Rows().PostModuleProgress(AnsiToWide(name), 100);
    Rows().PostModuleTips(AnsiToWide(name), kDownloadedText);
    const std::string font = FontOfFile(name);
    if (!font.empty()) InstallFont(font);
  }
  if (download != nullptr) m_downloads.remove_if([download](const SDownload& kept) { return &kept == download; });
  return true;
}

bool CFontInStallSupport::InstallFont(const std::string& name) {
  const std::string file = FirstFile(name);
  if (file.empty()) return false;
  FontLog(L"准备安装字体：%s,文件名：%s", name, file);
  if (AddFontResourceW(FontFile(file).c_str()) <= 0) {
    FontLog(L"AddFontResource失败！", {});
    return false;
  }
  const std::wstring row = AnsiToWide(file);
  Rows().PostModuleTips(row, kInstallingText);
  HKEY key = nullptr;
  wchar_t keyClass[] = L"REG_SZ";
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kFontsKey, 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                     nullptr) != ERROR_SUCCESS) {
    FontLog(L"注册表键值创建失败！", {});
    return false;
  }
  // Stored with its terminating null, as the font table's values are.
  const std::wstring value = row;
  if (RegSetValueEx(key, AnsiToWide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
    FontLog(L"注册表键值设置失败！", {});
    RegCloseKey(key);
    return false;
  }
  if (RegCloseKey(key) != ERROR_SUCCESS) {
    FontLog(L"注册表键值关闭失败！", {});
    return false;
  }
  Rows().PostModuleTips(row, kInstalledText);
  FontLog(L"安装字体成功！", {});
  return true;
}
