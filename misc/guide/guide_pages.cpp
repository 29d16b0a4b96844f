// The guide's tab bar and its chapter pages: a tab per page, cut back or
// extended as the teacher reaches pages; a chapter page per level of the
// teaching material, its chapters in sliding pages of 16 (or 14 with a pager).
#include <algorithm>

#include "app/controls/option_button_controls.h"
#include "app/controls/slider_tab_layout.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/chapter_tree.h"
#include "misc/guide/guide_dialog_ui.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"
#include "platform/dui/vertical_layout_ui.h"

namespace {

constexpr int kBarWidth = 888;
constexpr int kTabOverlap = 23;
constexpr int kTabHeight = 48;
constexpr int kIconSize = 30;
// This equals one tab's share of the bar when there are three tabs: 888 / 3 = 296.
constexpr int kTabTextLimit = 296;
constexpr DWORD kDarkText = 0xff363636;
constexpr DWORD kGreyText = 0xff878787;
constexpr DWORD kGreyButton = 0xff969696;
constexpr DWORD kOrangeButton = 0xfffa851b;
constexpr DWORD kTitleColor = 0xff000001;
// Up to 16 chapters fit on a single page as two columns of 8. An option takes 46 pixels plus 5 of
// top padding, so a column needs 8 * 51 = 408 of the 410 in kSliderPageHeight. Changing the option
// height or this count means checking that sum again.
constexpr int kWholePage = 16;
// Past 16 chapters the columns drop to 7 options, 7 * 51 = 357 pixels, and a pager row is added
// under the slider. The number must stay even, because it is halved to get the column length.
constexpr int kPagedPage = 14;
constexpr int kSliderPageHeight = 410;
constexpr int kPagerHeight = 30;

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// Counts the node itself, so the root gives 1, its children 2, and null 0. BuildChapterPage uses
// the result as a page position: depth d lives in m_pages[d - 1].
int DepthOf(const CChapterNode* node) {
  int depth = 0;
  for (; node != nullptr; node = node->parent) ++depth;
  return depth;
}

// Keeps the enabled state and the colour in step, orange for enabled and grey for disabled. A null
// button is accepted, so callers can pass a lookup's result straight in.
void SetCreateButton(DuiLib::CControlUI* button, bool enabled) {
  if (button == nullptr) return;
  button->SetEnabled(enabled);
  button->SetBkColor(enabled ? kOrangeButton : kGreyButton);
}

// The chain from the current chapter up to the root, guid by guid.
std::vector<const CChapterNode*> ChainOf(const std::wstring& guid) {
  std::vector<const CChapterNode*> chain;
  CChapterTree* tree = GetChapterTree();
  if (guid.empty() || tree == nullptr) return chain;
  for (const CChapterNode* at = tree->FindNodeByGuid(guid); at != nullptr; at = at->parent) chain.push_back(at);
  return chain;
}

}  // namespace

