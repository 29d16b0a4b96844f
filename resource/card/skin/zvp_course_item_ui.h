// The old-family cards of an interactive courseware. The first format is a
// package the courseware service prepares: the card asks for its details
// (answered "LC/WAIT" while it is being made), keeps a cached package only
// when its MD5 matches, downloads, unpacks beside the archive and plays it in
// the course player (page kind 4). The second format is one file, handed to
// the main window by copy-data 1001 as a file named on the command line.
//
// "LC/WAIT" rounds pause between requests and end after a bounded number of
// rounds with the download-failed toast (settings below). A card that goes
// cancels its details request; a late answer finds no card and is dropped.
// UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/settings/setting_keys.h"
#include "resource/card/skin/cloud_item_ui.h"

struct CDownloadResult;

namespace setting {
inline constexpr SSettingKey kCoursewareHost{L"EduPlatformSetting", L"CoursewareHost", L"courseware.orvashow.example"};
inline constexpr SSettingKey kCoursewareWaitRounds{L"EduPlatformSetting", L"CoursewareWaitRounds", L"60"};
inline constexpr SSettingKey kCoursewareWaitMs{L"EduPlatformSetting", L"CoursewareWaitMs", L"1000"};
}  // namespace setting

// What both formats share: the record, the picture, the buttons and the drop.
class CInteractiveCourseItemUI : public CCloudItemUI {
 public:
  void DoInit() override;
  // Title, identifier, file address, a counted list of texts (dropped), reference.
  void SetData(CByteStream& stream) override;
  std::optional<std::wstring> GetButtonText(int index) const override;
  void OnToolbarButton(int index, DuiLib::TNotifyUI& notify) override;
  void OnDrop() override { StartDownload(0, 0, 0); }
  void OnItemClick(DuiLib::TNotifyUI& notify) override;
  const std::wstring& Title() const { return m_title; }

 protected:
  explicit CInteractiveCourseItemUI(int firstButtonText);
  ~CInteractiveCourseItemUI() override;
  // Downloads the package or file at `address` into the cache (false when it
  // did not start: the card is idle again); OnPackageReady hears of a file
  // before the attempt ends.
  bool DownloadPackage(const std::wstring& address);
  virtual void OnPackageReady(const std::wstring& path) = 0;

 private:
  bool OnPackageDownloaded(void* record);

  const int m_firstButtonText;
  std::wstring m_title;
  uint32_t m_packageId = 0;
};

class CZvpCourseItemUI : public CInteractiveCourseItemUI {
 public:
  CZvpCourseItemUI();
  ~CZvpCourseItemUI() override;
  const wchar_t* GetClass() const override { return L"ZvpCourseItemUI"; }
  void DoEvent(DuiLib::TEventUI& event) override;
  void StartDownload(int mode, int kind, int size) override;
  void OnDownloaded(int mode, const std::wstring& path) override;

  const std::wstring& PackageMd5() const { return m_packageMd5; }
  const std::wstring& PackageAddress() const { return m_packageAddress; }
  // Where the package lies in the cache; empty when the identifier cannot name a file.
  std::wstring CachedPackagePath() const;

 private:
  void OnPackageReady(const std::wstring& path) override;
  static bool OnPackageInfoReply(void* record);
  void OnPackageInfo(const CDownloadResult& answer);
  bool RequestDetails();
  void ForgetDetailsRequest();
  void EndAttempt(const CDownloadResult& answer) { OnDownloadCompleted(const_cast<CDownloadResult*>(&answer)); }

  const uintptr_t m_cookie;
  uint32_t m_detailsTask = 0;
  int m_waitRounds = 0;
  std::wstring m_packageMd5;
  std::wstring m_packageAddress;
};

class CZvpxCourseItemUI : public CInteractiveCourseItemUI {
 public:
  CZvpxCourseItemUI();
  const wchar_t* GetClass() const override { return L"ZvpxCourseItemUI"; }
  void StartDownload(int mode, int kind, int size) override;

 private:
  void OnPackageReady(const std::wstring& path) override;
};
