// Recording stand-ins for the windows and tools the frame's UI commands and
// its remaining window messages reach (app/services/ui_command_services.h,
// app/services/frame_message_services.h): each call is noted by name with its
// arguments, in UTF-8, in one log in the order they came; both are installed
// for the object's lifetime. Header only.
#pragma once

#include <string>
#include <vector>

#include "app/services/frame_message_services.h"
#include "app/services/ui_command_services.h"
#include "core/text/string_convert.h"

namespace orva::test {

// Fills two slots with one object, so UI commands and window messages end up in a single log and
// their relative order can be checked. Points and rectangles are kept in separate fields instead
// of the log text, and queries reply from flags or constants without an entry. Both interfaces are
// private bases, so tests reach them through the slots and look at the results with Saw or the
// public fields. Both slots are null once the object is gone.
class CRecordingUICommandServices : IUICommandServices, IFrameMessageServices {
 public:
  CRecordingUICommandServices() {
    UICommandServicesSlot::Install(this);
    FrameMessageServicesSlot::Install(this);
  }
  ~CRecordingUICommandServices() override {
    UICommandServicesSlot::Install(nullptr);
    FrameMessageServicesSlot::Install(nullptr);
  }
  CRecordingUICommandServices(const CRecordingUICommandServices&) = delete;
  CRecordingUICommandServices& operator=(const CRecordingUICommandServices&) = delete;

  // True when an entry equals the whole text, arguments included; it says nothing about how often
  // or when. For order or repeats, look at calls directly.
  bool Saw(const std::string& call) const {
    for (const std::string& seen : calls) {
      if (seen == call) return true;
    }
    return false;
  }

  std::vector<std::string> calls;
  bool vrDistributing = false;
  bool cubeshowVisible = false;
  bool chapterInfo = false;
  bool openFolderAfterPack = false;
  std::wstring packOutput;
  // Overwritten by the about menu, the insert menu and FollowChapterInfo, so check it right after
  // the call of interest.
  POINT lastPoint{};
  // Shared in the same way by ShowPhoneConnection and ShowCoursePackTip: it holds the rectangle of
  // whichever ran last.
  RECT lastRect{};

 private:
  void Add(std::string call) { calls.push_back(std::move(call)); }
  static std::string Text(const std::wstring& text) { return WideToUtf8(text); }
  // Takes long long so that flags and the various counts can use one helper; a true flag comes out
  // as "1".
  static std::string Number(long long value) { return std::to_string(value); }

  void ShowAboutMenu(HWND, POINT at, const SAboutMenuTexts& texts) override {
    lastPoint = at;
    Add("AboutMenu(" + Text(texts.version) + "," + Number(texts.updateReady) + ")");
  }
  // The counts are logged as pictures, flashes, videos: 2, 0 and 1 give "InsertMenu(2,0,1)". The
  // position goes to lastPoint only.
  void ShowInsertMenu(HWND, POINT at, const SInsertCounts& counts) override {
    lastPoint = at;
    Add("InsertMenu(" + Number(counts.pictures) + "," + Number(counts.flashes) + "," + Number(counts.videos) + ")");
  }
  void MoveSelectedShape() override { Add("MoveSelectedShape"); }
  void PostCommand23() override { Add("PostCommand23"); }
  void ShowLocalPrepareIndexPage() override { Add("LocalPrepareIndexPage"); }
  bool IsVRDistributing() override { return vrDistributing; }
  // A fixed count, returned whether or not vrDistributing is set.
  int VRDistributeCount() override { return 3; }
  void ShowPhoneConnection(const RECT& frame) override {
    lastRect = frame;
    Add("PhoneConnection");
  }
  void OnRulesMessage() override { Add("RulesMessage"); }
  void ShowLive(HWND) override { Add("Live"); }
  void ShowCoursePage(const std::wstring& address, int kind) override {
    Add("CoursePage(" + Number(kind) + "," + Text(address) + ")");
  }
  void RaiseShowToolBar() override { Add("RaiseShowToolBar"); }
  void StopShowToolBarTimer() override { Add("StopShowToolBarTimer"); }
  void ShowShowToolBar() override { Add("ShowShowToolBar"); }
  void ShowDesktopTool() override { Add("ShowDesktopTool"); }
  // Set by the test alone; SendCubeshowEnd leaves it as it is.
  bool IsCubeshowVisible() override { return cubeshowVisible; }
  void SendCubeshowAlert() override { Add("CubeshowAlert"); }
  void SendCubeshowEnd() override { Add("CubeshowEnd"); }
  // Reports the SDK as loaded without an entry, so callers go on as after a successful load.
  bool LoadKyrSdk() override { return true; }
  void SetKyrLanguageCode() override { Add("KyrLanguageCode"); }
  void StartKyrPlayer() override { Add("StartKyrPlayer"); }

  bool HasChapterInfo() override { return chapterInfo; }
  // Flips the flag HasChapterInfo returns, so a caller that creates the window only when it is
  // absent does so once. HideChapterInfo leaves the flag set: hidden still counts as existing.
  void CreateChapterInfo(HWND) override {
    chapterInfo = true;
    Add("CreateChapterInfo");
  }
  void FollowChapterInfo(POINT point) override {
    lastPoint = point;
    Add("FollowChapterInfo");
  }
  void HideChapterInfo() override { Add("HideChapterInfo"); }
  void ShowCoursePackTip(HWND, const RECT& placed) override {
    lastRect = placed;
    Add("CoursePackTip");
  }
  void ShowCoursePackTipsDialog() override { Add("CoursePackTipsDialog"); }
  void StartPack() override { Add("StartPack"); }
  void QueryPackageTitle(const std::wstring& title) override { Add("QueryPackageTitle(" + Text(title) + ")"); }
  // This reply and PackOutputPath come from the test's fields; StartPack does not fill them in.
  bool OpenFolderAfterPack() override { return openFolderAfterPack; }
  std::wstring PackOutputPath() override { return packOutput; }
  void LoadFontList(const std::wstring& file) override { Add("LoadFontList(" + Text(file) + ")"); }
  void ShowSchoolChoice(const std::wstring& text, int mode) override {
    Add("SchoolChoice(" + Text(text) + "," + Number(mode) + ")");
  }
  void HideUploadSideWindows() override { Add("HideUploadSideWindows"); }
  void ShowUploadLayout() override { Add("UploadLayout"); }
  void LogoutCurrentUser() override { Add("LogoutCurrentUser"); }
};

}  // namespace orva::test
