// The four floating windows as real hidden pop-ups of the window layer, made
// with the owner, name and styles the frame asks for; installed for the
// object's lifetime. Also the host's document window and its own children.
#pragma once

#include <string>
#include <vector>

#include "app/services/float_windows.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace orva::test {

inline void RegisterPlainClass(const wchar_t* name) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = &DefWindowProc;
  windowClass.lpszClassName = name;
  RegisterClassEx(&windowClass);
}

template <typename Interface>
struct TRecordingFloatWindow : Interface {
  HWND GetHWND() override { return window; }
  HWND Create(HWND ownerWindow, const wchar_t* windowName, DWORD windowStyle, DWORD exStyle) override {
    RegisterPlainClass(L"FloatWindowTest");
    owner = ownerWindow;
    name = windowName;
    style = windowStyle;
    extendedStyle = exStyle;
    window = CreateWindowEx(exStyle, L"FloatWindowTest", windowName, WS_POPUP, 0, 0, 10, 10, ownerWindow, nullptr,
                            nullptr, nullptr);
    return window;
  }
  bool Visible() const { return window != nullptr && ::IsWindowVisible(window); }
  RECT Rect() const {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
  }
  HWND window = nullptr;
  HWND owner = nullptr;
  std::wstring name;
  DWORD style = 0;
  DWORD extendedStyle = 0;
};

struct SRecordingExercisesWindow : TRecordingFloatWindow<IExercisesEditFloatWindow> {
  void LoadMetadata(const std::wstring& first, const std::wstring& second) override {
    metadata.push_back(first + L"|" + second);
  }
  std::vector<std::wstring> metadata;
};

struct SRecordingVRDistributeWindow : TRecordingFloatWindow<IVRDistributeFloatWindow> {
  void ShowPackage(const std::wstring& text) override { package = text; }
  void SetNumber(int value) override { number = value; }
  int GetNumber() override { return number; }
  std::wstring package;
  int number = 0;
};

class CRecordingFloatWindows {
 public:
  CRecordingFloatWindows() { Install(true); }
  ~CRecordingFloatWindows() { Install(false); }

  TRecordingFloatWindow<IFloatWindow> addSlide;
  SRecordingExercisesWindow exercises;
  SRecordingVRDistributeWindow vrDistribute;
  TRecordingFloatWindow<IFloatWindow> modularity;

 private:
  void Install(bool install) {
    AddSlideFloatWindowSlot::Install(install ? &addSlide : nullptr);
    ExercisesEditFloatWindowSlot::Install(install ? &exercises : nullptr);
    VRDistributeFloatWindowSlot::Install(install ? &vrDistribute : nullptr);
    ModularityFloatWindowSlot::Install(install ? &modularity : nullptr);
  }
};

}  // namespace orva::test
