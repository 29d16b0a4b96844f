// The group explorer's parts of a search: the results found among the
// teacher's own files, grouped by catalogue category, and the hot words shown
// when a search finds nothing, two rows of coloured word buttons that slide in.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "app/controls/edit_clear_ui.h"
#include "app/controls/slider_tab_layout.h"
#include "core/animation/action_manager.h"
#include "core/animation/pos_change_animation.h"
#include "core/helpers/file_type_table.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/win/debug_output.h"
#include "resource/card/skin/local_item_ui.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/tab_layout_local_page_ui.h"

namespace {

constexpr const wchar_t* kSectionSkin = L"RightBar\\LocalSearch.xml";
constexpr const wchar_t* kHotWordRowSkin = L"RightBar\\SearchFailCommand.xml";
constexpr const wchar_t* kLocalCardSkin = L"RightBar\\Item\\LocalItem.xml";
constexpr int kHotWordsPerRow = 4;
constexpr int kHotWordArea = 430;
// The pages that hold a search-fail window: the search page's under its no-result tip, the local results'.
const wchar_t* const kSearchFailPages[] = {L"searchcontent", L"localsearchcontent"};
const wchar_t* const kHotWordColours[] = {L"#FFE74C3C", L"#FF8E44AD", L"#FFF39C12",
                                          L"#FF3498DB", L"#FF1ABC9C", L"#FFB45B3E"};

template <typename T>
T* As(DuiLib::CControlUI* control, const wchar_t* face) {
  return control ? static_cast<T*>(control->GetInterface(face)) : nullptr;
}

// The local page's tab of a file type, -1 for types it has none for.
int TabOfType(int type) { return type >= kFileTypePresentation && type <= kFileTypeAudio ? type - 50001 : -1; }

}  // namespace

void CGroupExplorerUI::SetLocalSearchResults(LocalSearchResults results, const std::wstring& keyword) {
  m_localResults = std::move(results);
  m_searchKeyword = keyword;
  m_localResultCount = 0;
  for (const auto& [key, entries] : m_localResults) m_localResultCount += static_cast<int>(entries.size());
}

bool CGroupExplorerUI::OnLocalSearchResults(SEventRecord*) {
  ShowLocalSearchResults();
  return true;
}

void CGroupExplorerUI::ShowLocalSearchResults() {
  auto* tab = As<DuiLib::CTabLayoutUI>(Find(L"localSearchTab"), L"TabLayout");
  auto* folder = As<DuiLib::CContainerUI>(Find(L"localSearchFolder"), L"Container");
  // The results lie on the search page, above the cloud's: the page on show stays.
  if (!tab || !folder) return;
  tab->SelectItem(0);
  folder->RemoveAll();
  m_localResultsPresent = m_localResultCount > 0;
  DuiLib::CDialogBuilder sections;
  for (const auto& [key, entries] : m_localResults) {
    if (entries.empty()) continue;
    DuiLib::CControlUI* made = sections.IsLoaded() ? sections.Create(this, &m_PaintManager)
                                                   : sections.Create(kSectionSkin, nullptr, this, &m_PaintManager);
    auto* section = As<DuiLib::CContainerUI>(made, L"Container");
    if (!section) {
      delete made;
      return;
    }
    folder->Add(section);
    auto* content = As<DuiLib::CContainerUI>(section->FindSubControl(L"searchSimpleContent"), L"Container");
    if (DuiLib::CControlUI* showAll = section->FindSubControl(L"showAllBtn")) {
      showAll->SetUserData(key.c_str());
      showAll->OnNotify += DuiLib::MakeDelegate(this, &CGroupExplorerUI::OnShowAllLocalResults);
    }
    if (DuiLib::CControlUI* title = section->FindSubControl(L"simpleTitle")) {
      title->SetText(key.c_str());
      title->SetToolTip(key.c_str());
    }
    if (DuiLib::CControlUI* count = section->FindSubControl(L"simpleCountText")) {
      count->SetText(DuiLib::CLanguage::Format(130005, {static_cast<long long>(entries.size())}));
    }
    PlaceLocalResults(*section, content, entries);
  }
  tab->SelectItem(0);
  // Over the cloud's results a count of none would only be in the way.
  if (DuiLib::CControlUI* header = Find(L"localSearchHeader")) header->SetVisible(m_localResultsPresent);
  UpdateSearchResultHeader();
}

