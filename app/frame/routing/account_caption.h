// CAccountCaption: the logged-in teacher on the caption's head button (the
// display name and the round avatar) with the account pop-up under it, kept
// up to date from the account side's events: a login state (1028), the end
// of a login (1029) and a logout (1030). A login also writes whether the
// teacher is a member, asks a state-6 teacher's library right once, and
// tells the statistics and the phone side who is logged in.
// Subscribed while it lives; UI thread only; owned by the frame, which owns
// the pop-up through it.
#pragma once

#include <memory>
#include <string>

class CMainFrame;
class CUserReLogin;
struct SEventRecord;

class CAccountCaption {
 public:
  explicit CAccountCaption(CMainFrame& frame);
  ~CAccountCaption();
  CAccountCaption(const CAccountCaption&) = delete;
  CAccountCaption& operator=(const CAccountCaption&) = delete;

  bool OnLoginState(SEventRecord* record);
  bool OnLoginDone(SEventRecord* record);
  bool OnLogoutDone(SEventRecord* record);

  // A new pop-up under the head button, in place of one still shown.
  void ShowReLoginPopup();
  // The round avatar made from the picture, or the login icon for an empty path; true.
  bool UpdateHeadAvatar(const std::wstring& picture);
  // The logged-out caption: the login text and the plain head image.
  void ResetHeadCaption();
  // The member's crown on the head button, shown or taken off.
  void ShowMemberBadge(bool member);

  CUserReLogin* Popup() const { return m_popup.get(); }
  // The nickname the pop-up holds, which its editor may have changed; the session's display name without one.
  std::wstring PopupNickName() const;

 private:
  struct SEntry;
  static const SEntry kTable[];

  void AskLibraryRightOnce();
  void SetHeadText(const std::wstring& text);
  void RepaintCaption();
  int PopupHeight() const;

  CMainFrame& m_frame;
  std::unique_ptr<CUserReLogin> m_popup;
};