// Stacks two floating layers in one box: a row with the text and icon, centred by the empty
// controls at both ends, and above it a button that takes the clicks for the whole tab. The tab
// gets no position here; PlaceTab must follow.
CGuideDialogUI::STab CGuideDialogUI::AddTab(const std::wstring& text) {
  STab tab;
  tab.box = new DuiLib::CContainerUI;
  tab.box->SetFloat(true);
  tab.row = new DuiLib::CHorizontalLayoutUI;
  tab.row->Add(new DuiLib::CControlUI);
  tab.text = new DuiLib::CLabelUI;
  tab.text->SetText(text.c_str());
  tab.text->SetFont(140000);
  tab.text->SetAttribute(L"align", L"center");
  tab.text->SetTextColor(kGreyText);
  tab.row->Add(tab.text);
  tab.icon = new DuiLib::CLabelUI;
  tab.icon->SetFixedWidth(kIconSize);
  tab.icon->SetFixedHeight(kIconSize);
  tab.icon->SetPadding({0, (kTabHeight - kIconSize) / 2, 0, 0});
  // The icon starts hidden and ApplyTabLook shows it for a finished tab.
  tab.icon->SetVisible(false);
  tab.row->Add(tab.icon);
  tab.row->Add(new DuiLib::CControlUI);
  auto* buttonRow = new DuiLib::CHorizontalLayoutUI;
  buttonRow->SetInset({10, 0, 10, 0});
  tab.button = new DuiLib::CButtonUI;
  tab.button->SetTag(reinterpret_cast<UINT_PTR>(this));
  buttonRow->Add(tab.button);
  tab.row->SetFloat(true);
  buttonRow->SetFloat(true);
  tab.box->Add(tab.row);
  tab.box->Add(buttonRow);
  if (auto* bar = Find<DuiLib::CContainerUI>(L"GuideTabBar")) bar->Add(tab.box);
  // The text's own width, wrapped within a tab's.
  if (HDC dc = m_PaintManager.GetPaintDC()) {
    const SIZE size = DuiLib::CRenderEngine::GetTextSize(dc, &m_PaintManager, text.c_str(), 140000,
                                                         DuiLib::DT_CALCRECT | DuiLib::DT_WORDBREAK | DuiLib::DT_NOPREFIX);
    tab.text->SetFixedWidth(std::min<int>(size.cx, kTabTextLimit));
  } else {
    // Without a paint DC the width is estimated at 14 pixels a character, and the limit of
    // kTabTextLimit is not applied.
    tab.text->SetFixedWidth(static_cast<int>(text.size()) * 14);
  }
  return tab;
}

// Divides the bar into equal shares and moves each tab left by 23 pixels per index, so that
// neighbours overlap. With count 3 the share is 296 and the tabs span 0 to 296, 273 to 569 and 546
// to 890. The count must not be zero, as it is the divisor.
void CGuideDialogUI::PlaceTab(const STab& tab, int index, int count) {
  const int share = kBarWidth / count;
  const int left = index * share - kTabOverlap * index;
  int right = left + share;
  // The last tab's right edge ignores the overlap shift and goes to the end of its full share plus
  // 2; otherwise the accumulated shifts would leave a gap at the bar's right end.
  if (index == count - 1) right = index * share + share + 2;
  tab.box->SetFloatPos({left, 0, right, kTabHeight});
  tab.box->SetFixedWidth(right - left);
  tab.box->SetFixedHeight(kTabHeight);
  const RECT whole{0, 0, right - left, kTabHeight};
  // The content row and the button row get the same rectangle, relative to the box, so the button
  // covers the text and the icon.
  for (int i = 0; i < tab.box->GetCount(); ++i) tab.box->GetItemAt(i)->SetFloatPos(whole);
  tab.box->SetVisible(true);
}

// An index outside the tabs gives an empty rectangle instead of an out-of-range access.
RECT CGuideDialogUI::TabRect(int index) const {
  if (index < 0 || index >= TabCount()) return {};
  return m_tabs[index].box->GetFloatPos();
}

// Sets the text colour, icon and background together, so a tab that changes state keeps nothing of
// its former look. The first and last tabs have pictures of their own because their outer edges
// differ from the joints between tabs.
void CGuideDialogUI::ApplyTabLook(size_t index, ETabLook look) {
  if (index >= m_tabs.size()) return;
  const STab& tab = m_tabs[index];
  const bool first = index == 0;
  const bool last = index + 1 == m_tabs.size();
  const wchar_t* image = nullptr;
  switch (look) {
    case ETabLook::kDone:
      tab.text->SetTextColor(kDarkText);
      tab.icon->SetBkImage(L"file='Guide\\icon_tab_selected.png'");
      tab.icon->SetVisible(true);
      image = first ? L"file='Guide\\bg_tab_selected0.png' corner='5,2,33,2'"
                    : L"file='Guide\\bg_tab_selected.png' corner='25,2,50,2'";
      break;
    case ETabLook::kCurrent:
      tab.text->SetTextColor(kDarkText);
      tab.icon->SetVisible(false);
      image = last    ? L"file='Guide\\bg_tab_normal3.png' corner='25,2,2,2'"
              : first ? L"file='Guide\\bg_tab_normal0.png' corner='5,2,33,2'"
                      : L"file='Guide\\bg_tab_normal.png' corner='25,2,50,2'";
      break;
    case ETabLook::kUnreached:
      tab.text->SetTextColor(kGreyText);
      tab.icon->SetVisible(false);
      image = last ? L"file='Guide\\bg_tab_unselected0.png' corner='25,2,2,2'"
                   : L"file='Guide\\bg_tab_unselected.png' corner='25,2,50,2'";
      break;
  }
  tab.row->SetBkImage(image);
  // The first chapter page's tab tells whether the teacher may go on from the course page.
  if (index == 1) {
    EnableNextStep(look != ETabLook::kUnreached);
  }
}

