/*
 * Lights up the hovered platform button and reports a click on one of them. InitWindow hooks the
 * buttons named in kLooks, and OnButtonEvent uses the same table to find the label and the images
 * that belong to the sender. Clicks take the separate path through Notify, which leaves the window
 * open.
 */
#include "resource/search/popups/search_tip_list_dlg.h"

#include "platform/dui/button_ui.h"

namespace {

// Ties a button to its label and its two images by control name; a further platform needs an entry
// here and its name in Notify.
struct SPlatformLook {
  const wchar_t* button;
  const wchar_t* label;
  const wchar_t* hotImage;
  const wchar_t* normalImage;
};
const SPlatformLook kLooks[] = {
    {L"tipListPPT", L"tipLabelPPT", L"file='RightBar/icon_logo_PPT_hover.png' dest='8,5,38,35'",
     L"file='RightBar/icon_logo_PPT.png' dest='8,5,38,35'"},
    {L"tipListBaidu", L"tipLabelBaidu", L"file='RightBar/icon_baidu_hover.png' dest='8,5,38,35'",
     L"file='RightBar/icon_baidu.png' dest='8,5,38,35'"},
};

}  // namespace

void CSearchTipListDlg::InitWindow() {
  for (const SPlatformLook& look : kLooks) {
    if (DuiLib::CControlUI* button = m_PaintManager.FindControl(look.button)) {
      button->OnEvent += DuiLib::MakeDelegate(this, &CSearchTipListDlg::OnButtonEvent);
    }
  }
}

bool CSearchTipListDlg::OnButtonEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  const bool enter = event->Type == DuiLib::UIEVENT_MOUSEENTER;
  // Returning true lets DuiLib go on with the button's own handling, which clicks depend on.
  if (!enter && event->Type != DuiLib::UIEVENT_MOUSELEAVE) return true;
  for (const SPlatformLook& look : kLooks) {
    if (event->pSender->GetName() != look.button) continue;
    if (DuiLib::CControlUI* label = m_PaintManager.FindControl(look.label)) {
      label->SetBkImage(enter ? L"file='AboutMenu/bk_item_hot.png' corner='10,10,10,10'"
                              : L"file='RightBar\\bk_searchLable_item_normal.png' corner='10,10,10,10'");
    }
    if (auto* button = dynamic_cast<DuiLib::CButtonUI*>(event->pSender)) {
      button->SetTextColor(enter ? 0xFFFFFFFF : 0xFF41493E);
      button->SetNormalImage(enter ? look.hotImage : look.normalImage);
    }
  }
  return true;
}

void CSearchTipListDlg::Notify(DuiLib::TNotifyUI& msg) {
  WindowImplBase::Notify(msg);
  if (msg.sType == L"click" && (Named(msg, L"tipListPPT") || Named(msg, L"tipListBaidu"))) {
    Trace(msg);
    entryChosen(&msg);
  }
}
