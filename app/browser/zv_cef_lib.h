// The program's binding to the embedded-browser library ZvCefLib, which shows
// every web page of the program. One instance for the process, made on first
// use and never destroyed; the library is loaded from bin\Lessoria once and
// kept (even when it fails to initialise, so Init can try again), and each
// export is looked up by name at each call, so a missing export only makes
// that call do nothing (false, or 0 where there is a result).
//
// All operations run on the UI thread. The binding remembers every window it
// was asked to show a page in, so that answers meant for pages reach no other. Pages report to the main window by
// copy-data; when a saved thumbnail is reported (1023) the frame calls
// OnThumbnailSaved, which sets the event ThumbnailSave waits for. On a thread
// that owns windows that wait serves the messages sent to the thread, since
// the report arrives as one of them.
#pragma once

#include <set>
#include <string>

#include "platform/win/dynamic_library.h"
#include "platform/win/kernel_types.h"
#include "platform/win/win_types.h"

class CZvCefLib {
 public:
  static constexpr DWORD kThumbnailWaitMs = 20000;

  static CZvCefLib* GetInstance();

  // True at once when already initialised; else loads the library and calls
  // "ZvCefInit"; false while that fails (the next call tries again).
  bool Init();
  // "ZvCefUnInit", once, at shutdown; the library stays loaded.
  void UnInit();
  bool IsInitialized() const { return m_initialized; }
  // The library's module, for the exports the program calls directly; null until loaded.
  HMODULE Module() const { return m_module; }

  int SizeChange(HWND window);
  // Shows (5) or hides (0) the page shown in the window.
  void ShowWindow(HWND window, int command);
  void ExecuteJS(HWND window, const std::wstring& script);
  void ExecuteJSLoaded(HWND window, const std::wstring& script);
  void ShowByUrl(HWND window, const std::wstring& url);
  // Off-screen pages in three slots, each remembering the window that last got
  // a page: the same window again only changes the address (slot 1 and 3
  // answer false then; slot 2 only when the library cannot change addresses).
  bool ShowByOsrUrl(HWND window, const std::wstring& url);
  bool ShowByOsrUrlInSlot2(HWND window, const std::wstring& url);
  bool ShowByOsrUrlInSlot3(HWND window, const std::wstring& url);
  // An off-screen page without a slot.
  void ShowOsrWindow(HWND window, const std::wstring& url);
  // Whether off-screen slot 1, 2 or 3 holds the window's page now; forgetting a
  // slot makes its next page load anew.
  bool SlotHolds(int slot, HWND window) const;
  void RecordInSlot(int slot, HWND window);
  void ForgetSlot(int slot);
  // Ends the page shown in the window.
  void CloseByWnd(HWND window);
  // Hands the page's script callback its two values.
  void ExecuteJSCallBack(HWND window, const std::wstring& first, const std::wstring& second);
  // True for a live window that the program asked to show a page in: the only
  // windows a page's answer may go to.
  bool HasShownPageIn(HWND window) const;
  // Answers a page's request; always false.
  bool IpcInfo(HWND window, const std::wstring& method, const std::wstring& json);
  // Renders url into imagePath and waits up to 20 s for the library's report;
  // true when it came in time. The event is reset either way.
  bool ThumbnailSave(const std::wstring& url, const std::wstring& imagePath);
  // The frame's copy-data handler, on 1023.
  void OnThumbnailSaved();

 private:
  enum class ESlotRule { ChangeGivesFalse, FalseOnlyWhenChangeMissing };

  CZvCefLib();
  bool Load();
  template <typename Function>
  Function Find(const char* name) const {
    return m_module ? reinterpret_cast<Function>(GetProcAddress(m_module, name)) : nullptr;
  }
  bool ShowInSlot(HWND& slot, HWND window, const std::wstring& url, ESlotRule rule);
  void CallWindowText(const char* name, HWND window, const std::wstring& text);
  bool WaitForThumbnail();

  std::set<HWND> m_pageWindows;
  bool m_initialized = false;
  HMODULE m_module = nullptr;
  HWND m_slots[3] = {nullptr, nullptr, nullptr};
  HANDLE m_thumbnailDone = nullptr;
};
