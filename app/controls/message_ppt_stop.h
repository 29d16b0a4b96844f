// The box put over the slide show when the presentation was stopped from
// outside: it covers the show's whole monitor, does not block its caller, and
// tells the main window the teacher's answer (UI command 2027 with 212:
// lParam 0 for the first button, 1 for anything else, its close and Escape
// too). It is owned by the show's window, so that the window manager keeps it
// over the show; by the main window when no show is left. UI thread only.
#pragma once

#include "app/controls/message_box.h"

inline constexpr UINT kUiCommandMessage = 2027;
inline constexpr WPARAM kPresentationStoppedAnswer = 212;

class CMessagePPTStop : public CMessageBoxWindow {
 public:
  static CMessagePPTStop* GetInstance();
  void Show();
  SIZE MonitorSize() const { return m_monitorSize; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"MessagePPTStop"; }
  DuiLib::CDuiString GetSkinFile() override { return L"MessageBox\\MessagePPTStop.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;
  void InitWindow() override;
  void Dismiss() override;

 private:
  CMessagePPTStop() = default;
  void PostAnswer(LPARAM answer);

  SIZE m_monitorSize{};
};