// A new row starts where the type changes after an even number of cards.
void CGroupExplorerUI::PlaceLocalResults(DuiLib::CContainerUI& section, DuiLib::CContainerUI* content,
                                         const std::vector<SLocalSearchResult>& entries) {
  int height = 36;
  int previousType = -1;
  DuiLib::CContainerUI* row = nullptr;
  for (size_t placed = 0; placed < entries.size() && content; ++placed) {
    const SLocalSearchResult& entry = entries[placed];
    if (entry.type != previousType && placed % 2 == 0) {
      auto* rowBox = new DuiLib::CVerticalLayoutUI;
      rowBox->SetFixedHeight(140);
      rowBox->SetPadding(RECT{0, 10, 0, 0});
      row = new DuiLib::CHorizontalLayoutUI;
      row->SetChildPadding(20);
      rowBox->Add(row);
      content->Add(rowBox);
      height += 165;
    }
    previousType = entry.type;
    m_itemType = entry.type;
    auto* card = dynamic_cast<CLocalItemUI*>(Build(kLocalCardSkin));
    if (!card) continue;
    card->SetPath(entry.path);
    card->SetCardName(entry.name);
    card->SetChapter(entry.chapter);
    card->SetGroup(L"Locals");
    card->SetFixedWidth(150);
    // A result's row has room for its picture and its name only; its kind sets its own picture height as it is
    // added, so the row's comes after.
    card->SetChapterRow(false);
    if (row) row->Add(card);
    card->SetImageHeight(105);
  }
  section.SetFixedHeight(height);
}

void CGroupExplorerUI::UpdateSearchResultHeader() {
  if (DuiLib::CControlUI* history = Find(L"searchhistory")) history->SetVisible(false);
  if (auto* header = As<DuiLib::CLabelUI>(Find(L"localSearchHeader"), L"Label")) {
    header->SetShowHtml(true);
    header->SetText(
        DuiLib::CLanguage::FormatMarkup(130003, {m_searchKeyword, static_cast<long long>(m_localResultCount)}));
  }
  // Files found hide the hot words; none found leave them to the cloud's search, whose results may still come.
  DuiLib::CControlUI* fail = SearchFailWindowOnShow();
  DuiLib::CControlUI* results = Find(L"localSearchResults");
  if (fail && m_localResultsPresent) fail->SetVisible(false);
  if (results) {
    results->SetVisible(m_localResultsPresent);
    if (m_localResultsPresent && (m_currentCategory == 0 || m_currentCategory == 100)) results->NeedUpdate();
  }
  StopLoading();
}

bool CGroupExplorerUI::OnShowAllLocalResults(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"click" || !msg->pSender || !m_pLocalTabPage) return true;
  auto group = m_localResults.find(msg->pSender->GetUserData().Str());
  if (group == m_localResults.end()) return true;
  for (int i = 0; i < kSearchKinds; ++i) {
    CByteStream empty(16);
    empty.WriteInt(0);
    empty.position = 0;
    m_pLocalTabPage->FillLocal(i, empty, true);
  }
  for (int i = 0; i < kSearchKinds; ++i) {
    std::vector<const SLocalSearchResult*> ofType;
    for (const SLocalSearchResult& entry : group->second) {
      if (TabOfType(entry.type) == i) ofType.push_back(&entry);
    }
    if (ofType.empty()) continue;
    CByteStream files(10240);
    files.WriteInt(static_cast<int32_t>(ofType.size()));
    for (const SLocalSearchResult* entry : ofType) {
      files.WriteWString(entry->path);
      files.WriteWString(entry->name);
      files.WriteWString(entry->chapter);
    }
    files.position = 0;
    m_pLocalTabPage->FillLocal(i, files, true);
  }
  if (auto* tab = As<DuiLib::CTabLayoutUI>(Find(L"localSearchTab"), L"TabLayout")) tab->SelectItem(1);
  if (DuiLib::CControlUI* header = Find(L"localSearchHeader")) header->SetVisible(false);
  return true;
}

