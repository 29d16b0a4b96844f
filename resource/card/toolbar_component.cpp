#include <algorithm>
#include <tuple>

#include "platform/dui/language.h"
#include "platform/dui/progress_ui.h"
#include "resource/card/card_controls.h"
#include "resource/card/components.h"

using namespace card_controls;

namespace {

constexpr int kToolbarHeight = 30;
constexpr int kToolbarRowExtra = 30;
constexpr int kBadgeRowHeight = 42;
constexpr int kDownloadedRowHeight = 26;
constexpr int kTipGap = 5;
constexpr const wchar_t* kButtonNormal = L"file='Item/btn_bk_normal.png' corner='1,1,1,1'";
constexpr const wchar_t* kButtonHot = L"file='Item/btn_bk_hot.png' corner='1,1,1,1'";
constexpr const wchar_t* kButtonPushed = L"file='Item/btn_bk_pushed.png' corner='1,1,1,1'";

DuiLib::CButtonUI* ToolbarButton(const wchar_t* name, int tag, const std::wstring& text, IControlDelegate* delegate) {
  DuiLib::CButtonUI* button = Button(name, {{L"normalimage", kButtonNormal},
                                            {L"hotimage", kButtonHot},
                                            {L"pushedimage", kButtonPushed},
                                            {L"textcolor", L"#FFFFFFFF"}});
  button->SetText(text.c_str());
  button->SetToolTip(text.c_str());
  button->SetTag(static_cast<UINT_PTR>(tag));
  SendNotifiesTo(button, delegate);
  SendEventsTo(button, delegate);
  return button;
}

DuiLib::CHorizontalLayoutUI* BadgeRow(const wchar_t* image, const std::wstring& text) {
  DuiLib::CHorizontalLayoutUI* row = Row(kBadgeRowHeight);
  DuiLib::CLabelUI* badge = Label(nullptr, {{L"bkimage", image}, {L"textcolor", L"#FFFFEA00"}, {L"valign", L"top"}});
  badge->SetFixedWidth(kBadgeRowHeight);
  badge->SetText(text.c_str());
  row->Add(badge);
  row->Add(Spacer());
  return row;
}

}  // namespace

RECT ProgressTipRect(const RECT& bar, LONG fillRight, SIZE tip) {
  RECT rect{};
  const LONG half = tip.cx / 2;
  if (half < fillRight - bar.left) {
    rect.right = std::min(fillRight + half, bar.right);
    rect.left = rect.right - tip.cx;
  } else {
    rect.left = bar.left;
    rect.right = bar.left + tip.cx;
  }
  rect.bottom = bar.top - kTipGap;
  rect.top = rect.bottom - tip.cy;
  return rect;
}

std::wstring CToolbarComponent::GetName() const {
  return L"Toolbar" + (m_styleable != nullptr ? m_styleable->GetTypeName() : std::wstring());
}

int CToolbarComponent::GetHeight() const {
  return (m_styleable != nullptr ? m_styleable->GetImageHeight() : 0) + (m_flags.toolbarRow ? kToolbarRowExtra : 0);
}

void CToolbarComponent::Build(DuiLib::CContainerUI* content, IControlDelegate* delegate) {
  DuiLib::CVerticalLayoutUI* overlay = Column();
  overlay->Add(Empty(delegate));

  auto* progress = new DuiLib::CProgressUI;
  progress->SetName(L"progress");
  Apply(progress, {{L"padding", L"2,0,2,0"}, {L"bkimage", L"file='Item/item_pro_bk_new.png' corner='2,2,2,2'"},
                   {L"foreimage", L"file='Item/item_pro_fore_new.png'"}, {L"isstretchfore", L"true"}});
  progress->SetFixedHeight(5);
  progress->SetVisible(false);
  overlay->Add(progress);

  auto* tip = new DuiLib::CContainerUI;
  tip->SetName(L"pro_tip");
  Apply(tip, {{L"bkimage", L"Item/item_pro_tip_bk.png"}, {L"inset", L"0,0,0,5"}});
  tip->SetFloat(true);
  tip->SetFixedHeight(21);
  tip->SetFixedWidth(30);
  tip->SetVisible(false);
  DuiLib::CLabelUI* tipNumber =
      Label(L"pro_tip_num", {{L"textcolor", L"#FF5E902D"}, {L"align", L"center"}, {L"valign", L"center"}});
  tip->Add(tipNumber);
  overlay->Add(tip);
  progress->OnValueChanged += DuiLib::CDelegate(progress, [progress, tip, tipNumber](void*) {
    const RECT bar = progress->GetPos();
    RECT place = ProgressTipRect(bar, progress->FilledRect().right, {tip->GetFixedWidth(), tip->GetFixedHeight()});
    if (DuiLib::CControlUI* parent = progress->GetParent()) {
      const RECT origin = parent->GetPos();
      place = {place.left - origin.left, place.top - origin.top, place.right - origin.left, place.bottom - origin.top};
    }
    tip->SetFloatPos(place);
    tip->SetVisible(true);
    tipNumber->SetText((std::to_wstring(progress->GetValue()) + L"%").c_str());
    return true;
  });

  overlay->Add(Toolbar(delegate));
  content->Add(overlay);
}

