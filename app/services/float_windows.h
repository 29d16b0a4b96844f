// The four small floating windows the frame keeps over the host's window (add
// slide, exercise editing, VR distribution, add-on modules), singletons of
// later subsystems reached through one interface each. The frame creates,
// places, shows and hides them through their window handles; the defaults
// have no window, so nothing floats until a subsystem installs its own.
// UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class IFloatWindow {
 public:
  virtual ~IFloatWindow() = default;
  // Null until Create made it.
  virtual HWND GetHWND() = 0;
  // Made hidden, with that owner, window name and styles; null when it cannot be made.
  virtual HWND Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) = 0;
  // Places itself again over the frame, which has moved or changed size; the
  // windows the frame places itself (the four floating ones) leave it as it is.
  virtual void Place() {}
};

class IExercisesEditFloatWindow : public IFloatWindow {
 public:
  virtual void LoadMetadata(const std::wstring& first, const std::wstring& second) = 0;
};

class IVRDistributeFloatWindow : public IFloatWindow {
 public:
  virtual void ShowPackage(const std::wstring& package) = 0;
  virtual void SetNumber(int number) = 0;
  // The running distribution's number, which the refusal to play names.
  virtual int GetNumber() = 0;
};

namespace float_windows {

template <typename Interface>
struct TNoFloatWindow : Interface {
  HWND GetHWND() override { return nullptr; }
  HWND Create(HWND, const wchar_t*, DWORD, DWORD) override { return nullptr; }
};
struct SNoExercisesEditFloatWindow : TNoFloatWindow<IExercisesEditFloatWindow> {
  void LoadMetadata(const std::wstring&, const std::wstring&) override {}
};
struct SNoVRDistributeFloatWindow : TNoFloatWindow<IVRDistributeFloatWindow> {
  void ShowPackage(const std::wstring&) override {}
  void SetNumber(int) override {}
  int GetNumber() override { return 0; }
};

struct SAddSlideTag;
struct SModularityTag;

}  // namespace float_windows

using AddSlideFloatWindowSlot =
    TServiceSlot<IFloatWindow, float_windows::TNoFloatWindow<IFloatWindow>, float_windows::SAddSlideTag>;
using ExercisesEditFloatWindowSlot =
    TServiceSlot<IExercisesEditFloatWindow, float_windows::SNoExercisesEditFloatWindow>;
using VRDistributeFloatWindowSlot = TServiceSlot<IVRDistributeFloatWindow, float_windows::SNoVRDistributeFloatWindow>;
using ModularityFloatWindowSlot =
    TServiceSlot<IFloatWindow, float_windows::TNoFloatWindow<IFloatWindow>, float_windows::SModularityTag>;