void CGroupExplorerUI::ShowSearchFailCommands(const std::vector<std::wstring>& words) {
  OutputDebugStringW(L"My:显示热词");
  // The cloud finding nothing is not nothing found when her own files are listed.
  if (m_localResultsPresent) return;
  DuiLib::CControlUI* window = SearchFailWindowOnShow();
  auto* commands = window ? As<DuiLib::CContainerUI>(static_cast<DuiLib::CContainerUI*>(window->GetInterface(
                                                          L"Container"))->FindSubControl(L"searchcommand"),
                                                      L"Container")
                          : nullptr;
  if (!commands) return;
  window->SetVisible(true);
  commands->SetVisible(false);
  for (int rowIndex = 0; rowIndex < 2; ++rowIndex) {
    const size_t first = static_cast<size_t>(rowIndex * kHotWordsPerRow);
    if (first >= words.size()) break;
    DuiLib::CDialogBuilder builder;
    auto* row = As<DuiLib::CContainerUI>(builder.Create(kHotWordRowSkin, nullptr, this, &m_PaintManager), L"Container");
    if (!row) return;
    m_hotWordRowWidth = 0;
    for (size_t i = first; i < words.size() && i < first + kHotWordsPerRow; ++i) {
      AddHotWord(*row, words[i], static_cast<int>(i - first) + 1);
    }
    row->SetName(rowIndex == 0 ? L"item0" : L"item1");
    commands->Add(row);
    m_widestHotWordRow = std::max(m_widestHotWordRow, m_hotWordRowWidth);
    SlideIn(*commands, *row, rowIndex);
  }
  const int side = (kHotWordArea - m_widestHotWordRow) / 2;
  commands->SetPadding(RECT{side, 0, side, 0});
  commands->SetVisible(true);
  commands->Invalidate();
}

void CGroupExplorerUI::AddHotWord(DuiLib::CContainerUI& row, const std::wstring& word, int position) {
  auto* button = new DuiLib::CButtonUI;
  button->SetText(word.c_str());
  const wchar_t* colour = kHotWordColours[std::rand() % 6];
  button->SetAttribute(L"textcolor", L"#FFFFFFFF");
  button->SetAttribute(L"bkcolor", colour);
  button->SetAttribute(L"font", L"160000");
  button->SetAttribute(L"mouse", L"true");
  button->SetAttribute(L"valign", L"vcenter");
  button->SetMouseEnabled(true);
  button->SetPadding(RECT{5, 0, 0, 0});
  const SIZE text = DuiLib::CRenderEngine::GetTextSize(m_PaintManager.GetPaintDC(), &m_PaintManager, word.c_str(),
                                                       button->GetFont(), DuiLib::DT_SINGLELINE);
  const int width = static_cast<int>(text.cx) + 10;
  button->SetFixedWidth(width);
  button->SetFixedHeight(25);
  button->OnNotify += DuiLib::MakeDelegate(this, &CGroupExplorerUI::OnHotWordClick);
  row.Add(button);
  m_hotWordRowWidth += width + (position < kHotWordsPerRow ? 5 : 0);
}

// Row 0 comes from the left and above, row 1 from the right, to where the layout puts them.
void CGroupExplorerUI::SlideIn(DuiLib::CContainerUI& commands, DuiLib::CContainerUI& row, int rowIndex) {
  commands.SetPos(commands.GetPos(), false);
  const RECT end = row.GetPos();
  const LONG dx = rowIndex == 0 ? -kHotWordArea : kHotWordArea;
  const LONG dy = rowIndex == 0 ? -50 : 0;
  auto* slide = new PosChangeAnimation;
  slide->SetParams(end.left + dx, end.top + dy, end.right + dx, end.bottom + dy, end.left, end.top, end.right,
                   end.bottom);
  slide->SetControlName(row.GetName().GetData());
  slide->Interval().interval = 40;
  slide->Interval().total = 30;
  ActionManager::GetInstance()->StartAnimation(&row, slide);
}

