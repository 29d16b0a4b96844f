#include "resource/subjecttool/see_more_subject_tool_view_ui.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "app/services/kyr_player.h"
#include "core/text/text_helpers.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/rich_edit_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/screen.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/card/card_factory.h"
#include "resource/card/components.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/host/normal_edit_state_window.h"

namespace {

constexpr wchar_t kWho[] = L"CSeeMoreSubjectToolViewUI";
constexpr wchar_t kSkin[] = L"Preview\\SeeMoreSubjectToolView.xml";
constexpr wchar_t kPageSkin[] = L"Preview\\SubjectToolPageStyle.xml";
constexpr wchar_t kAll[] = L"all";
constexpr wchar_t kSearch[] = L"search";
constexpr wchar_t kRebuildBar[] = L"rebuildpagebar";
constexpr int kAllText = 9201;
constexpr int kItemWidth = 24;
constexpr int kFewPagesItemWidth = 28;
constexpr int kBarWidth = 84;
constexpr int kGroupWidth = 56;
constexpr int kCardHeight = 173;
constexpr int kCardContentHeight = 147;
constexpr DWORD kBarText = 0xFF363636;

// Each cell of the list is a card's own size and the list is as wide as its columns of cards, so a wide pane
// never stretches the cards to its width.
void FitListToCards(DuiLib::CTileLayoutUI& list, int columns, int cardWidth) {
  list.SetItemSize(SIZE{cardWidth, kCardHeight});
  const RECT inset = list.GetInset();
  list.SetFixedWidth(inset.left + inset.right + columns * cardWidth + (columns - 1) * list.GetChildPadding());
}

// Sender names are matched without regard to case.
bool Is(const DuiLib::CControlUI* control, std::wstring_view name) {
  if (!control) return false;
  const std::wstring given = control->GetName().GetData();
  return std::ranges::equal(given, name, [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

}  // namespace

CSeeMoreSubjectToolViewUI* CSeeMoreSubjectToolViewUI::GetInstance() {
  static CSeeMoreSubjectToolViewUI* instance = new CSeeMoreSubjectToolViewUI;
  return instance;
}

CNormalEditStateWindow& CSeeMoreSubjectToolViewUI::Host() const { return *CNormalEditStateWindow::GetInstance(); }

// ---- the page bar

int CSeeMoreSubjectToolViewUI::PageCountOf(int total, int pageSize) {
  if (pageSize < 1 || total < 1) return 1;
  return total / pageSize + (total % pageSize != 0 ? 1 : 0);
}

CSeeMoreSubjectToolViewUI::SBarLayout CSeeMoreSubjectToolViewUI::LayOutPageBar(int pageCount, int marked) {
  SBarLayout bar;
  if (pageCount <= kPagesShown) {
    for (int page = 0; page < pageCount; ++page) bar.items.push_back({SBarItem::kPage, page});
    bar.width = kFewPagesItemWidth * pageCount;
    return bar;
  }
  const int last = pageCount - 1;
  bar.upEnabled = true;
  bar.downEnabled = true;
  int first = marked;
  bool leading = true;
  bool trailing = true;
  if (marked + kPagesShown > last) {
    first = last - (kPagesShown - 1);
    trailing = false;
    bar.downEnabled = false;
  } else if (marked - kPagesShown < 0) {
    first = 0;
    leading = false;
    bar.upEnabled = false;
  }
  if (leading) bar.items.insert(bar.items.end(), {{SBarItem::kEnd, 0}, {SBarItem::kDot, -1}});
  for (int page = first; page < first + kPagesShown; ++page) bar.items.push_back({SBarItem::kPage, page});
  if (trailing) bar.items.insert(bar.items.end(), {{SBarItem::kDot, -1}, {SBarItem::kEnd, last}});
  bar.width = kBarWidth + kGroupWidth * ((leading ? 1 : 0) + (trailing ? 1 : 0));
  return bar;
}

void CSeeMoreSubjectToolViewUI::RebuildPageBar(const std::wstring& name, bool reset) {
  const auto found = m_states.find(name);
  if (found == m_states.end() || !found->second->bar) return;
  SPageState& state = *found->second;
  const int marked = reset ? 0 : std::max(state.current, 0);
  state.pageCount = PageCountOf(state.total, m_pageSize);
  state.bar->RemoveAll();
  state.bar->SetVisible(false);
  // The new items never share a group with the ones just removed.
  state.groupFlip = !state.groupFlip;
  const std::wstring group = L"item_page_group" + name + (state.groupFlip ? L"_a" : L"_b");
  const SBarLayout layout = LayOutPageBar(state.pageCount, marked);
  CItemOptionUI* markedItem = nullptr;
  for (const SBarItem& item : layout.items) {
    if (item.kind == SBarItem::kDot) {
      auto* dot = new DuiLib::CLabelUI;
      dot->SetName(item.page < 0 && state.bar->GetCount() == 1 ? L"dot_first" : L"dot_last");
      dot->SetText(L"\u2026");
      dot->SetFixedWidth(kItemWidth);
      dot->SetAttribute(L"align", L"center");
      dot->SetTextColor(kBarText);
      dot->SetPadding(RECT{2, 0, 2, 0});
      state.bar->Add(dot);
      continue;
    }
    auto* option = new CItemOptionUI;
    option->SetName(item.kind == SBarItem::kEnd ? L"page_ends" : L"item_page");
    if (item.kind == SBarItem::kEnd) option->SetUserData(item.page == 0 ? L"dot_first" : L"dot_last");
    option->SetText(std::to_wstring(item.page + 1).c_str());
    option->SetFixedWidth(kItemWidth);
    option->SetPadding(RECT{2, 0, 2, 0});
    option->SetAttribute(L"align", L"center");
    option->SetTextColor(kBarText);
    option->SetAttribute(L"hotimage", L"Preview\\btnPageIndex_hot.png");
    option->SetAttribute(L"selectedimage", L"Preview\\btnPageIndex_pushed.png");
    option->SetTag(static_cast<UINT_PTR>(item.page));
    state.bar->Add(option);
    option->SetGroup(group.c_str());
    if (item.page == marked && (!markedItem || item.kind == SBarItem::kPage)) markedItem = option;
  }
  state.bar->SetFixedWidth(layout.width);
  if (state.up) state.up->SetEnabled(layout.upEnabled);
  if (state.down) state.down->SetEnabled(layout.downEnabled);
  if (markedItem) markedItem->Selected(true, false);
  state.bar->SetVisible(true);
  // Loads the marked page, as a click on its item would.
  if (reset) GoToPage(marked);
}

// ---- showing

void CSeeMoreSubjectToolViewUI::Show() {
  CNormalEditStateWindow& host = Host();
  HWND frame = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
  if (!frame) frame = GetWindow(host.GetHWND(), GW_OWNER);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (GetMonitorInfo(MonitorFromWindow(frame ? frame : host.GetHWND(), MONITOR_DEFAULTTONEAREST), &monitor)) {
    m_monitorWidth = monitor.rcMonitor.right - monitor.rcMonitor.left;
  }
  if (host.GetContentTag() != kContentTag || !m_root) {
    if (!Build()) return;
    bool browserModule = false;
    const int status = KyrPlayerSlot::Get().GetUnzipStatus(browserModule, false);
    if (status != kUnzipReady && browserModule) {
      if (m_downloading) m_downloading->SetVisible(true);
    } else {
      ClickAll(true);
    }
    if (m_search) m_search->SetWantReturn(false);
  }
  ::ShowWindow(host.GetHostWindow(), SW_HIDE);
  if (!host.IsPopupHost()) host.HideBrowser();
  host.GetPaintManager().SetSizeBox({});
  host.ShowAndFocus();
}

bool CSeeMoreSubjectToolViewUI::Build() {
  CNormalEditStateWindow& host = Host();
  DuiLib::CPaintManagerUI& manager = host.GetPaintManager();
  m_root = BuildPreviewContent(m_builder, kSkin, nullptr, manager, kWho);
  if (!m_root) return false;
  auto find = [&](const wchar_t* name) { return FindPreviewControl(manager, m_root, name, kWho); };
  m_subjects = dynamic_cast<DuiLib::CContainerUI*>(find(L"subject_lay"));
  m_mainTab = dynamic_cast<DuiLib::CTabLayoutUI*>(find(L"main_tab"));
  m_sortCombo = find(L"combo_sort_type");
  m_search = dynamic_cast<DuiLib::CRichEditUI*>(find(L"edit_search"));
  m_downloading = find(L"downloading_layout");
  // The order is offered, not followed: later choices change nothing.
  if (auto* combo = dynamic_cast<DuiLib::CComboUI*>(m_sortCombo); combo && combo->GetCount() > 0) combo->SelectItem(0);
  BuildSubjectOptions();
  manager.AddNotifier(this);
  m_root->OnDestroy += DuiLib::MakeDelegate(this, &CSeeMoreSubjectToolViewUI::OnRootDestroy);
  host.SetContentTag(kContentTag);
  host.SetContent(m_root);
  if (m_allOption) m_allOption->Selected(true, false);
  return true;
}

DuiLib::COptionUI* CSeeMoreSubjectToolViewUI::AddSubjectOption(const std::wstring& text, const std::wstring& page,
                                                               bool visible) {
  auto* option = new DuiLib::COptionUI;
  option->SetName(L"btn_subject_item");
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } looks[] = {{L"autocalcwidth", L"true"},
               {L"minwidth", L"80"},
               {L"height", L"40"},
               {L"textcolor", L"#FF000001"},
               {L"textpadding", L"0,8,3,0"},
               {L"selectedtextcolor", L"#FFFFFFFF"},
               {L"selectedimage", L"file='Guide\\course_bk.png' corner='5,28,28,5'"},
               {L"bkimage", L"file='Guide\\course_bkUS.png' corner='5,28,28,5'"},
               {L"font", L"130000"},
               {L"bordersize", L"0"},
               {L"bordercolor", L"#FFD9D9D9"}};
  for (const auto& look : looks) option->SetAttribute(look.name, look.value);
  option->SetText(text.c_str());
  option->SetUserData(page.c_str());
  option->SetVisible(visible);
  if (m_subjects) {
    m_subjects->Add(option);
    option->SetGroup(L"subject_tool");
  }
  return option;
}

void CSeeMoreSubjectToolViewUI::BuildSubjectOptions() {
  m_allOption = AddSubjectOption(DuiLib::CLanguage::GetText(kAllText).GetData(), kAll, true);
  m_searchOption = AddSubjectOption(L"", kSearch, false);
  std::vector<SubjectHandle> subjects;
  // A catalogue that cannot be loaded gives no subjects.
  if (!SubjectToolConfig::GetInstance()->GetAllSubjects(subjects)) return;
  for (const SubjectHandle& subject : subjects) {
    if (subject) AddSubjectOption(subject->text, subject->code, true);
  }
}

void CSeeMoreSubjectToolViewUI::ClickAll(bool posted) {
  if (m_allOption) Host().GetPaintManager().SendNotify(m_allOption, L"click", 0, 0, posted);
}

void CSeeMoreSubjectToolViewUI::Refresh() {
  bool browserModule = false;
  const int status = KyrPlayerSlot::Get().GetUnzipStatus(browserModule, false);
  // While the package is still being prepared nothing changes.
  if (status != kUnzipReady && browserModule) return;
  if (m_downloading) m_downloading->SetVisible(false);
  ClickAll(true);
}

bool CSeeMoreSubjectToolViewUI::OnRootDestroy(void*) {
  Host().GetPaintManager().RemoveNotifier(this);
  Forget();
  return true;
}

void CSeeMoreSubjectToolViewUI::Forget() {
  m_root = nullptr;
  m_subjects = nullptr;
  m_mainTab = nullptr;
  m_sortCombo = nullptr;
  m_search = nullptr;
  m_downloading = nullptr;
  m_allOption = nullptr;
  m_searchOption = nullptr;
  m_current = nullptr;
  m_states.clear();
}

// ---- notifications

void CSeeMoreSubjectToolViewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (!m_root) return;
  DuiLib::CControlUI* sender = msg.pSender;
  if (msg.sType == kRebuildBar) {
    if (sender && m_mainTab && m_mainTab->GetItemIndex(sender) >= 0) RebuildPageBar(sender->GetName().GetData(), false);
    return;
  }
  if (msg.sType == L"return") {
    if (Is(sender, L"edit_search") && m_mainTab) Search();
    return;
  }
  if (msg.sType != L"click") return;
  if (Is(sender, L"btn_close")) {
    Host().HideWindow();
  } else if (Is(sender, L"btn_search")) {
    if (m_mainTab) Search();
  } else if (Is(sender, L"btn_refresh")) {
    Refresh();
  } else if (Is(sender, L"btn_subject_item")) {
    m_current = dynamic_cast<DuiLib::COptionUI*>(sender);
    SelectSubject(sender->GetUserData().GetData());
  } else if (Is(sender, L"item_page")) {
    GoToPage(static_cast<int>(sender->GetTag()));
  } else if (Is(sender, L"page_ends")) {
    GoToPage(static_cast<int>(sender->GetTag()));
    // The sender is an item of the bar: the bar is made again once this click is over.
    if (m_current) {
      if (DuiLib::CContainerUI* page = PageOf(m_current->GetUserData().GetData())) {
        Host().GetPaintManager().SendNotify(page, kRebuildBar, 0, 0, true);
      }
    }
  } else if (Is(sender, L"page_up") || Is(sender, L"page_down")) {
    const SPageState* state = m_current ? StateOf(m_current->GetUserData().GetData()) : nullptr;
    if (!state) return;
    const int step = Is(sender, L"page_up") ? -kPagesShown : kPagesShown;
    sender->SetTag(static_cast<UINT_PTR>(state->current + step));
    GoToPage(state->current + step);
    RebuildPageBar(m_current->GetUserData().GetData(), false);
  }
}

// ---- subjects, pages and search

DuiLib::CContainerUI* CSeeMoreSubjectToolViewUI::PageOf(const std::wstring& name) const {
  if (!m_mainTab) return nullptr;
  for (int i = 0; i < m_mainTab->GetCount(); ++i) {
    DuiLib::CControlUI* page = m_mainTab->GetItemAt(i);
    if (page && page->GetName().GetData() == name) return dynamic_cast<DuiLib::CContainerUI*>(page);
  }
  return nullptr;
}

const CSeeMoreSubjectToolViewUI::SPageState* CSeeMoreSubjectToolViewUI::StateOf(const std::wstring& page) const {
  const auto found = m_states.find(page);
  return found == m_states.end() ? nullptr : found->second.get();
}

void CSeeMoreSubjectToolViewUI::SelectSubject(const std::wstring& name) {
  if (!m_mainTab) return;
  DuiLib::CContainerUI* page = PageOf(name);
  if (!page) {
    DuiLib::CPaintManagerUI& manager = Host().GetPaintManager();
    page = BuildPreviewContent(m_pageBuilder, kPageSkin, nullptr, manager, kWho);
    if (!page) return;
    page->SetName(name.c_str());
    page->SetVisible(false);
    m_mainTab->Add(page);
    auto state = std::make_unique<SPageState>();
    state->bar = dynamic_cast<DuiLib::CContainerUI*>(page->FindSubControl(L"scroll_ctn"));
    state->list = dynamic_cast<DuiLib::CTileLayoutUI*>(page->FindSubControl(L"tool_list"));
    state->up = dynamic_cast<DuiLib::CButtonUI*>(page->FindSubControl(L"page_up"));
    state->down = dynamic_cast<DuiLib::CButtonUI*>(page->FindSubControl(L"page_down"));
    m_pageSize = PageSizeFor(m_monitorWidth);
    if (state->list) {
      state->list->SetColumns(ColumnsFor(m_monitorWidth));
      FitListToCards(*state->list, ColumnsFor(m_monitorWidth), CardWidthFor(m_monitorWidth));
    }
    SubjectToolConfig* catalogue = SubjectToolConfig::GetInstance();
    if (name == kAll) {
      std::vector<SubjectToolHandle> tools;
      catalogue->GetSubjectTools(nullptr, tools);
      state->total = static_cast<int>(tools.size());
    } else if (name != kSearch) {
      std::vector<SubjectToolHandle> tools;
      catalogue->GetSubjectTools(name.c_str(), tools);
      state->total = static_cast<int>(tools.size());
    }
    m_states[name] = std::move(state);
    RebuildPageBar(name, true);
    page->SetVisible(true);
  }
  m_mainTab->SelectItem(page);
}

std::vector<SubjectToolHandle> CSeeMoreSubjectToolViewUI::ToolsOf(const std::wstring& name, SPageState& state) const {
  std::vector<SubjectToolHandle> tools;
  SubjectToolConfig* catalogue = SubjectToolConfig::GetInstance();
  if (name == kAll) {
    catalogue->GetSubjectTools(nullptr, tools);
  } else if (name == kSearch) {
    if (!catalogue->SearchTools(m_keyword.c_str(), tools)) tools.clear();
    state.total = static_cast<int>(tools.size());
  } else {
    catalogue->GetSubjectTools(name.c_str(), tools);
  }
  return tools;
}

void CSeeMoreSubjectToolViewUI::GoToPage(int target) {
  if (!m_current || !m_mainTab) return;
  const std::wstring name = m_current->GetUserData().GetData();
  const auto found = m_states.find(name);
  if (found == m_states.end()) return;
  SPageState& state = *found->second;
  if (target == state.current) return;
  if (state.list) state.list->RemoveAll();
  state.current = std::clamp(target, 0, std::max(state.pageCount - 1, 0));
  const int pagesBefore = state.pageCount;
  const std::vector<SubjectToolHandle> tools = ToolsOf(name, state);
  if (!tools.empty() && state.list) {
    state.list->SetVisible(false);
    const size_t first = static_cast<size_t>(state.current) * static_cast<size_t>(m_pageSize);
    for (size_t i = first; i < tools.size() && i < first + static_cast<size_t>(m_pageSize); ++i) {
      if (!tools[i]) continue;
      // The card holds a model of its own.
      CResourceModelItemUI* card = CreateResourceModelItem(ModelHandle<IModel>(new CSubjectToolModel(*tools[i].Get())));
      if (!card) continue;
      state.list->Add(card);
      card->SetFixedHeight(kCardHeight);
      if (DuiLib::CControlUI* content = card->FindSubControl(L"content")) content->SetFixedHeight(kCardContentHeight);
      card->SetFixedWidth(CardWidthFor(m_monitorWidth));
    }
    state.list->SetVisible(true);
  }
  // A search knows its count only now: its bar then reaches every page found.
  if (name == kSearch && PageCountOf(state.total, m_pageSize) != pagesBefore) {
    if (DuiLib::CContainerUI* page = PageOf(name)) Host().GetPaintManager().SendNotify(page, kRebuildBar, 0, 0, true);
  }
}

void CSeeMoreSubjectToolViewUI::Search() {
  if (!m_search || !m_mainTab || !m_searchOption) return;
  const std::wstring text = TrimBothEnds(m_search->GetText().GetData());
  if (text.empty() || text == m_search->GetTipText().GetData()) return;
  m_keyword = text;
  if (DuiLib::CContainerUI* old = PageOf(kSearch)) {
    m_states.erase(kSearch);
    m_mainTab->Remove(old);
  }
  Host().GetPaintManager().SendNotify(m_searchOption, L"click");
  // No subject option shows as chosen for a search.
  if (m_allOption) {
    m_allOption->Selected(true, false);
    m_allOption->Selected(false, false);
  }
}