void CGuideDialogUI::ResetTabBar() {
  m_reachedPages = 1;
  // Must be set before the rebuild, which otherwise returns early in the three-tab case and leaves
  // the old tabs standing.
  m_reachedChanged = true;
  RebuildTabBar();
}

// Chooses between two layouts. Deeper than page 2, or on page 2 while m_navigating is set, the bar
// holds one tab for each page up to the current one. In the other cases it goes back to three
// tabs, and the look then shows which are done, current or unreached.
void CGuideDialogUI::RebuildTabBar() {
  StartGuide(4);
  const int current = CurrentPage();
  if (current > 2 || (current == 2 && m_navigating)) {
    while (static_cast<int>(m_tabs.size()) <= current) {
      std::wstring text = Text(116022);
      // The middle text is repeated once for each level beyond page 2: page 2 gets none, page 3
      // one and page 4 two, between the fixed beginning and end.
      for (int i = 0; i < current - 2; ++i) text += Text(116023);
      text += Text(116024);
      m_tabs.push_back(AddTab(text));
    }
    for (int i = 0; i < TabCount(); ++i) {
      // Positions and visibility depend on how many tabs are shown, so they are redone when the
      // reached pages changed. The looks below are renewed on every call, since the current page
      // may have moved without that.
      if (m_reachedChanged) {
        if (i <= current) PlaceTab(m_tabs[i], i, current + 1);
        // Tabs beyond the current page are hidden but stay in m_tabs, so coming back to a deeper
        // page reuses them.
        m_tabs[i].box->SetVisible(i <= current);
      }
      ApplyTabLook(i, i < current ? ETabLook::kDone : i == current ? ETabLook::kCurrent : ETabLook::kUnreached);
    }
    return;
  }
  if (!m_reachedChanged) return;
  auto* bar = Find<DuiLib::CContainerUI>(L"GuideTabBar");
  while (m_tabs.size() > 3) {
    // The box has to leave the bar while m_tabs still holds its pointer; after pop_back there is
    // nothing left to find it by.
    if (bar != nullptr) bar->Remove(m_tabs.back().box);
    m_tabs.pop_back();
  }
  for (int i = 0; i < TabCount(); ++i) {
    PlaceTab(m_tabs[i], i, 3);
    ApplyTabLook(i, i < current ? ETabLook::kDone : i == current ? ETabLook::kCurrent : ETabLook::kUnreached);
  }
}

// Going back is open to every earlier tab, going forward just to pages already reached. With
// m_reachedPages at 3 and the teacher on page 1, tab 2 responds and a tab 3 would not. A click on
// the current tab does nothing.
void CGuideDialogUI::OnTabClick(DuiLib::CControlUI* button) {
  const auto tab = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const STab& t) { return t.button == button; });
  if (tab == m_tabs.end()) return;
  const int index = static_cast<int>(tab - m_tabs.begin());
  const int current = CurrentPage();
  if (index < current) {
    StartGuide(2);
    GoToPage(index, m_navigating, false, true);
  } else if (index > current && index < m_reachedPages) {
    GoToPage(index, false, false, true);
  }
}

// On failure the container is left empty and false is returned. BuildChapterPage does not look at
// the result; it tests each control it looks up for null instead.
bool CGuideChapterUI::Load(DuiLib::CPaintManagerUI* manager) {
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* content = builder.Create(L"Guide\\GuideChapter.xml", nullptr, nullptr, manager);
  if (content == nullptr) {
    RemoveAll();
    return false;
  }
  Add(content);
  return true;
}

