#include "misc/startup/shade_window.h"

#include <cwchar>

#include "app/controls/gif_anim_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"
#include "core/log/log.h"
#include "platform/win/layered_window.h"
#include "platform/win/ui_thread.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

CShadeWindow*& Current() {
  static CShadeWindow* shade = nullptr;
  return shade;
}

bool& ShadeShown() {
  static bool shown = false;
  return shown;
}

}  // namespace

CShadeWindow* CShadeWindow::GetInstance(HWND owner) {
  if (Current() == nullptr) {
    Current() = new CShadeWindow(owner);
    Current()->Create(owner, L"ShadeWindow", WS_POPUP, 0, 0, 0, 0, 0);
  }
  return Current();
}

CShadeWindow* CShadeWindow::Existing() { return Current(); }

DuiLib::CControlUI* CShadeWindow::CreateControl(const wchar_t* name) {
  if (std::wcscmp(name, L"GifAnim") == 0) return new CGifAnimUI();
  return nullptr;
}

// The shade dims the frame, which shows through it: its translucent pixels are blended over the frame, not shown
// as they are, a dark slab.
void CShadeWindow::InitWindow() { orva::win::SetSeeThroughWhereBlended(m_hWnd); }

void CShadeWindow::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  if (Current() == this) Current() = nullptr;
  delete this;
}

void CShadeWindow::HandFocusBack() {
  if (::GetFocus() == GetHWND() && ::IsWindow(m_owner)) ::SetFocus(m_owner);
}

void CShadeWindow::Update(const std::wstring& text, bool animate) {
  if (text.empty()) {
    ::MoveWindow(GetHWND(), 0, 0, 0, 0, TRUE);
    ShowWindow(true, false);
    return;
  }
  auto* tip = static_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"loading_tip"));
  auto* loading = static_cast<CGifAnimUI*>(m_PaintManager.FindControl(L"loading"));
  auto* content = m_PaintManager.FindControl(L"content");
  if (tip == nullptr || loading == nullptr || content == nullptr) return;
  tip->SetText(text.c_str());
  RECT box{0, 0, kTextWrapWidth, 0};
  DuiLib::CRenderEngine::DrawText(m_PaintManager.GetPaintDC(), &m_PaintManager, box, text.c_str(), 0, tip->GetFont(),
                                  DuiLib::DT_CALCRECT | DuiLib::DT_WORDBREAK | DuiLib::DT_EDITCONTROL |
                                      DuiLib::DT_NOPREFIX);
  tip->SetFixedWidth(box.right - box.left);
  tip->SetFixedHeight(box.bottom - box.top);
  int width = tip->GetFixedWidth() + tip->GetPadding().left + tip->GetPadding().right;
  if (animate) {
    loading->SetVisible(true);
    loading->PlayGif();
    width += loading->GetPadding().left + loading->GetPadding().right + loading->GetFixedWidth();
  } else {
    loading->SetVisible(false);
  }
  content->SetFixedWidth(width);
  RECT frame{};
  ::GetWindowRect(m_owner, &frame);
  ::MoveWindow(GetHWND(), frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  ShowWindow(true, true);
}

void ShowShadeWindow(HWND frame, const std::wstring& text, bool animate) {
  ShadeShown() = true;
  CShadeWindow::GetInstance(frame)->Update(text, animate);
}

void CloseShadeWindow() {
  if (!ShadeShown()) return;
  ShadeShown() = false;
  CShadeWindow* shade = CShadeWindow::Existing();
  if (shade == nullptr) return;
  shade->HandFocusBack();
  shade->Close(1);
}

void CShadeWindowService::ShowShadeWindow(HWND frame, int languageId) {
  if (!orva::win::IsUiThread()) WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Shade shown off the UI thread");
  // Id 0 is the frame's shade without a text: it only marks the shade shown.
  const std::wstring text = languageId == 0 ? std::wstring() : DuiLib::CLanguage::GetText(languageId).GetData();
  ::ShowShadeWindow(frame, text, true);
}

void CShadeWindowService::CloseShadeWindow() { ::CloseShadeWindow(); }
