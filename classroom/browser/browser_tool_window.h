// The base of the classroom's three browser windows over the slide show: a
// full-monitor pop-up of the toolkit whose plain child windows ("hosts") the
// browser library draws pages into. Each window is one long-lived object; its
// window is made over the show's monitor when needed (CreateOnMonitor) and
// destroyed by Close, any number of times.
//
// A host hands its page's events (copy-data 8 and 10) to the frame's page-event
// router with the tag "subjecttool", but only from windows of this process and
// below 1 MiB; it swallows Alt+F4 so a page cannot be closed by the keyboard.
// UI thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/dui/window_impl_base.h"

class CBrowserToolWindow : public DuiLib::WindowImplBase {
 public:
  static constexpr size_t kMaxPageEventBytes = 0x100000;
  // The page of the word card's host asks to come to the top.
  static constexpr ULONG_PTR kRaiseRequest = 30001;

  // Registers the hosts' window class; a second registration fails harmlessly.
  void RegisterHostClass(HINSTANCE instance);
  // Makes the window over the nearest monitor of the running show when it has none,
  // sizes the hosts to that monitor and puts the window at the top.
  void CreateOnMonitor();
  // Repaints the window when it exists. The window belongs to the show over which it was made: once no show
  // runs, it goes with it.
  void Refresh();
  virtual void Close() = 0;

  bool HasWindow() const;
  HWND GetHostWindow() const { return m_host; }
  const std::wstring& GetOptionText() const { return m_option; }
  SIZE GetMonitorSize() const { return m_monitor; }

 protected:
  CBrowserToolWindow(const wchar_t* windowClass, const wchar_t* skinFile, const wchar_t* hostClass);

  const wchar_t* GetWindowClassName() const override { return m_windowClass.c_str(); }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return m_skinFile.c_str(); }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;

  // The hosts the window made, the tool host first.
  virtual std::vector<HWND> Hosts() const { return {m_host}; }
  virtual void MakeHosts();
  // What CreateOnMonitor does beyond making and raising the window.
  virtual bool ReplacesExistingWindow() const { return false; }
  virtual bool StaysHiddenWhenMade() const { return false; }
  // The word card's host answers its page's raise request.
  virtual bool AnswersRaiseRequest() const { return false; }

  HWND MakeHost();
  void PlaceOverShowMonitor();
  // Runs the tool's script in the host, loading the local tool page into the
  // browser's off-screen `slot` first when the slot does not hold it yet.
  void RunToolIn(HWND host, int slot, bool toolFlag, const std::wstring& toolUrl, const std::wstring& option);
  // Ends the page in the host, destroys it and forgets it.
  static void DestroyHost(HWND& host);
  static void RaiseWithoutActivation(HWND window);

  HWND m_host = nullptr;
  std::wstring m_option;

 private:
  static LRESULT HostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::wstring m_windowClass;
  std::wstring m_skinFile;
  std::wstring m_hostClass;
  HINSTANCE m_instance = nullptr;
  SIZE m_monitor{0, 0};
};