DuiLib::CControlUI* CToolbarComponent::Empty(IControlDelegate* delegate) const {
  DuiLib::CVerticalLayoutUI* empty = Column(L"empty");
  SendEventsTo(empty, delegate);
  DuiLib::CHorizontalLayoutUI* badges = nullptr;
  if (m_flags.vipBadge) {
    badges = BadgeRow(L"Item/icon_vip.png", std::wstring());
  } else if (m_flags.salesBadge) {
    badges = BadgeRow(L"Item/icon_sales.png", DuiLib::CLanguage::GetText(10301).GetData());
  }
  if (m_flags.downloadedBadge) {
    if (badges == nullptr) {
      badges = Row(kDownloadedRowHeight);
      badges->Add(Spacer());
    }
    DuiLib::CLabelUI* downloaded =
        Label(L"downloaded_icon", {{L"font", L"120000"}, {L"textcolor", L"#FFFFFFFF"}, {L"autosize", L"true"},
                                   {L"autopadding", L"3,0,3,0"}, {L"bkimage", L"Item/icon_downloaded.png"},
                                   {L"align", L"center"}});
    downloaded->SetFixedHeight(kDownloadedRowHeight);
    downloaded->SetText(DuiLib::CLanguage::GetText(130023));
    downloaded->SetVisible(false);
    badges->Add(downloaded);
  }
  if (badges != nullptr) {
    badges->SetName(L"hori_empty");
    // The badges only show: a press on them, or on the row's spacer, is a press on the picture, which drags.
    badges->SetMouseEnabled(false);
    badges->SetMouseChildEnabled(false);
    SendEventsTo(badges, delegate);
    empty->Add(badges);
  }
  return empty;
}

DuiLib::CControlUI* CToolbarComponent::Toolbar(IControlDelegate* delegate) const {
  DuiLib::CHorizontalLayoutUI* toolbar = Row(kToolbarHeight, L"toolbar");
  toolbar->SetInset({2, 0, 2, 3});
  if (m_styleable == nullptr) return toolbar;
  if (m_flags.vrButtons) {
    for (const auto& [name, tag, textId] : {std::tuple{L"btn_start", 8, 120000}, std::tuple{L"btn_pause", 9, 120001}}) {
      DuiLib::CButtonUI* button = ToolbarButton(name, tag, DuiLib::CLanguage::GetText(textId).GetData(), delegate);
      button->SetVisible(false);
      toolbar->Add(button);
    }
  }
  const int count = m_styleable->GetButtonCount();
  for (int index = m_flags.skipFirstButton ? 1 : 0; index < count; ++index) {
    const std::wstring name = L"btn" + std::to_wstring(index + 1);
    toolbar->Add(ToolbarButton(name.c_str(), m_styleable->GetButtonTag(index),
                               m_styleable->GetButtonText(index).value_or(std::wstring()), delegate));
    if (count == 2 && index == 0) {
      DuiLib::CLabelUI* line = Label(nullptr, {{L"bkimage", L"RightBar/Item/icon_line.png"}});
      line->SetFixedWidth(1);
      toolbar->Add(line);
    }
  }
  return toolbar;
}
