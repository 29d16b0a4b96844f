// The live classroom's dialog: the teacher types a room number of at least
// five digits and creates that room or joins it, sees the current room and
// whether the audio program has set it up, and leaves it. The audio program
// (CSonmeshHelper) holds the live classroom's state; the dialog only reads it,
// and relabels itself each time the frame announces a new report (1053). A new
// dialog is made for each opening and lives as long as its modal run. UI
// thread only.
#pragma once

#include <optional>
#include <string>

#include "app/settings/setting_keys.h"
#include "core/events/event_delegate.h"
#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CEditUI;
class CLabelUI;
class CVerticalLayoutUI;
}  // namespace DuiLib

namespace setting {
// The relay the audio program meets its room on; the live service's own host in a real installation.
inline constexpr SSettingKey kLiveRelayHost{L"Live", L"RelayHost", L"live.orvashow.example"};
}  // namespace setting

inline constexpr int kLiveRelayPort = 11080;
inline constexpr int kRoomNumberNotDigitsText = 15206;
inline constexpr int kRoomNumberTooShortText = 15205;

// Trims the blanks (spaces only) around `room` and answers 0 for a room
// number that may be used, else the text id of the toast that refuses it.
int CheckRoomNumber(std::wstring& room);
// The current-room label for a client type and connection state; none when
// no room is being set up or running, and the label keeps its text.
std::optional<std::wstring> LiveRoomLabel(int clientType, int connState, const std::wstring& room);

class CLiveDlgUI : public DuiLib::WindowImplBase {
 public:
  static constexpr UINT kResultStarted = 1;
  static constexpr UINT kResultClosed = 2;

  CLiveDlgUI();
  ~CLiveDlgUI() override;

  // Makes a dialog owned by `owner`, runs it modally and destroys it.
  static UINT Open(HWND owner);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"LiveDlgUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Live\\LiveDlg.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;

 private:
  bool OnLiveStateEvent(SEventRecord* record);
  void UpdateState();
  void OnCreateClicked();
  void OnJoinClicked();
  void OnDisconnectClicked();
  // Takes the edit's room number, toasting a refusal; false when refused.
  bool TakeRoomNumber();
  // Ends a running live classroom instead of starting one: true when it did.
  bool EndRunningRoom();

  std::wstring m_room;
  DuiLib::CEditUI* m_pEditRename = nullptr;
  DuiLib::CLabelUI* m_pCurRoomNumber = nullptr;
  DuiLib::CVerticalLayoutUI* m_pCreateLayout = nullptr;
  DuiLib::CVerticalLayoutUI* m_pDisConnectLayout = nullptr;
};
