// The account pop-up under the head button of the main frame's caption while
// a teacher is logged in: photo, nickname (edited in place and saved to the
// user centre), the current class chosen from a drop-down list, and the
// buttons that change school, password or user, or log out. It closes itself
// at the first one-second tick that finds the pointer outside it, unless the
// class list is open. A reply to a nickname change that arrives after the
// pop-up has gone is dropped: the destructor withdraws its listener. The
// frame is told of a saved nickname by message 10032 without a pointer, and
// reads the nickname from the session. UI thread only.
#pragma once

#include <string>

#include "account/profile/user_dept_list_dlg.h"
#include "platform/dui/window_impl_base.h"

class CDownloadResult;
namespace DuiLib {
class CEditUI;
class CHorizontalLayoutUI;
class CLabelUI;
}  // namespace DuiLib

inline constexpr UINT kAutoCloseTimer = 90001;
inline constexpr UINT kAutoCloseIntervalMs = 1000;
inline constexpr UINT kNickNameSavedMessage = 10032;
inline constexpr int kChangeUserEvent = 1029;
inline constexpr int kLogoutEvent = 1030;

class CUserReLogin : public DuiLib::WindowImplBase {
 public:
  // The instance the frame uses for a logout a phone asked for; its window is never made.
  static CUserReLogin* GetInstance();
  ~CUserReLogin() override;

  void FillUserInfo(HWND parent, const std::wstring& avatarPath, const std::wstring& nickName, int loginSource, int x,
                    int y);
  void SetAvatarImage(const std::wstring& path);
  void ShowWithAutoClose();
  bool OnAutoCloseTimer(void* event);
  bool OnUserNameNotify(void* notify);
  void CommitNickName();
  bool OnNickNameSaved(void* reply);
  void ToggleClassList();
  bool OnClassChosen(const std::wstring& text);
  void OnClassListFocusLost();

  bool IsClassListOpen() const { return m_classListOpen; }
  bool ClassPicked() const { return m_classPicked; }
  void ClearClassPicked() { m_classPicked = false; }
  const std::wstring& CommittedNickName() const { return m_committedNickName; }
  UserDeptListDlg& ClassList() { return m_classList; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"UserReLogin"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"UserRelogin\\UserReLogin.xml"; }
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  template <class T>
  T& Find(const wchar_t* name, const wchar_t* interfaceName);
  void BindControls();
  void SetNickNameText(const std::wstring& nickName);
  void CheckClassList();
  void CreateClassList();
  void ShowLabelRow(bool label);
  void SetArrow(const wchar_t* image);
  void HideClassList();
  void CloseIfShown();
  void Logout(DuiLib::TNotifyUI&);
  void ChangeSchool(DuiLib::TNotifyUI&);
  void ChangeUser(DuiLib::TNotifyUI&);
  void ModifyPassword(DuiLib::TNotifyUI&);
  void ToggleFromButton(DuiLib::TNotifyUI&) { ToggleClassList(); }
  void ArrowHot(DuiLib::TNotifyUI&);
  void ArrowNormal(DuiLib::TNotifyUI&);

  HWND m_parent = nullptr;
  POINT m_anchor{};
  DuiLib::CLabelUI* m_title = nullptr;
  DuiLib::CLabelUI* m_type = nullptr;
  DuiLib::CControlUI* m_photo = nullptr;
  DuiLib::CHorizontalLayoutUI* m_labelRow = nullptr;
  DuiLib::CHorizontalLayoutUI* m_editRow = nullptr;
  DuiLib::CControlUI* m_classButton = nullptr;
  DuiLib::CControlUI* m_classArrow = nullptr;
  DuiLib::CEditUI* m_nickEdit = nullptr;
  UserDeptListDlg m_classList;
  bool m_classListOpen = false;
  std::wstring m_chosenClassText;
  int m_classCount = 0;
  bool m_classPicked = false;
  std::wstring m_committedNickName;
};

// Ends the session and resets the panels; touches no window of the pop-up.
void LogoutCurrentUser();