DuiLib::CControlUI* CGuideDialogUI::PageControl(DuiLib::CContainerUI* page, const wchar_t* name) const {
  return page != nullptr ? page->FindSubControl(name) : nullptr;
}

// Shows a node's children on the page for its depth, creating that page the first time the depth
// is reached and refilling it afterwards. Pages are appended one at a time, so the pages of the
// node's ancestors must exist before it is built.
void CGuideDialogUI::BuildChapterPage(const CChapterNode* node, const std::wstring& currentGuid) {
  if (node == nullptr || m_switch == nullptr) return;
  const int depth = DepthOf(node);
  DuiLib::CContainerUI* page = nullptr;
  const bool fresh = static_cast<int>(m_pages.size()) < depth;
  if (fresh) {
    auto* chapterPage = new CGuideChapterUI;
    m_switch->Add(chapterPage);
    chapterPage->Load(&m_PaintManager);
    page = chapterPage;
    if (auto* box = dynamic_cast<DuiLib::COptionUI*>(PageControl(page, L"DefaultSetting"))) {
      box->Selected(m_default, false);
      m_lastDefaultBox = box;
    }
    m_pages.push_back(page);
  } else {
    page = m_pages[depth - 1];
    if (auto* body = dynamic_cast<DuiLib::CContainerUI*>(PageControl(page, L"mainChapter"))) body->RemoveAll();
  }
  page->SetName(node->guid.c_str());
  // The page's text carries the node's title, which the pages below read back to make their own
  // title path.
  page->SetText(node->title.c_str());
  if (auto* title = dynamic_cast<DuiLib::CLabelUI*>(PageControl(page, L"title"))) {
    if (depth == 1) {
      if (fresh) title->SetText(Text(116000).c_str());
    } else {
      std::wstring text;
      // Starts at 1 to leave out the root. At depth 4 the texts of m_pages[1] and m_pages[2] are
      // joined before the node's title, as in "A > B > C"; at depth 2 the title stands alone.
      for (int i = 1; i < depth - 1; ++i) text += std::wstring(m_pages[i]->GetText().GetData()) + L" > ";
      title->SetText((text + node->title).c_str());
    }
    if (fresh) title->SetTextColor(kTitleColor);
  }
  if (auto* customize = PageControl(page, L"CustomizeCourse")) customize->SetVisible(m_schoolSource == 0);
  FillChapterPage(page, node, currentGuid);
  if (fresh) StartGuide(1, page);
}

