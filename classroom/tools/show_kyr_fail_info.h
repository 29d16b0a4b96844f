// The classroom plug-in's wait window: while the teacher's class information
// is still arriving it shows how far it has come, starts the plug-in as soon
// as all of it is there, and gives up after a minute. Shown modally, centred
// on the primary screen, top-most without taking the keyboard. Its clock is
// the program's tick (core/system/tick_source.h). UI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/dui/window_impl_base.h"

// The class information the window waits for; each member left empty takes the user service's.
struct SClassInfoSource {
  std::function<bool()> isReady;
  std::function<std::wstring()> statusText;
  std::function<void()> startPlugIn;
};

class CShowKyrFailInfo : public DuiLib::WindowImplBase {
 public:
  static constexpr UINT kPollTimer = 90101;
  static constexpr UINT kPollPeriodMs = 500;
  static constexpr DWORD kGiveUpAfterMs = 60000;
  static constexpr int kWidth = 450, kHeight = 150;

  static CShowKyrFailInfo* GetInstance();
  // For the windows shown from now on.
  static void SetClassInfoSource(SClassInfoSource source);

  // Returns once the window closed.
  void Show(HWND owner);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CShowKyrFailInfo"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ScreenTool\\ShowKyrFailInfo.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  CShowKyrFailInfo();
  bool OnStatusEvent(void* event);
  void Finish();

  DuiLib::CControlUI* m_pStatus = nullptr;
  int m_screenWidth = 0;
  int m_screenHeight = 0;
  DWORD m_startTick = 0;
};
