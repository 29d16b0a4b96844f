// The common-font installer: the presentations the office opens may use fonts
// this computer lacks. A font on the shipped list is downloaded from the
// content service into the user's font folder, added to the text layer and
// registered so that it stays installed; a font not on the list is only
// reported to the font count service. Each download shows as a row of the
// module download window, named by the font's first file. One object for the
// process; everything, the transfers' callbacks included, runs on the UI
// thread.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "app/services/show_services.h"
#include "misc/fonts/common_font_list.h"

class CFontInStallSupport : public IFontInStallSupport {
 public:
  // The row texts of the module download window.
  static constexpr const wchar_t* kUpdatingText = L"正在更新";
  static constexpr const wchar_t* kDownloadedText = L"下载成功";
  static constexpr const wchar_t* kDownloadFailedText = L"下载失败";
  static constexpr const wchar_t* kInstallingText = L"正在安装";
  static constexpr const wchar_t* kInstalledText = L"安装字体成功";
  // The part of a downloaded file's name before its first dot that a lookup keeps.
  static constexpr size_t kStemLimit = 50;

  ~CFontInStallSupport() override;

  // False, the list kept, when the file cannot be read.
  bool LoadFontList(const std::wstring& path) override;
  bool IsFontInstalled(const std::string& name) override;
  bool DownloadFont(const std::string& name) override;
  bool InstallFont(const std::string& name) override;

  bool OnDownloadProgress(void* result);
  bool OnLanFinishCallBack(void* result);

  const CommonFontList& Fonts() const { return m_fonts; }

 private:
  std::string FirstFile(const std::string& name) const;
  // The font whose first file is `file`; empty when none.
  std::string FontOfFile(const std::string& file) const;
  struct SDownload {
    std::string file;  // the font's first file, the download's user data
    uint32_t taskId = 0;
  };
  const SDownload* Download(void* listener) const;

  CommonFontList m_fonts;
  std::list<SDownload> m_downloads;
};

// The downloaded file's name from its local path, its stem cut to `kStemLimit`; empty without a dot.
std::string DownloadedFontName(const std::wstring& localPath);