// Lays the children out in columns and sliding pages, and selects the one that leads to the
// current chapter. With 20 children there are two pages: 14 in columns of 7 and 7, then 6 in a
// single column.
void CGuideDialogUI::FillChapterPage(DuiLib::CContainerUI* page, const CChapterNode* node,
                                     const std::wstring& currentGuid) {
  auto* body = dynamic_cast<DuiLib::CContainerUI*>(PageControl(page, L"mainChapter"));
  if (body == nullptr) return;
  body->SetBkImage(L"file='Guide\\icon_background_primaryschool.png'");
  // Creating is off until a selected leaf turns up in the loop below, so a refilled page does not
  // keep the state of its former node.
  SetCreateButton(PageControl(page, L"onCreate"), false);
  int count = 0;
  for (const CChapterNode* child = node->firstChild; child != nullptr; child = child->nextSibling) ++count;
  if (count == 0) return;
  const bool paged = count > kWholePage;
  const int perPage = paged ? kPagedPage : kWholePage;
  auto* slider = new CSliderTabLayoutUI;
  slider->SetName(L"chapterSlider");
  body->Add(slider);
  const std::vector<const CChapterNode*> chain = ChainOf(currentGuid);
  int index = 0;
  int chosenPage = -1;
  DuiLib::CHorizontalLayoutUI* sliderPage = nullptr;
  DuiLib::CVerticalLayoutUI* column = nullptr;
  for (const CChapterNode* child = node->firstChild; child != nullptr; child = child->nextSibling, ++index) {
    if (index % perPage == 0) {
      sliderPage = new DuiLib::CHorizontalLayoutUI;
      sliderPage->SetFixedHeight(kSliderPageHeight);
      slider->Add(sliderPage);
    }
    if (index % (perPage / 2) == 0) {
      column = new DuiLib::CVerticalLayoutUI;
      sliderPage->Add(column);
    }
    auto* option = new CAutoHideOptionUI;
    option->SetText(child->title.c_str());
    // OnChapterClick and FindSelectedChapter identify the chapter by this guid, not by the node
    // pointer in the tag.
    option->SetStoredText(child->guid);
    option->SetTag(reinterpret_cast<UINT_PTR>(child));
    // Sharing the parent's guid as the group makes the options exclude one another across both
    // columns and all sliding pages.
    option->SetGroup(node->guid.c_str());
    option->SetFixedHeight(46);
    option->SetFixedWidth(390);
    option->SetPadding({12, 5, 0, 0});
    option->SetFont(130000);
    option->SetTextColor(kDarkText);
    option->SetAttribute(L"selectedtextcolor", L"#FFFFFFFF");
    option->SetTextPadding({10, 20, 0, 0});
    option->SetBorderSize(0);
    option->SetAttribute(L"bordercolor", L"#FFD9D9D9");
    const bool leaf = child->firstChild == nullptr;
    option->SetBkImage(leaf ? L"file='Guide\\course_bkUS.png' corner='5,5,28,5'"
                            : L"file='Guide\\course_plus.png' corner='5,5,28,5'");
    option->SetAttribute(L"selectedimage", leaf ? L"file='Guide\\course_bk.png' corner='5,5,28,5'"
                                                : L"file='Guide\\course_bkM.png' corner='5,28,28,5'");
    column->Add(option);
    // Nodes are compared by pointer, so the children must come from the same tree that
    // GetChapterTree returns. A node has one parent, so at most one child here can be on the
    // chain.
    if (std::find(chain.begin(), chain.end(), child) != chain.end()) {
      if (leaf) option->SetAttribute(L"selectedimage", L"file='Guide\\course_bk.png' corner='5,28,28,5'");
      option->Selected(true, false);
      m_selectedChapter = option;
      chosenPage = index / perPage;
      // A folder on the chain is shown as selected but does not allow creating; a lesson needs a
      // chapter without children.
      if (leaf) SetCreateButton(PageControl(page, L"onCreate"), true);
    }
  }
  if (chosenPage >= 0) slider->SelectItemAnimated(chosenPage, false, false);
  if (!paged) return;
  auto* pager = new DuiLib::CHorizontalLayoutUI;
  pager->SetFixedHeight(kPagerHeight);
  pager->Add(new DuiLib::CControlUI);
  for (const auto& [name, text] : {std::pair{L"subPreBtn", 116020}, std::pair{L"subNextBtn", 116021}}) {
    auto* button = new DuiLib::CButtonUI;
    button->SetName(name);
    button->SetText(Text(text).c_str());
    button->SetFixedWidth(100);
    button->SetTextColor(kGreyButton);
    button->SetAttribute(L"hottextcolor", L"#FF363636");
    pager->Add(button);
  }
  pager->Add(new DuiLib::CControlUI);
  body->Add(pager);
  // With nothing selected chosenPage is -1, and the slider is taken to be on its first page.
  const int shown = std::max(chosenPage, 0);
  // Items 1 and 2 are the two buttons, because the empty control that centres them is item 0.
  // OnChapterPagerClick relies on the same positions.
  pager->GetItemAt(1)->SetEnabled(shown > 0);
  pager->GetItemAt(2)->SetEnabled(shown + 1 < slider->GetCount());
}

