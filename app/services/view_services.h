// The services of later subsystems that the view calls: the start window it
// shows while no presentation is open, the introduction pages it shows after
// an update, and the login of the saved account it starts at the end of
// start-up. Each has a do-nothing default (no start window, no pages, no
// login) until its subsystem installs the real one. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

// The start window ("UntitledWindow"): a child of the main window laid over the view.
class IUntitledWindow {
 public:
  virtual ~IUntitledWindow() = default;
  // Null until Create made it.
  virtual HWND GetHWND() = 0;
  // A visible child of `parent` that clips its siblings and children; null when it cannot be made.
  virtual HWND Create(HWND parent) = 0;
  virtual void ShowWindow(bool show) = 0;
  // The two content areas, shown whenever the window is shown again.
  virtual void ShowContentAreas() = 0;
  // The third area, shown with the window by the view.
  virtual void ShowThirdArea() = 0;
};

// The feature-introduction window ("GuideWindow") that pages through pictures.
class IIntroductionDialogUI {
 public:
  virtual ~IIntroductionDialogUI() = default;
  virtual HWND GetHWND() = 0;
  virtual HWND Create(HWND owner) = 0;
  // Lays it over `rect` (screen coordinates), gives it the pictures, shows page 0 and the window.
  virtual void ShowPages(const RECT& rect, const std::vector<std::wstring>& pictures) = 0;
};

// The login of the saved account, started when automatic login is on.
class ILoginWindowUI {
 public:
  virtual ~ILoginWindowUI() = default;
  virtual void Login() = 0;
};

namespace view_services {

struct SNoUntitledWindow : IUntitledWindow {
  HWND GetHWND() override { return nullptr; }
  HWND Create(HWND) override { return nullptr; }
  void ShowWindow(bool) override {}
  void ShowContentAreas() override {}
  void ShowThirdArea() override {}
};
struct SNoIntroductionDialogUI : IIntroductionDialogUI {
  HWND GetHWND() override { return nullptr; }
  HWND Create(HWND) override { return nullptr; }
  void ShowPages(const RECT&, const std::vector<std::wstring>&) override {}
};
struct SNoLoginWindowUI : ILoginWindowUI {
  void Login() override {}
};

}  // namespace view_services

using UntitledWindowSlot = TServiceSlot<IUntitledWindow, view_services::SNoUntitledWindow>;
using IntroductionDialogSlot = TServiceSlot<IIntroductionDialogUI, view_services::SNoIntroductionDialogUI>;
using LoginWindowSlot = TServiceSlot<ILoginWindowUI, view_services::SNoLoginWindowUI>;