void CGroupExplorerUI::HideSearchFailCommands() {
  for (const wchar_t* pageName : kSearchFailPages) {
    DuiLib::CControlUI* page = Find(pageName);
    if (auto* commands = As<DuiLib::CContainerUI>(m_PaintManager.FindSubControlByName(page, L"searchcommand"),
                                                  L"Container")) {
      for (DuiLib::CControlUI* row : commands->Items()) ActionManager::GetInstance()->StopAnimationsOf(row);
      commands->RemoveAll();
    }
    if (DuiLib::CControlUI* window = m_PaintManager.FindSubControlByName(page, L"searchfailwindow")) {
      window->SetVisible(false);
    }
  }
  m_hotWordRowWidth = 0;
  m_widestHotWordRow = 0;
}

bool CGroupExplorerUI::OnHotWordClick(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"click" || !msg->pSender || msg->pSender->GetText().IsEmpty()) return true;
  auto* edit = dynamic_cast<CEditClearUI*>(Find(L"searchEdit"));
  if (!edit) return true;
  edit->SetText(msg->pSender->GetText());
  edit->SetAttribute(L"textcolor", L"#FF4F4F4F");
  edit->UpdateClearButton();
  return true;
}

// The hot words go to the search-fail window of the page on show, the local results' when none shows.
DuiLib::CControlUI* CGroupExplorerUI::SearchFailWindowOnShow() {
  if (m_pTabLayout) {
    DuiLib::CControlUI* shown = m_pTabLayout->GetItemAt(m_pTabLayout->GetCurSel());
    if (DuiLib::CControlUI* window = m_PaintManager.FindSubControlByName(shown, L"searchfailwindow")) return window;
  }
  return m_PaintManager.FindSubControlByName(Find(L"localsearchcontent"), L"searchfailwindow");
}

namespace {

constexpr wchar_t kHistoryRowHotImage[] = L"file='AboutMenu\\bk_item_hot.png' corner='10,10,10,10'";
constexpr wchar_t kHistoryRowImage[] = L"file='AboutMenu\\bk_lucency.png' corner='10,10,10,10'";
constexpr DWORD kHistoryRowHotText = 0xFFFFFFFF;
constexpr DWORD kHistoryRowText = 0xFF5F5F5F;
constexpr DWORD kPickedKeywordText = 0xFF4F4F4F;

void ColourHistoryRow(DuiLib::CControlUI& row, DWORD colour) {
  auto* box = As<DuiLib::CContainerUI>(&row, L"Container");
  if (!box) return;
  for (const wchar_t* name : {L"keyword", L"date"}) {
    if (auto* label = As<DuiLib::CLabelUI>(box->FindSubControl(name), L"Label")) label->SetTextColor(colour);
  }
}

}  // namespace

// A row of the search page's history lights up under the pointer.
void CGroupExplorerUI::OnSearchHistoryRowEnter(DuiLib::TNotifyUI& msg) {
  msg.pSender->SetBkImage(kHistoryRowHotImage);
  ColourHistoryRow(*msg.pSender, kHistoryRowHotText);
  m_searchHistoryRowHovered = true;
}

void CGroupExplorerUI::OnSearchHistoryRowLeave(DuiLib::TNotifyUI& msg) {
  msg.pSender->SetBkImage(kHistoryRowImage);
  ColourHistoryRow(*msg.pSender, kHistoryRowText);
  m_searchHistoryRowHovered = false;
}

// A history row clicked puts its keyword into the keyword edit, ready to be searched again.
void CGroupExplorerUI::OnSearchHistoryRowClick(DuiLib::TNotifyUI& msg) {
  auto* row = As<DuiLib::CContainerUI>(msg.pSender, L"Container");
  DuiLib::CControlUI* keyword = row ? m_PaintManager.FindSubControlByName(row, L"keyword") : nullptr;
  auto* edit = dynamic_cast<CEditClearUI*>(Find(L"searchEdit"));
  if (!keyword || !edit) return;
  edit->SetText(keyword->GetText());
  edit->SetTextColor(kPickedKeywordText);
  edit->UpdateClearButton();
  if (!m_searchHistoryRowHovered) {
    if (DuiLib::CControlUI* layout = m_PaintManager.FindSubControlByName(row, L"searchListItemLayout")) {
      ColourHistoryRow(*layout, kHistoryRowText);
    }
  }
}