// The pager's buttons are told by their texts; the slider is the page's own.
void CGuideDialogUI::OnChapterPagerClick(DuiLib::CButtonUI* button) {
  if (button == nullptr) return;
  auto* pager = dynamic_cast<DuiLib::CContainerUI*>(button->GetParent());
  auto* body = pager ? dynamic_cast<DuiLib::CContainerUI*>(pager->GetParent()) : nullptr;
  auto* slider = body ? dynamic_cast<CSliderTabLayoutUI*>(body->FindSubControl(L"chapterSlider")) : nullptr;
  if (slider == nullptr) return;
  const bool previous = std::wstring(button->GetText().GetData()) == Text(116020);
  const int at = slider->GetCurSel();
  const int to = previous ? at - 1 : at + 1;
  if (to < 0 || to >= slider->GetCount()) return;
  slider->SelectItemAnimated(to, true, false);
  if (auto* mask = Find(L"chapterMask")) mask->SetVisible(true);
  pager->GetItemAt(1)->SetEnabled(to > 0);
  pager->GetItemAt(2)->SetEnabled(to + 1 < slider->GetCount());
}

// A chapter with children opens the next page; one without becomes the chosen chapter and cuts the
// tab bar back to the current page.
void CGuideDialogUI::OnChapterClick(CAutoHideOptionUI* option) {
  CAutoHideOptionUI* before = m_selectedChapter;
  m_selectedChapter = option;
  const CChapterNode* chapter = m_chapters ? m_chapters->FindNodeByGuid(option->GetStoredText()) : nullptr;
  if (chapter == nullptr) return;
  const int current = CurrentPage();
  // Page 0 is the course page and has no entry in m_pages, so chapter page n is found at n - 1.
  DuiLib::CContainerUI* page = current >= 1 && current <= static_cast<int>(m_pages.size()) ? m_pages[current - 1]
                                                                                            : nullptr;
  StartGuide(3);
  if (chapter->firstChild != nullptr) {
    BuildChapterPage(chapter, m_chapterGuid);
    if (before != nullptr && before->GetStoredText() == option->GetStoredText()) {
      Slide(current + 1, false, false);
      return;
    }
    // Counts pages from 0, so a folder opened on page 1 makes 3 reached: 0, 1 and the new page 2.
    // Deeper pages from an earlier path can no longer be clicked.
    m_reachedPages = current + 2;
    Slide(current + 1, false, true);
    SetCreateButton(PageControl(page, L"onCreate"), false);
    if (static_cast<size_t>(current) < m_pages.size()) {
      // m_pages[current] is the page being slid to. A reused page may still show an older setting,
      // so its box is set to m_default again.
      if (auto* box = dynamic_cast<DuiLib::COptionUI*>(PageControl(m_pages[current], L"DefaultSetting"))) {
        box->Selected(m_default, false);
      }
    }
    return;
  }
  // Both flags must be set before RebuildTabBar, which reads them: on page 2 a set m_navigating
  // would keep the longer bar.
  m_navigating = false;
  m_reachedChanged = true;
  m_reachedPages = current + 1;
  RebuildTabBar();
  m_chapterGuid = chapter->guid;
  SetCreateButton(PageControl(page, L"onCreate"), true);
}

// Each button completes the guide once; it is remembered by its pointer and later clicks on it are
// ignored.
void CGuideDialogUI::OnCreateClick(DuiLib::CControlUI* button) {
  if (std::find(m_usedCreateButtons.begin(), m_usedCreateButtons.end(), button) != m_usedCreateButtons.end()) return;
  m_usedCreateButtons.push_back(button);
  Complete();
}

// Searches depth first and stops at the first selected option. When nothing is selected it returns
// false and leaves guid as it was.
bool CGuideDialogUI::FindSelectedChapter(DuiLib::CControlUI* container, std::wstring& guid) {
  auto* box = dynamic_cast<DuiLib::CContainerUI*>(container);
  if (box == nullptr) return false;
  for (DuiLib::CControlUI* item : box->Items()) {
    if (auto* option = dynamic_cast<CAutoHideOptionUI*>(item)) {
      if (option->IsSelected()) {
        guid = option->GetStoredText();
        return true;
      }
    } else if (FindSelectedChapter(item, guid)) {
      return true;
    }
  }
  return false;
}
