#include "resource/seemore/see_more_page_bar.h"

#include <string>

#include "core/log/log.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/card/components.h"

namespace {

constexpr int kOptionWidth = 25;
constexpr int kEllipsisWidth = 16;
constexpr RECT kOptionPadding{2, 0, 2, 0};
constexpr wchar_t kEllipsis[] = L"\u2026";

DuiLib::CControlUI* FindBarControl(DuiLib::CPaintManagerUI& manager, const wchar_t* name) {
  DuiLib::CControlUI* control = manager.FindControl(name);
  if (control == nullptr) WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"see-more page bar: the skin lacks \"%s\"", name);
  return control;
}

void SetShown(DuiLib::CControlUI* control, bool shown) {
  if (control != nullptr) control->SetVisible(shown);
}

void SetEnabled(DuiLib::CControlUI* control, bool enabled) {
  if (control != nullptr) control->SetEnabled(enabled);
}

}  // namespace

void CSeeMorePageBar::Attach(DuiLib::CPaintManagerUI& manager, PageChosen chosen) {
  m_manager = &manager;
  m_chosen = std::move(chosen);
  m_scroll = FindBarControl(manager, L"pageScroll");
  m_container = dynamic_cast<DuiLib::CContainerUI*>(FindBarControl(manager, L"scrollCtn"));
  m_pageUp = FindBarControl(manager, L"pageUp");
  m_pageDown = FindBarControl(manager, L"pageDown");
}

CItemOptionUI* CSeeMorePageBar::MakeOption(int page, const wchar_t* name, const wchar_t* group, bool numbered) {
  auto* option = new CItemOptionUI;
  option->SetName(name);
  option->SetText(std::to_wstring(page).c_str());
  option->SetFixedWidth(kOptionWidth);
  option->SetPadding(kOptionPadding);
  option->SetAttribute(L"align", L"center");
  option->SetAttribute(L"textcolor", L"#FF363636");
  option->SetAttribute(L"hotimage", L"Preview\\btnPageIndex_hot.png");
  if (numbered) option->SetAttribute(L"selectedimage", L"Preview\\btnPageIndex_pushed.png");
  option->SetGroup(group);
  option->SetTag(static_cast<UINT_PTR>(page));
  m_container->Add(option);
  return option;
}

DuiLib::CLabelUI* CSeeMorePageBar::MakeEllipsis(const wchar_t* name) {
  auto* label = new DuiLib::CLabelUI;
  label->SetName(name);
  label->SetText(kEllipsis);
  label->SetFixedWidth(kEllipsisWidth);
  label->SetPadding(kOptionPadding);
  label->SetAttribute(L"align", L"center");
  label->SetAttribute(L"textcolor", L"#FF363636");
  m_container->Add(label);
  return label;
}

void CSeeMorePageBar::Build(int pageCount) {
  if (m_container == nullptr) return;
  m_container->RemoveAll();
  m_numbers.clear();
  m_goFirst = m_goLast = nullptr;
  m_labelFirst = m_labelLast = nullptr;
  SetShown(m_scroll, false);
  const SPageGroup group = FirstPageGroup(pageCount);
  if (!group.AllFit()) {
    m_goFirst = MakeOption(1, L"OptnGoFirst", L"item_first", false);
    m_goFirst->OnSelected += DuiLib::MakeDelegate(this, &CSeeMorePageBar::OnFirstSelected);
    m_labelFirst = MakeEllipsis(L"LabelFirst");
  }
  for (int page : group.Numbers()) {
    CItemOptionUI* option = MakeOption(page, L"item_page", L"item_page_group", true);
    option->OnSelected += DuiLib::MakeDelegate(this, &CSeeMorePageBar::OnNumberSelected);
    m_numbers.push_back(option);
  }
  if (!group.AllFit()) {
    m_labelLast = MakeEllipsis(L"LabelLast");
    m_goLast = MakeOption(group.pageCount, L"OptnGoLast", L"item_last", false);
    m_goLast->OnSelected += DuiLib::MakeDelegate(this, &CSeeMorePageBar::OnLastSelected);
  }
  Show(group, false);
}

void CSeeMorePageBar::Show(const SPageGroup& group, bool selectLast) {
  m_group = group;
  const std::vector<int> numbers = group.Numbers();
  for (size_t i = 0; i < m_numbers.size() && i < numbers.size(); ++i) {
    m_numbers[i]->SetText(std::to_wstring(numbers[i]).c_str());
    m_numbers[i]->SetTag(static_cast<UINT_PTR>(numbers[i]));
  }
  SetShown(m_goFirst, group.firstShown);
  SetShown(m_labelFirst, group.firstShown);
  SetShown(m_goLast, group.lastShown);
  SetShown(m_labelLast, group.lastShown);
  SetEnabled(m_pageUp, group.upEnabled);
  SetEnabled(m_pageDown, group.downEnabled);
  if (m_scroll != nullptr) {
    m_scroll->SetFixedWidth(group.BarWidth());
    m_scroll->SetVisible(true);
  }
  if (!m_numbers.empty()) (selectLast ? m_numbers.back() : m_numbers.front())->Selected(true);
}

void CSeeMorePageBar::ShiftPageGroup(bool forward) {
  if (!Built() || m_group.AllFit()) return;
  Show(::ShiftPageGroup(m_group, forward), false);
}

void CSeeMorePageBar::ShowFirstPageGroup() {
  if (!Built()) return;
  Show(m_group.AllFit() ? m_group : FirstPageGroup(m_group.pageCount), false);
}

void CSeeMorePageBar::ShowLastPageGroup() {
  if (!Built()) return;
  Show(m_group.AllFit() ? m_group : LastPageGroup(m_group.pageCount), true);
}

bool CSeeMorePageBar::IsNowSelected(void* notice) {
  auto* sender = static_cast<DuiLib::TNotifyUI*>(notice)->pSender;
  auto* option = dynamic_cast<CItemOptionUI*>(sender);
  return option != nullptr && option->IsSelected();
}

bool CSeeMorePageBar::OnNumberSelected(void* notice) {
  // The option losing the selection fires too.
  if (!IsNowSelected(notice)) return true;
  m_currentPage = static_cast<int>(static_cast<DuiLib::TNotifyUI*>(notice)->pSender->GetTag());
  if (m_chosen) m_chosen(m_currentPage);
  return true;
}

bool CSeeMorePageBar::OnFirstSelected(void* notice) {
  if (IsNowSelected(notice)) ShowFirstPageGroup();
  return true;
}

bool CSeeMorePageBar::OnLastSelected(void* notice) {
  if (IsNowSelected(notice)) ShowLastPageGroup();
  return true;
}

std::vector<std::wstring> CSeeMorePageBar::ShownTexts() const {
  std::vector<std::wstring> texts;
  if (m_container == nullptr) return texts;
  for (int i = 0; i < m_container->GetCount(); ++i) {
    DuiLib::CControlUI* control = m_container->GetItemAt(i);
    if (control->IsVisible()) texts.push_back(control->GetText().GetData());
  }
  return texts;
}
