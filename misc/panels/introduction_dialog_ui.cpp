#include "misc/panels/introduction_dialog_ui.h"

#include "account/login/skin_control.h"
#include "app/controls/slider_tab_layout.h"
#include "core/helpers/process_singleton.h"
#include "misc/help/click_trace.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/win/messages.h"
#include "platform/win/timer.h"
#include "platform/win/window_placement.h"

namespace {

constexpr const wchar_t* kCurrentDot = L"Introduction\\icon_green.png";
constexpr const wchar_t* kOtherDot = L"Introduction\\icon_white.png";
constexpr int kSpacerWidth = 15;
constexpr int kDotSize = 10;
constexpr int kDotTop = 6;

DuiLib::CControlUI* Spacer() {
  auto* spacer = new DuiLib::CControlUI;
  spacer->SetFixedWidth(kSpacerWidth);
  return spacer;
}

}  // namespace

CIntroductionDialogUI* CIntroductionDialogUI::GetInstance() { return ProcessSingleton<CIntroductionDialogUI>(); }

CIntroductionDialogUI::~CIntroductionDialogUI() { StopPaging(); }

HWND CIntroductionDialogUI::Create(HWND owner) {
  return DuiLib::WindowImplBase::Create(owner, L"GuideWindow", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
}

void CIntroductionDialogUI::ShowPages(const RECT& rect, const std::vector<std::wstring>& pictures) {
  AddSlides(pictures);
  LayoutOver(rect);
  ShowSlide(0);
  ShowWindow(true, true);
}

DuiLib::CControlUI* CIntroductionDialogUI::CreateControl(const wchar_t* className) {
  if (DuiLib::CDuiString(className).CompareNoCase(L"SliderTabLayoutUI") != 0) return nullptr;
  m_slides = new CSliderTabLayoutUI;
  return m_slides;
}

void CIntroductionDialogUI::InitWindow() {
  m_dotRow = &account_login::RequireControl<DuiLib::CHorizontalLayoutUI>(m_PaintManager, nullptr, L"sliderBtnLayout",
                                                                          L"HorizontalLayout");
  // A new window holds none of the slides the last one showed.
  m_dots.clear();
  m_count = 0;
  m_current = 0;
}

void CIntroductionDialogUI::AddSlide(const std::wstring& picture) {
  if (m_slides == nullptr) return;
  if (m_count < kMaxCountedSlides) ++m_count;
  auto* slide = new DuiLib::CVerticalLayoutUI;
  slide->SetBkImage(picture.c_str());
  m_slides->Add(slide);
}

void CIntroductionDialogUI::AddSlides(const std::vector<std::wstring>& pictures) {
  for (const std::wstring& picture : pictures) AddSlide(picture);
}

void CIntroductionDialogUI::LayoutOver(const RECT& rect) {
  SetWindowPos(GetHWND(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_dotRow == nullptr) return;
  m_dotRow->RemoveAll();
  m_dots.clear();
  for (int i = 0; i < m_count; ++i) {
    m_dotRow->Add(Spacer());
    auto* dot = new DuiLib::CButtonUI;
    dot->SetFixedWidth(kDotSize);
    dot->SetFixedHeight(kDotSize);
    dot->SetPadding({0, kDotTop, 0, 0});
    dot->SetBkImage(i == 0 ? kCurrentDot : kOtherDot);
    dot->SetTag(static_cast<UINT_PTR>(i));
    m_dotRow->Add(dot);
    m_dots[i] = dot;
  }
  m_dotRow->Add(Spacer());
  m_dotRow->SetFixedWidth((kSpacerWidth + kDotSize) * m_count + kSpacerWidth);
}

void CIntroductionDialogUI::ShowSlide(int index) {
  if (m_slides != nullptr) m_slides->SelectItemAnimated(index, true, true);
  m_current = index;
  StartPaging();
}

void CIntroductionDialogUI::StartPaging() {
  if (m_count <= 1 || GetHWND() == nullptr) return;
  SetTimer(GetHWND(), kPagingTimer, kPagingMs, &CIntroductionDialogUI::OnTimer);
  m_paging = true;
}

void CIntroductionDialogUI::StopPaging() {
  if (GetHWND() != nullptr) KillTimer(GetHWND(), kPagingTimer);
  m_paging = false;
}

void CIntroductionDialogUI::OnTimer(HWND, UINT, UINT_PTR, DWORD) { GetInstance()->OnPagingTimer(); }

void CIntroductionDialogUI::LightDot(int index) {
  for (const auto& [dotIndex, dot] : m_dots) dot->SetBkImage(dotIndex == index ? kCurrentDot : kOtherDot);
}

void CIntroductionDialogUI::OnPagingTimer() {
  m_current = m_current >= m_count - 1 ? 0 : m_current + 1;
  LightDot(m_current);
  if (m_slides != nullptr) m_slides->SelectItemAnimated(m_current, true, true);
}

void CIntroductionDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  if (IsTracedClickOn(msg, L"closeBtn") || IsTracedClickOn(msg, L"ExperienceBtn")) {
    StopPaging();
    Close();
    return;
  }
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const auto dot = m_dots.find(static_cast<int>(msg.pSender->GetTag()));
  if (dot == m_dots.end() || dot->second != msg.pSender) return;
  StopPaging();
  LightDot(dot->first);
  if (m_slides != nullptr) m_slides->SelectItemAnimated(dot->first, true, true);
  m_current = dot->first;
  StartPaging();
}
