// Starting, ending and moving through the slide show; the show's state and pointer.
#include <chrono>

#include "core/sibling/window_helpers.h"
#include "platform/win/clock.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/com/host_keys.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"

using namespace PowerPoint;

namespace {

constexpr int kSlidePane = 2;
// How long a show started by keys may take to appear before the start counts as failed.
constexpr auto kShowStartWait = std::chrono::seconds(5);
constexpr DWORD kShowStartPollMs = 20;

bool WaitForShow() {
  const auto deadline = std::chrono::steady_clock::now() + kShowStartWait;
  while (std::chrono::steady_clock::now() < deadline) {
    const HWND show = g_hSlideShowWnd.load();
    if (show != nullptr && IsWindow(show)) return true;
    Sleep(kShowStartPollMs);
  }
  return false;
}

}  // namespace

SlideShowView CPPTComController::GetSlideShowView() {
  const HWND show = g_hSlideShowWnd.load();
  if (show == nullptr || !IsWindow(show) || !m_spApplication) return {};
  Presentations presentations = m_spApplication.GetPresentations();
  for (int index = 1; index <= presentations.GetCount(); ++index) {
    try {
      SlideShowWindow window = presentations.Item(VARIANT::I4(index)).GetSlideShowWindow();
      if (window && window.GetHWND() == show) return window.GetView();
    } catch (const _com_error&) {
      // No show on this presentation.
    }
  }
  return {};
}

_Slide CPPTComController::ActiveShowSlide() {
  _Presentation presentation = GetActivePresentation();
  if (!presentation || !m_spApplication || !g_hSlideShowWnd.load()) return {};
  SlideShowView view = presentation.GetSlideShowWindow().GetView();
  if (!view || view.GetState() == ppSlideShowDone) return {};
  return view.GetSlide();
}

int CPPTComController::Play(int fromCurrentSlide) {
  bool byKeys = false;
  const int started = Guarded<int>(0, [&] {
    if (!m_spApplication) return 0;
    _Presentation presentation = GetActivePresentation();
    SlideShowSettings settings = presentation ? presentation.GetSlideShowSettings() : SlideShowSettings();
    if (!settings) return 0;
    const int32_t saved = presentation.GetSaved();
    if (settings.GetShowType() != ppShowTypeSpeaker) {
      settings.PutShowType(ppShowTypeSpeaker);
      presentation.PutSaved(saved);
    }
    Slides slides = presentation.GetSlides();
    if (slides && slides.GetCount() == 0) slides.Add(1, ppLayoutTitle);
    if (fromCurrentSlide != 0) {
      const HWND host = g_hPPTHostWnd.load();
      if (IsIconic(host)) {
        ShowWindow(host, SW_SHOWNORMAL);
        Sleep(200);
      }
      ForceForegroundWindow(host);
      Sleep(100);
      ActivateWindowPane(kSlidePane);
      WaitForKeyboardIn(host);
      byKeys = true;
      PressKey(VK_SHIFT, 0);
      PressKey(VK_F5, 0);
      PressKey(VK_SHIFT, KEYEVENTF_KEYUP);
      PressKey(VK_F5, KEYEVENTF_KEYUP, false);
      return 1;
    }
    const int version = GetOfficeVersionType();
    if ((version <= 1 && IsPresentationFinal() != 0) || (version >= 3 && m_bStartShowByKeys)) {
      ForceForegroundWindow(g_hPPTWnd.load());
      Sleep(100);
      byKeys = true;
      PressKey(VK_F5, 0);
      PressKey(VK_F5, KEYEVENTF_KEYUP, false);
      return 1;
    }
    settings.Run();
    return 1;
  }, ELock::AlreadyHeld);
  // Keys may go astray: only a show that appears counts as started.
  return started != 0 && byKeys ? (WaitForShow() ? 1 : 0) : started;
}

int CPPTComController::Stop() {
  return Guarded<int>(0, [&] {
    SlideShowView view = GetSlideShowView();
    if (!view) return 0;
    if (GetOfficeVersionType() <= 1 && IsPresentationFinal() != 0) {
      PostMessage(g_hSlideShowWnd.load(), WM_CLOSE, 0, 0);
    }
    view.Exit();
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::Prev() { return WithShowView([](SlideShowView& view) { view.Previous(); }); }
int CPPTComController::Next() { return WithShowView([](SlideShowView& view) { view.Next(); }); }
int CPPTComController::Goto(int slideIndex) {
  return WithShowView([slideIndex](SlideShowView& view) { view.GotoSlide(slideIndex, msoFalse); });
}
int CPPTComController::SetSlideShowState(int state) {
  return WithShowView([state](SlideShowView& view) { view.PutState(state); });
}

int CPPTComController::WithShowView(const std::function<void(SlideShowView&)>& action) {
  return Guarded<int>(0, [&] {
    SlideShowView view = GetSlideShowView();
    if (!view) return 0;
    action(view);
    return 1;
  });
}

int CPPTComController::PresentationGoto(int slideIndex) {
  return Guarded<int>(0, [&] {
    if (GetCurrentSlideIndex() == slideIndex) return 1;
    Slides slides = GetSlides();
    if (!slides || slideIndex < 1 || slideIndex > slides.GetCount()) return 0;
    _Slide slide = slides.Item(VARIANT::I4(slideIndex));
    if (!slide) return 0;
    slide.Select();
    return 1;
  });
}

int CPPTComController::GetSlideShowState() {
  return Guarded<int>(-1, [&] {
    SlideShowView view = GetSlideShowView();
    return view ? view.GetState() : -1;
  });
}

int CPPTComController::SetPointerType(int pointerType) {
  // A drawing panel over the show keeps the keyboard: the show raised would cover it and the ink on it.
  if (!ShownShowKeysHolder()) ActivateSlideShowWindow(false);
  return WithShowView([pointerType](SlideShowView& view) { view.PutPointerType(pointerType); });
}

int CPPTComController::GetPointerType() {
  return Guarded<int>(0, [&] {
    SlideShowView view = GetSlideShowView();
    return view ? view.GetPointerType() : 0;
  }, ELock::AlreadyHeld);
}

int CPPTComController::ActivateWindowPane(int pane) {
  return Guarded<int>(0, [&] {
    DocumentWindow window = GetActiveDocumentWindow();
    Panes panes = window ? window.GetPanes() : Panes();
    if (!panes || pane < 1 || pane > panes.GetCount()) return 0;
    panes.Item(pane).Activate();
    return 1;
  });
}
