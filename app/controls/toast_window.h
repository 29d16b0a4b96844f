// A short message that fades in over its owner window, stays for its time
// and fades out; texts pushed meanwhile wait in a queue and follow one by one,
// each fading in from transparent. Two kinds share this: the toast over the
// main window (CToast) and the toast over another window (CScreenToast),
// which differ only in their figures (SToastFigures).
//
// The window, its 10 ms timer (10001) and every step run on the UI thread;
// the queue is guarded by a lock. The steps read orva::CurrentTick, so tests
// drive a toast tick by tick through OnTimer.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>

#include "platform/dui/window_impl_base.h"

inline constexpr UINT_PTR kToastTimerId = 10001;

struct SToastFigures {
  int fullAlpha;        // the opacity at which fading in ends
  DWORD fadeInMs;       // added to a following text's time, as long as its fade-in lasts
  bool remembersText;   // compares pushes with the text it remembers, else with the label's text
};

class CToastWindow : public DuiLib::WindowImplBase {
 public:
  struct SItem {
    std::wstring text;
    DWORD durationMs;
  };

  explicit CToastWindow(const SToastFigures& figures) : m_figures(figures) {}
  ~CToastWindow() override;

  // True while toasts are enabled (whether or not the text was queued).
  bool PushToastMsg(const std::wstring& text, bool atFront, DWORD durationMs);
  void SetToastMsg(const std::wstring& text);
  void HideToast();
  // The timer's step; other timer ids are ignored.
  void OnTimer(UINT_PTR id);

  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }
  int State() const { return m_state; }
  int Alpha() const { return m_alpha; }
  std::wstring ShownText();
  std::deque<SItem> QueuedItems();

 protected:
  const wchar_t* GetWindowClassName() const override = 0;
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Toast\\Toast.xml"; }
  LRESULT ResponseDefaultKeyEvent(WPARAM) override { return 0; }
  DuiLib::CControlUI* Content();
  // A text pushed before the window existed starts showing once it does.
  void ResumeWaitingText();
  void CenterIn(const RECT& area, int width, int height);
  // The window the toast is centred over, asked again before each placing.
  virtual HWND Owner() { return m_owner; }

  HWND m_owner = nullptr;
  RECT m_ownerRect{};

 private:
  void StartShowing();
  void Step(DWORD now);
  void EndFadeOut();
  bool SameAsNeighbour(const std::wstring& text, bool atFront);

  const SToastFigures m_figures;
  int m_state = 0;
  int m_previousState = 0;
  int m_alpha = 0;
  DWORD m_deadline = 0;
  std::atomic<bool> m_enabled = true;  // read by other threads' pushes
  std::recursive_mutex m_lock;
  std::deque<SItem> m_queue;
  std::wstring m_currentText;
};
