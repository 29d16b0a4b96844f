// The two toasts: CToast over the main window (one per process, its window
// made while the side panel is built) and CScreenToast over a window the
// caller names (one at a time, living as long as that window). ShowToast may
// be called from any thread: a push from another thread is handed to the
// toast's own thread as a posted message.
#pragma once

#include "app/controls/toast_window.h"

class CToast : public CToastWindow {
 public:
  static CToast* GetInstance();
  // The instance, or null when none was made (or its window has gone).
  static CToast* Existing();
  void CreateToastWindow();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"Toast"; }
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void OnFinalMessage(HWND) override;
  // The window is made while the side panel is built, before the frame is the application's main window.
  HWND Owner() override;

 private:
  CToast();
  ~CToast() override;
};

class CScreenToast : public CToastWindow {
 public:
  // The toast of a live target (even when another target is asked for); a
  // toast whose target has gone is deleted and a new one made for `target`.
  static CScreenToast* GetInstance(HWND target);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ScreenToast"; }
  void OnFinalMessage(HWND) override;

 private:
  explicit CScreenToast(HWND target);
  ~CScreenToast() override;
};

void ShowToast(const wchar_t* text, bool atFront, DWORD durationMs);
void ShowScreenToast(const wchar_t* text, bool atFront, DWORD durationMs, HWND target);
void EnableToast(bool enabled);
