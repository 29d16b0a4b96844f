#include "app/frame/attach_float_windows.h"

#include <set>

#include "app/controls/float_shadow_window_ui.h"
#include "app/controls/toast.h"
#include "app/frame/main_frame.h"
#include "app/frame/pavlet_view.h"
#include "app/services/float_windows.h"
#include "app/services/frame_services.h"
#include "app/settings/app_settings.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

// The guide task of the bar, named by its window class.
constexpr wchar_t kAddSlideTask[] = L"AddSlide";
constexpr int kAddSlideGuideStep = 7;
// The novice guide's bubble, by its window class.
constexpr wchar_t kNoviceGuideBubbleClass[] = L"CNoviceGuideUI";

bool IsVisible(IFloatWindow& window) { return window.GetHWND() != nullptr && ::IsWindowVisible(window.GetHWND()); }

std::set<HWND>& WindowsPutAway() {
  static std::set<HWND> windows;  // UI thread only
  return windows;
}

// Visible, or hidden only because the frame was minimised (it stays remembered until it shows again).
bool WantsPlacing(IFloatWindow& window) {
  return IsVisible(window) || (window.GetHWND() != nullptr && WindowsPutAway().count(window.GetHWND()) != 0);
}

// 1 when it hid a visible window.
int HideIfVisible(IFloatWindow& window) {
  if (window.GetHWND() != nullptr) ForgetPutAway(window.GetHWND());  // hidden on purpose: not to come back
  if (!IsVisible(window)) return 0;
  ::ShowWindow(window.GetHWND(), SW_HIDE);
  return 1;
}

bool SlideShowRunning() {
  const HWND show = g_hSlideShowWnd.load();
  return show != nullptr && ::IsWindow(show);
}

void PostPlace(CMainFrame* frame, unsigned message) { frame->PostMessage(message, 0, 0); }

void RefreshWhenVisible(CMainFrame* frame, IFloatWindow& window, unsigned message) {
  if (WantsPlacing(window)) PostPlace(frame, message);
}

}  // namespace

void RequestAddSlideWindow(CMainFrame* frame) {
  if (AddSlideFloatWindowSlot::Get().GetHWND() != nullptr) PostPlace(frame, kPlaceAddSlideWindowMessage);
}

void RefreshAddSlideWindow(CMainFrame* frame) {
  NoviceGuideSlot::Get().StartTask(kAddSlideTask, kAddSlideGuideStep);
  auto* view = dynamic_cast<CPavletView*>(frame->GetActiveView());
  if (WantsPlacing(AddSlideFloatWindowSlot::Get()) || (view && view->IsStartWindowShown())) {
    PostPlace(frame, kPlaceAddSlideWindowMessage);
  }
}

void HideAddSlideWindow() { HideIfVisible(AddSlideFloatWindowSlot::Get()); }

int ShowExercisesEditWindow(CMainFrame* frame, const std::wstring& first, const std::wstring& second) {
  if (SlideShowRunning()) return 0;
  PostPlace(frame, kPlaceExercisesWindowMessage);
  IExercisesEditFloatWindow& window = ExercisesEditFloatWindowSlot::Get();
  if (window.GetHWND() != nullptr && !first.empty()) window.LoadMetadata(first, second);
  return 0;
}

void RefreshExercisesEditWindow(CMainFrame* frame) {
  RefreshWhenVisible(frame, ExercisesEditFloatWindowSlot::Get(), kPlaceExercisesWindowMessage);
}

int HideExercisesEditWindow() { return HideIfVisible(ExercisesEditFloatWindowSlot::Get()); }

void ShowClassroomPlayWindows(const std::wstring& package, CMainFrame* frame, int number) {
  if (!GetAppSettings()->IsModuleVisible(L"Module_ZV_KYRPlay") || SlideShowRunning()) return;
  PostPlace(frame, kPlaceVRDistributeWindowMessage);
  IVRDistributeFloatWindow& window = VRDistributeFloatWindowSlot::Get();
  if (!package.empty()) window.ShowPackage(package);
  if (number > 0) window.SetNumber(number);
}

void RefreshVRDistributeWindow(CMainFrame* frame) {
  RefreshWhenVisible(frame, VRDistributeFloatWindowSlot::Get(), kPlaceVRDistributeWindowMessage);
}

int HideVRDistributeWindow() { return HideIfVisible(VRDistributeFloatWindowSlot::Get()); }

void RefreshModularityWindow(CMainFrame* frame) {
  RefreshWhenVisible(frame, ModularityFloatWindowSlot::Get(), kPlaceModularityWindowMessage);
}

void RefreshFloatWindows(CMainFrame* frame) {
  RefreshAddSlideWindow(frame);
  RefreshExercisesEditWindow(frame);
  RefreshVRDistributeWindow(frame);
  RefreshModularityWindow(frame);
}

void PutAwayWhileMinimised(HWND window) { WindowsPutAway().insert(window); }
void ForgetPutAway(HWND window) { WindowsPutAway().erase(window); }

int SetActiveViewFlag(CMainFrame* frame, bool flag) {
  auto* view = dynamic_cast<CPavletView*>(frame->GetActiveView());
  if (view == nullptr) return 0;
  view->ShowViewHost(flag);
  PostPlace(frame, kPlaceAddSlideWindowMessage);
  return 1;
}

int IsMainFramePopupActive() {
  const HWND main = CMainFrame::MainWindow();
  if (main == nullptr) return 0;
  const HWND popup = ::GetLastActivePopup(main);
  if (popup == nullptr) return 0;
  CToast* toast = CToast::Existing();
  // The panel's shadow strip never takes activation, so it only stands in front, never for another window; nor
  // does a novice guide's bubble beside a caption button.
  CFloatShadowWindowUI* strip = CFloatShadowWindowUI::GetInstance();
  const HWND ours[] = {main,
                       strip ? strip->GetHWND() : nullptr,
                       ::FindWindow(kNoviceGuideBubbleClass, nullptr),
                       AddSlideFloatWindowSlot::Get().GetHWND(),
                       ExercisesEditFloatWindowSlot::Get().GetHWND(),
                       VRDistributeFloatWindowSlot::Get().GetHWND(),
                       ModularityFloatWindowSlot::Get().GetHWND(),
                       toast ? toast->GetHWND() : nullptr};
  for (HWND window : ours) {
    if (window == popup) return 1;
  }
  return 0;
}
