// The classroom timer over the show: a top-most window with a small box and a
// big one (one visible at a time, every change written to both), counting up
// like a stopwatch or down from a set length to a five-second beep sequence
// and an alarm. Its run and alarm ticks are timers of its window (10002 and
// 10003, once a second) read against the program's tick; a test puts its own
// tick, window timers and media control strings in their place.
//
// One instance, made on first use under a lock and never deleted; its window
// is made when shown and destroyed when closed, any number of times. The sound
// device is opened once a run, at the first beep, and closed after the alarm,
// at close and at Hide. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/services/show_services.h"
#include "platform/dui/window_impl_base.h"

// The window timers the timer runs on; the program's are the window's own.
class IWindowTimers {
 public:
  virtual ~IWindowTimers() = default;
  virtual void Set(HWND window, UINT id, UINT elapse) = 0;
  virtual void Kill(HWND window, UINT id) = 0;
};

struct STimerDeps {
  IWindowTimers* timers = nullptr;
  std::function<void(const std::wstring& command)> sendMci;
};

class CTimerUI : public DuiLib::WindowImplBase, public ITimerUI {
 public:
  static constexpr UINT kRunTick = 10002;
  static constexpr UINT kAlarmTick = 10003;
  static constexpr int kSmallWidth = 356, kSmallHeight = 256, kBigWidth = 708, kBigHeight = 438;

  static CTimerUI* GetInstance();
  // For the windows shown from now on.
  static void SetDependencies(STimerDeps deps);
  // 1 when made or shown, -1 when it was showing already (raised), 0 without instance.
  int Show();
  void Hide() override;

  // The four countdown digits (tens of minutes, minutes, tens of seconds, seconds).
  const int* CountdownDigits() const { return m_state.down; }
  int64_t SetLength() const { return m_state.setLength; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"TimerBox"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ScreenTool\\Timer.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  struct STimerState {
    int down[4] = {0, 0, 0, 0};
    int up[4] = {0, 0, 0, 0};
    int wraps = 0;
    int64_t startTick = 0;
    int64_t lastTick = 0;
    int64_t countdownLength = 0;
    int64_t accumulated = 0;
    int64_t timeLeft = 0;
    int64_t alarmStart = 0;
    int64_t alarmNow = 0;
    int64_t alarmLength = 0;
    int64_t setLength = 0;
  };
  // A control of the small box and its twin in the big one.
  struct STwin {
    DuiLib::CControlUI* small = nullptr;
    DuiLib::CControlUI* big = nullptr;
  };

  CTimerUI() = default;
  STwin Twin(const wchar_t* small, const wchar_t* big) const;
  void ShowBoth(const STwin& twin, bool visible);
  void TextBoth(const STwin& twin, const std::wstring& text);
  bool SmallVisible() const;
  bool Selected(DuiLib::CControlUI* option) const;
  static int64_t Now();
  void SetToolState(int state);
  void ResetTimerState();
  void KillTicks();
  void CloseSound();

  void OnModeSelected(DuiLib::CControlUI* option);
  void ShowDigits(int d0, int d1, int d2, int d3);
  void ShowCountdownDigits();
  void OnBegin();
  void StartRun();
  void OnSuspend();
  void OnStop();
  void Tick();
  void ShowRemaining(int64_t time, bool fromTick);
  void AlarmTick();
  void OnFinish(bool accept);
  void ShowPresetDigits();
  void SetDigitText(int digit);
  void StepDigit(const std::wstring& name);
  void OnSettingFocus(DuiLib::CControlUI* sender, const std::wstring& type);
  LRESULT OnKeyUp(WPARAM key, BOOL& handled);
  LRESULT OnButtonDown(LPARAM lParam, BOOL& handled);
  void Resize(bool big);
  int DigitOfLabel(DuiLib::CControlUI* control, bool* big) const;
  int DigitOfEdit(DuiLib::CControlUI* control, bool* big) const;

  STimerDeps m_deps;
  STimerState m_state;
  bool m_bound = false;
  bool m_soundOpen = false;
};

// The program's timer behind the frame's TimerUISlot.
void InstallTimerUI();
