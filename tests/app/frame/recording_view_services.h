// Recording stand-ins for what the view reaches above it: a start window that
// is a real child window of the frame, an introduction window that notes the
// pages it was given, a login that counts its starts, and a main frame that
// notes what start-up asked it to open. Installed for the object's lifetime.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/frame/main_frame.h"
#include "app/frame/pavlet_view.h"
#include "app/services/view_services.h"
#include "platform/win/cursor.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace orva::test {

class CRecordingViewServices {
 public:
  struct SUntitledWindow : IUntitledWindow {
    HWND GetHWND() override { return window; }
    HWND Create(HWND parent) override {
      WNDCLASSEX windowClass;
      windowClass.lpfnWndProc = &DefWindowProc;
      windowClass.lpszClassName = L"UntitledWindowTest";
      RegisterClassEx(&windowClass);
      window = CreateWindowEx(0, L"UntitledWindowTest", L"UntitledWindow", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                              nullptr, nullptr, nullptr);
      return window;
    }
    void ShowWindow(bool show) override { ::ShowWindow(window, show ? SW_SHOW : SW_HIDE); }
    void ShowContentAreas() override { ++contentAreaShows; }
    void ShowThirdArea() override { ++thirdAreaShows; }
    HWND window = nullptr;
    int contentAreaShows = 0;
    int thirdAreaShows = 0;
  };
  struct SIntroduction : IIntroductionDialogUI {
    HWND GetHWND() override { return owner; }
    HWND Create(HWND ownerWindow) override { return owner = ownerWindow; }
    void ShowPages(const RECT& area, const std::vector<std::wstring>& pictures) override {
      rect = area;
      shown.push_back(pictures);
    }
    HWND owner = nullptr;
    RECT rect{};
    std::vector<std::vector<std::wstring>> shown;
  };
  struct SLogin : ILoginWindowUI {
    void Login() override { ++logins; }
    int logins = 0;
  };

  CRecordingViewServices() { Install(true); }
  ~CRecordingViewServices() { Install(false); }

  SUntitledWindow untitled;
  SIntroduction introduction;
  SLogin login;

 private:
  void Install(bool install) {
    UntitledWindowSlot::Install(install ? &untitled : nullptr);
    IntroductionDialogSlot::Install(install ? &introduction : nullptr);
    LoginWindowSlot::Install(install ? &login : nullptr);
  }
};

// The main frame with the opening routines noted instead of run, and the
// messages the view posts to it counted.
class CDocumentRecordingFrame : public CMainFrame {
  DECLARE_DYNCREATE(CDocumentRecordingFrame)

 public:
  void OpenDoc(const std::wstring& path, int embed) override {
    opened.emplace_back(path, embed);
    cursorWhileOpening = ::GetCursor();
  }
  void NewPresentation() override {
    ++newPresentations;
    cursorWhileOpening = ::GetCursor();
  }

  std::vector<std::pair<std::wstring, int>> opened;
  int newPresentations = 0;
  int officeModuleChecks = 0;
  HCURSOR cursorWhileOpening = nullptr;

 protected:
  LRESULT OnCheckOfficeModule(WPARAM, LPARAM) {
    ++officeModuleChecks;
    return 1;
  }
  DECLARE_MESSAGE_MAP()
};

}  // namespace orva::test
