// The windows that show a course pack to the teacher: the packing overlay over
// the main window (ending in its result, with an upload button when the
// teacher must sign in first), the upload and unpacking bars, the failure
// window that lists the files that could not be packed, and the hint under
// the frame's caption that proposes packing. Each lives until the process
// ends and makes its window afresh for every state it shows; the teacher's
// clicks go back to the package that showed it. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/explorer_neighbours.h"
#include "core/events/event_delegate.h"
#include "platform/dui/window_impl_base.h"

class CPPTPackage;
namespace DuiLib {
class CLabelUI;
}

// A pack window made from its skin, owned by the main window, remade for each state it shows.
class CCoursePackWindow : public DuiLib::WindowImplBase {
 public:
  CCoursePackWindow(const wchar_t* className, const wchar_t* skinFile) : m_className(className), m_skinFile(skinFile) {}
  void CloseWindow();
  bool IsShown() const;
  // The "progress" bar's maximum and value.
  void SetProgress(int maximum, int value);

 protected:
  const wchar_t* GetWindowClassName() const override { return m_className; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return m_skinFile; }
  LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  // Destroys the window it has and makes it again, hidden.
  bool Remake();
  // 614 x 142 centred over the main window, shown.
  void ShowAsBar();
  void SetVisibleOf(const wchar_t* name, bool visible);
  void SetTextOf(const wchar_t* name, const std::wstring& text);
  void SetColouredText(const wchar_t* name, const std::wstring& text, DWORD colour);
  void SetImageOf(const wchar_t* name, const wchar_t* image);
  static bool IsClick(const DuiLib::TNotifyUI& msg, std::initializer_list<const wchar_t*> names);

 private:
  const wchar_t* m_className;
  const wchar_t* m_skinFile;
};

inline constexpr DWORD kPackSuccessColour = 0xFF84BD4D;
inline constexpr DWORD kPackFailureColour = 0xFFC51416;
inline constexpr DWORD kPackUploadedColour = 0xFF0FB1B6;
inline constexpr const wchar_t* kPackFailImage = L"CoursePack\\ImgFail.png";

// The packing overlay. It also keeps the explorer's pending-action word and the
// cancelled flag, by which a sign-in opened from its upload button continues the
// upload once, and no other sign-in does.
class CoursePackingDlg : public CCoursePackWindow, public ICoursePackingState {
 public:
  static CoursePackingDlg* GetInstance();
  CoursePackingDlg();
  ~CoursePackingDlg() override;

  // The packing state over the main window; its cancel and continue go to `package`.
  void ShowPacking(CPPTPackage* package);
  // The result state; a failure in red without the upload button.
  void SetResult(const std::wstring& text, bool failed);

  bool Exists() override { return true; }
  int StateCode() override { return m_pendingAction; }
  void SetStateCode(int code) override { m_pendingAction = code; }
  void SetExplorerShown(bool shown) override { m_cancelled = shown; }
  bool Cancelled() const { return m_cancelled; }

 protected:
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  bool OnLogin(SEventRecord* event);
  bool OnLogout(SEventRecord* event);
  void Cover();

  CPPTPackage* m_package = nullptr;
  bool m_cancelled = false;
  int m_pendingAction = 0;
};

class CoursePackUploadDlg : public CCoursePackWindow {
 public:
  static CoursePackUploadDlg* GetInstance();
  CoursePackUploadDlg() : CCoursePackWindow(L"CoursePackUploadUI", L"CoursePack\\CoursePackUpload\\CoursePackUpload.xml") {}
  void ShowUploading(CPPTPackage* package);
  void ShowSucceeded();
  void ShowFailed(const std::wstring& text);

 protected:
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  CPPTPackage* m_package = nullptr;
};

class CourseUnpackingDlg : public CCoursePackWindow {
 public:
  static CourseUnpackingDlg* GetInstance();
  CourseUnpackingDlg() : CCoursePackWindow(L"CourseUnpackingUI", L"CoursePack\\CourseUnpacking\\CourseUnpacking.xml") {}
  void ShowUnpacking();
  void ShowFailed(const std::wstring& text);

 protected:
  void Notify(DuiLib::TNotifyUI& msg) override;
};

// The failure window: the files that could not be packed, or one message; retry or give up.
class CoursePackWrongTipsDlg : public CCoursePackWindow {
 public:
  // The window of the last failure; null before the first.
  static CoursePackWrongTipsDlg* Current();
  // A new window in place of the last, over the main window; null when it cannot be made.
  static CoursePackWrongTipsDlg* Recreate();
  CoursePackWrongTipsDlg()
      : CCoursePackWindow(L"CoursePackWrongTipsUI", L"CoursePack\\CoursePackWrongTips\\UploadFailed.xml") {}

  void SetContent(const std::wstring& title, const std::vector<std::wstring>& paths);
  void SetMessage(const std::wstring& title, const std::wstring& message);
  // Where the list's file icons go: "PACKPIC" under the program folder.
  static std::wstring IconFolder();

 protected:
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void AddRow(const std::wstring& path);
  std::vector<std::wstring> m_paths;
};

// The hint under the frame's pack caption button.
class CCoursePackTipsDlg : public CCoursePackWindow {
 public:
  static CCoursePackTipsDlg* GetInstance();
  CCoursePackTipsDlg() : CCoursePackWindow(L"CoursePackTips", L"CoursePack\\CoursePack.xml") {}
  // Makes the window when it has none and shows it at `placed`; false when it was shown already.
  bool ShowAt(HWND owner, const RECT& placed);

 protected:
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
};
