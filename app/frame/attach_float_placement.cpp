// Placing the four floating windows (1925 to 1928): each is made on first use
// with its owner, then moved to its place over the host's window and shown
// without being activated, or hidden while the frame is minimised or the
// start window covers the view. The windows differ only in the table below.
#include "app/frame/attach_float_windows.h"
#include "app/frame/host_mode.h"
#include "app/frame/main_frame.h"
#include "app/frame/pavlet_view.h"
#include "app/services/float_windows.h"
#include "app/services/frame_services.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

constexpr DWORD kFloatStyle = WS_POPUP | WS_CHILD;
constexpr int kAddSlideGuideStep = 7;
constexpr wchar_t kAddSlideTask[] = L"AddSlide";  // the bar's guide task, named by its window class
constexpr int kOfficeSuiteBottomRaise = 55;
constexpr int kPresentationAppBottomRaise = 26;
constexpr int kMdiBottomTolerance = 50;

struct SFrameGeometry {
  RECT frame;
  int paneWidth;
  bool maximised;
};

struct SFloatWindowKind {
  IFloatWindow& (*window)();
  const wchar_t* name;
  bool ownedByHost;  // else by the frame
  SIZE size;
  POINT (*place)(HWND frame, const SFrameGeometry& geometry);
  const wchar_t* raised[2];  // windows brought forward over it when visible
};

// Left of the host's slide area (its MDI client), where the host shows one.
RECT AddSlidePlacementRect(HWND frame, const SFrameGeometry& geometry) {
  RECT rect = geometry.frame;
  rect.bottom -= HostMode() == 0 ? kPresentationAppBottomRaise : kOfficeSuiteBottomRaise;
  if (HostMode() != 0) return rect;
  HWND hostFrame = nullptr;
  for (const wchar_t* frameClass : {L"PPTFrameClass", L"PP12FrameClass", L"PP11FrameClass"}) {
    if ((hostFrame = ::FindWindowEx(frame, nullptr, frameClass, nullptr)) != nullptr) break;
  }
  const HWND mdi = hostFrame ? ::FindWindowEx(hostFrame, nullptr, L"MDIClient", nullptr) : nullptr;
  if (mdi == nullptr) return rect;
  RECT slides{};
  ::GetWindowRect(mdi, &slides);
  rect.left = slides.left;
  if (rect.bottom > 0 && slides.bottom > 0 && std::abs(rect.bottom - slides.bottom) < kMdiBottomTolerance) {
    rect.bottom = slides.bottom;
  }
  return rect;
}

POINT AddSlidePlace(HWND frame, const SFrameGeometry& geometry) {
  const RECT rect = AddSlidePlacementRect(frame, geometry);
  return POINT{rect.left + 20, rect.bottom - 70};
}

POINT ExercisesPlace(HWND, const SFrameGeometry& g) {
  return POINT{g.frame.right - g.paneWidth - 54 - (g.maximised ? 3 : 0), g.frame.top + 208 - (g.maximised ? 0 : 3)};
}

POINT ModularityPlace(HWND, const SFrameGeometry& g) {
  return POINT{g.frame.right - g.paneWidth - 70, g.frame.bottom - 50};
}

IFloatWindow& AddSlideWindow() { return AddSlideFloatWindowSlot::Get(); }
IFloatWindow& ExercisesWindow() { return ExercisesEditFloatWindowSlot::Get(); }
IFloatWindow& VRDistributeWindow() { return VRDistributeFloatWindowSlot::Get(); }
IFloatWindow& ModularityWindow() { return ModularityFloatWindowSlot::Get(); }

const SFloatWindowKind kAddSlide{&AddSlideWindow, L"AddSlideWindow", false, {162, 52}, &AddSlidePlace,
                                 {L"GuideDialog", nullptr}};
const SFloatWindowKind kExercises{&ExercisesWindow, L"ExercisesEditWindow", true, {50, 72}, &ExercisesPlace,
                                  {L"QuestionPreviewDialog", L"CoursePlayUI"}};
const SFloatWindowKind kVRDistribute{&VRDistributeWindow, L"VRDistributeWindow", true, {50, 72}, &ExercisesPlace,
                                     {L"CSeeMoreVRDialogUI", L"PreviewDialog"}};
const SFloatWindowKind kModularity{&ModularityWindow, L"ModularityWindow", true, {58, 38}, &ModularityPlace,
                                   {L"CSeeMoreVRDialogUI", L"PreviewDialog"}};

HWND CreateFloatWindow(const SFloatWindowKind& kind, HWND owner) {
  return kind.window().Create(owner, kind.name, kFloatStyle, WS_EX_NOACTIVATE);
}

void RaiseIfVisible(const wchar_t* name) {
  if (name == nullptr) return;
  const HWND window = ::FindWindow(nullptr, name);
  if (window != nullptr && ::IsWindowVisible(window)) ::SetForegroundWindow(window);
}

}  // namespace

// The answer of 1925 to 1928: 0 when the window cannot be made.
static LRESULT PlaceFloatWindow(CMainFrame& frame, const SFloatWindowKind& kind, int paneWidth) {
  HWND window = kind.window().GetHWND();
  if (window == nullptr) window = CreateFloatWindow(kind, kind.ownedByHost ? g_hPPTWnd.load() : frame.GetSafeHwnd());
  if (window == nullptr) return 0;
  auto* view = dynamic_cast<CPavletView*>(frame.GetActiveView());
  const bool minimised = ::IsIconic(frame.GetSafeHwnd()) != FALSE;
  if (minimised || (view && view->IsStartWindowShown())) {
    if (minimised && ::IsWindowVisible(window)) PutAwayWhileMinimised(window);
    ::ShowWindow(window, SW_HIDE);
    return 1;
  }
  SFrameGeometry geometry{{}, paneWidth, ::IsZoomed(frame.GetSafeHwnd()) != FALSE};
  frame.GetWindowRect(&geometry.frame);
  const POINT place = kind.place(frame.GetSafeHwnd(), geometry);
  ::SetWindowPos(window, nullptr, place.x, place.y, kind.size.cx, kind.size.cy,
                 SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  ::ShowWindow(window, SW_SHOWNOACTIVATE);
  ForgetPutAway(window);
  if (&kind == &kAddSlide) NoviceGuideSlot::Get().StartTask(kAddSlideTask, kAddSlideGuideStep);
  for (const wchar_t* raised : kind.raised) RaiseIfVisible(raised);
  return 1;
}

LRESULT CMainFrame::OnPlaceAddSlideWindow(WPARAM, LPARAM) { return PlaceFloatWindow(*this, kAddSlide, PaneClientWidth()); }
LRESULT CMainFrame::OnPlaceExercisesWindow(WPARAM, LPARAM) {
  return PlaceFloatWindow(*this, kExercises, PaneClientWidth());
}
LRESULT CMainFrame::OnPlaceVRDistributeWindow(WPARAM, LPARAM) {
  return PlaceFloatWindow(*this, kVRDistribute, PaneClientWidth());
}
LRESULT CMainFrame::OnPlaceModularityWindow(WPARAM, LPARAM) {
  return PlaceFloatWindow(*this, kModularity, PaneClientWidth());
}

void CMainFrame::CreateHostOwnedFloatWindows(HWND host) {
  for (const SFloatWindowKind* kind : {&kExercises, &kVRDistribute, &kModularity}) {
    if (kind->window().GetHWND() == nullptr) CreateFloatWindow(*kind, host);
  }
}
