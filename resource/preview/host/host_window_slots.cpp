/*
 * Wraps the browser host windows in entries the frame can create and place without knowing their
 * types, and installs them in their slots. Each entry pairs a window with an optional placement
 * function, so what happens when the frame asks it to follow is chosen in
 * InstallPreviewHostWindows. The shadow strip goes into its slot directly, without an entry.
 */
#include "resource/preview/host/host_window_slots.h"

#include "app/services/auxiliary_windows.h"
#include "app/services/frame_followers.h"
#include "resource/preview/host/full_preview_window.h"
#include "resource/preview/host/main_float_shadow_window_ui.h"
#include "resource/preview/host/normal_edit_state_window.h"
#include "resource/preview/host/question_top_state_window.h"
#include "resource/preview/host/subject_tool_top_state_window.h"

namespace {

class CHostWindowEntry : public IFloatWindow {
 public:
  using Placement = void (*)(CBaseWindowWithCef& window);

  CHostWindowEntry(CBaseWindowWithCef& window, Placement place) : m_window(window), m_place(place) {}

  HWND GetHWND() override { return m_window.GetHWND(); }
  HWND Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) override {
    // Created with no position or size; PlaceOverFrame or FitBrowser gives it its place later.
    return m_window.Create(owner, name, style, exStyle, 0, 0, 0, 0);
  }
  void Place() override {
    // Does nothing for an entry without a placement function, or before the window has been
    // created.
    if (m_place != nullptr && m_window.GetHWND() != nullptr) m_place(m_window);
  }

 private:
  CBaseWindowWithCef& m_window;
  Placement m_place;
};

void FollowFrame(CBaseWindowWithCef& window) { window.PlaceOverFrame(false); }
// The client rectangle is passed empty, so this call carries no measured area.
void FitToFrame(CBaseWindowWithCef& window) { window.FitBrowser(true, RECT{}); }

}  // namespace

void RegisterPreviewHostClasses(HINSTANCE instance) {
  // The casts give the list one common element type, which the loop needs to deduce it.
  for (CBaseWindowWithCef* window :
       {static_cast<CBaseWindowWithCef*>(CNormalEditStateWindow::GetInstance()),
        static_cast<CBaseWindowWithCef*>(CSubjectToolTopStateWindow::GetInstance()),
        static_cast<CBaseWindowWithCef*>(CQuestionTopStateWindow::GetInstance()),
        static_cast<CBaseWindowWithCef*>(CSuperEditStateWindow::GetInstance()),
        static_cast<CBaseWindowWithCef*>(CFullPreviewWindow::GetInstance())}) {
    window->RegisterHostClass(instance);
  }
}

void InstallPreviewHostWindows() {
  // The entries are static because the slots are given their addresses, which must stay valid
  // after this function returns. A null placement means the frame's request to follow leaves that
  // window alone.
  static CHostWindowEntry question(*CQuestionTopStateWindow::GetInstance(), nullptr);
  static CHostWindowEntry subjectTool(*CSubjectToolTopStateWindow::GetInstance(), &FitToFrame);
  static CHostWindowEntry superEdit(*CSuperEditStateWindow::GetInstance(), nullptr);
  static CHostWindowEntry normalEdit(*CNormalEditStateWindow::GetInstance(), &FollowFrame);
  static CHostWindowEntry fullPreview(*CFullPreviewWindow::GetInstance(), nullptr);
  QuestionTopStateWindowSlot::Install(&question);
  SubjectToolTopStateWindowSlot::Install(&subjectTool);
  SuperEditStateWindowSlot::Install(&superEdit);
  NormalEditStateWindowSlot::Install(&normalEdit);
  FullPreviewWindowSlot::Install(&fullPreview);
  MainFloatShadowWindowUISlot::Install(CMainFloatShadowWindowUI::GetInstance());
}
