#include "resource/seemore/see_more_vr_dialog_ui.h"

#include <json/json.h>

#include <algorithm>
#include <map>

#include "app/controls/control_factory.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/toast.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/url/platform_urls.h"
#include "cloud/url/resource_query_urls.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"
#include "platform/dui/rich_edit_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/card/card_factory.h"
#include "resource/card/components.h"
#include "resource/card/item_handler.h"
#include "resource/seemore/page_group.h"
#include "resource/seemore/see_more_requests.h"

namespace {

constexpr int kAllText = 128004;
constexpr int kEmptyPageText = 128007;
constexpr DWORD kToastMs = 2000;
constexpr int kSubjectListLimit = 100;
constexpr int kRowHeight = 38;
constexpr int kRowIndent = 30;
constexpr int kTileHeight = 135;
constexpr int kTileRowHeight = 157;
constexpr int kListCapacity = 1024;
constexpr DWORD kOptionColor = 0xFF0FB0B6;
constexpr DWORD kChosenOptionColor = 0xFFFF2524;
constexpr wchar_t kSubjectCountsPath[] =
    L"/v0.6/assets/actions/query/count?coverage=Org/zv/&groupby=subject&category=$RT0400 and $F070004"
    L"&category=$RT0402&category=$RT0403";

std::wstring ColorText(DWORD color) {
  wchar_t text[16];
  swprintf(text, 16, L"#%08X", color);
  return text;
}

// The card kind of a VR item's media type: package, panorama picture, panorama video.
int VRCardKind(int mediaType) {
  switch (mediaType) {
    case 0: return 12;
    case 1: return 21;
    case 2: return 22;
    default: return 0;
  }
}

}  // namespace

SVRGeometry VRGeometryFor(int ownerWidth) {
  if (ownerWidth >= 1040 && ownerWidth <= 1240) return {1024, 150, 820};
  return {1225, 175, 1020};
}

std::vector<int> CountsOfSubjects(const char* body, int length, const std::vector<std::wstring>& subjectCodes) {
  std::vector<int> counts(subjectCodes.size(), 0);
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // The answer is read from its bytes and its length; nothing is written behind it.
  if (body == nullptr || length <= 0 || !reader->parse(body, body + length, &root, nullptr) || !root.isObject()) {
    return counts;
  }
  for (size_t i = 0; i < subjectCodes.size(); ++i) {
    const Json::Value& member = root[WideToUtf8(subjectCodes[i])];
    if (member.isInt()) counts[i] = std::max(0, member.asInt());
  }
  return counts;
}

std::wstring EnglishSubjectTitle(const std::wstring& title) {
  static const std::map<std::wstring, std::wstring> kEnglish = {
      {L"全部", L"All"},          {L"地理", L"Geography"},  {L"科学", L"Science"},
      {L"历史", L"History"},      {L"英语", L"English"},    {L"生物", L"Organisms"},
      {L"物理", L"Physics"},      {L"思想品德", L"Ideology and Morality"}, {L"化学", L"Chemistry"},
  };
  const auto found = kEnglish.find(title);
  return found != kEnglish.end() ? found->second : std::wstring();
}

CSeeMoreVRDialogUI::CSeeMoreVRDialogUI() = default;

CSeeMoreVRDialogUI::~CSeeMoreVRDialogUI() {
  m_request.Cancel();
  m_pageRequests.clear();
}

DuiLib::CControlUI* CSeeMoreVRDialogUI::CreateControl(const wchar_t* className) {
  return wcscasecmp(className, L"GifAnim") == 0 ? CreateProgramControl(className) : nullptr;
}

DuiLib::CControlUI* CSeeMoreVRDialogUI::Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }

void CSeeMoreVRDialogUI::SetShown(const wchar_t* name, bool shown) {
  if (DuiLib::CControlUI* control = Find(name)) control->SetVisible(shown);
}

bool CSeeMoreVRDialogUI::Loading() const {
  if (m_request.Pending()) return true;
  return std::any_of(m_pageRequests.begin(), m_pageRequests.end(), [](const auto& r) { return r && r->Pending(); });
}

void CSeeMoreVRDialogUI::InitWindow() {
  HWND owner = GetWindow(GetHWND(), GW_OWNER);
  RECT rc{};
  if (owner != nullptr && GetWindowRect(owner, &rc)) {
    m_geometry = VRGeometryFor(rc.right - rc.left);
    MoveWindow(GetHWND(), rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  } else {
    m_geometry = VRGeometryFor(0);
  }
  if (DuiLib::CControlUI* layout = Find(L"mainWindowLayout")) layout->SetFixedWidth(m_geometry.layoutWidth);
  m_firstRow = dynamic_cast<DuiLib::CContainerUI*>(Find(L"classify_list"));
  m_furtherRows = dynamic_cast<DuiLib::CContainerUI*>(Find(L"classify_list_more"));
  m_list = dynamic_cast<DuiLib::CTileLayoutUI*>(Find(L"vr_list"));
  m_search = dynamic_cast<DuiLib::CRichEditUI*>(Find(L"edit_search_vr"));
  m_loading = dynamic_cast<CGifAnimUI*>(Find(L"loading"));
  if (m_search != nullptr) m_search->SetWantReturn(false);
  m_pageBar.Attach(m_PaintManager, [this](int page) { OnPageOptionSelected(page); });
  LoadClassifications();
}

void CSeeMoreVRDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  struct SRow {
    const wchar_t* type;
    const wchar_t* sender;
    void (*run)(CSeeMoreVRDialogUI&, DuiLib::TNotifyUI&);
  };
  using W = CSeeMoreVRDialogUI;
  using N = DuiLib::TNotifyUI;
  static const SRow kRows[] = {
      {L"click", L"btn_search_vr", [](W& w, N&) { w.OnSearch(); }},
      {L"click", L"btn_close", [](W& w, N&) { w.Close(1); }},
      {L"click", L"btn_expand", [](W& w, N&) { w.ExpandClassifications(); }},
      {L"click", L"btn_collapse", [](W& w, N&) { w.CollapseClassifications(); }},
      {L"click", L"item_classify", [](W& w, N& m) { w.OnClassificationClick(dynamic_cast<CItemOptionUI*>(m.pSender)); }},
      {L"return", L"edit_search_vr", [](W& w, N&) { w.OnSearch(); }},
      {L"click", L"firstPage", [](W& w, N&) { w.m_pageBar.ShowFirstPageGroup(); }},
      {L"click", L"lastPage", [](W& w, N&) { w.m_pageBar.ShowLastPageGroup(); }},
      {L"click", L"pageUp", [](W& w, N&) { w.m_pageBar.ShiftPageGroup(false); }},
      {L"click", L"pageDown", [](W& w, N&) { w.m_pageBar.ShiftPageGroup(true); }},
      {L"click", L"refresh", [](W& w, N&) { w.Refresh(); }},
  };
  for (const SRow& row : kRows) {
    if (msg.sType == row.type && msg.pSender != nullptr && msg.pSender->GetName().CompareNoCase(row.sender) == 0) {
      WriteNoticeLine(msg);
      return row.run(*this, msg);
    }
  }
}

void CSeeMoreVRDialogUI::LoadClassifications() {
  ShowClassificationLoading();
  if (!m_request.Send(CloudDownload(BuildCategoryDataSearchUrl(L"", 0, kSubjectListLimit)),
                      [this](const std::string* answer) { OnClassificationsReply(answer); })) {
    OnClassificationsReply(nullptr);
  }
}

void CSeeMoreVRDialogUI::ShowClassificationLoading() {
  SetShown(L"lay_expand", false);
  SetShown(L"lay_collapse", false);
  if (DuiLib::CControlUI* mask = Find(L"classify_list_mask")) {
    mask->SetBkColor(0xFFFFFFFF);
    mask->SetVisible(true);
  }
  if (m_loading != nullptr) m_loading->PlayGif();
}

void CSeeMoreVRDialogUI::HideClassificationLoading() {
  SetShown(L"classify_list_mask", false);
  if (m_loading != nullptr) m_loading->StopGif();
}

void CSeeMoreVRDialogUI::ShowNetless() {
  SetShown(L"netless", true);
  SetShown(L"vr_list", false);
  SetShown(L"pageScroll", false);
}

void CSeeMoreVRDialogUI::OnClassificationsReply(const std::string* answer) {
  CByteStream subjects(kListCapacity);
  if (answer != nullptr && ParseCategoryDataList(answer->data(), &subjects, static_cast<int>(answer->size()))) {
    return RequestSubjectCounts(subjects);
  }
  if (answer == nullptr) ShowNetless();
  SetShown(L"lay_expand", false);
  SetShown(L"lay_collapse", false);
  HideClassificationLoading();
}

void CSeeMoreVRDialogUI::RequestSubjectCounts(CByteStream& subjects) {
  subjects.position = 0;
  const int count = subjects.size >= 4 ? subjects.ReadInt() : 0;
  m_classifications.clear();
  for (int i = 0; i < count; ++i) {
    VRClassification classification;
    classification.identifier = subjects.ReadWString();
    classification.title = subjects.ReadWString();
    classification.subjectCode = subjects.ReadWString();
    m_classifications.push_back(std::move(classification));
  }
  // No subject: nothing to count, and the mask goes down rather than spinning on.
  if (m_classifications.empty()) return HideClassificationLoading();
  if (!m_request.Send(CloudDownload(kSubjectCountsPath), [this](const std::string* a) { OnSubjectCountsReply(a); })) {
    OnClassificationsReply(nullptr);
  }
}

void CSeeMoreVRDialogUI::OnSubjectCountsReply(const std::string* answer) {
  SetShown(L"lay_expand", true);
  SetShown(L"lay_collapse", false);
  HideClassificationLoading();
  if (answer == nullptr) return ShowNetless();
  std::vector<std::wstring> codes;
  for (const VRClassification& classification : m_classifications) codes.push_back(classification.subjectCode);
  const std::vector<int> counts = CountsOfSubjects(answer->data(), static_cast<int>(answer->size()), codes);
  for (size_t i = 0; i < counts.size(); ++i) m_classifications[i].count = counts[i];
  std::erase_if(m_classifications, [](const VRClassification& c) { return c.count == 0; });
  if (m_classifications.empty()) return;
  if (!m_request.Send(CloudDownload(BuildVRResourceQueryUrlSimple(L"", L"", L"", 0)),
                      [this](const std::string* a) { OnAllTotalReply(a); })) {
    ShowNetless();
  }
}

void CSeeMoreVRDialogUI::OnAllTotalReply(const std::string* answer) {
  if (answer == nullptr) return ShowNetless();
  VRClassification all;
  all.title = DuiLib::CLanguage::GetText(kAllText).GetData();
  all.count = std::max(0, ParseTotalCount(answer->data(), static_cast<int>(answer->size())));
  m_classifications.insert(m_classifications.begin(), std::move(all));
  std::stable_sort(m_classifications.begin(), m_classifications.end(),
                   [](const VRClassification& a, const VRClassification& b) { return a.count > b.count; });
  if (GetAppSettings()->GetLanguageCode() == L"en_US") TranslateClassificationTitles();
  BuildClassificationList();
}

void CSeeMoreVRDialogUI::TranslateClassificationTitles() {
  for (VRClassification& classification : m_classifications) {
    const std::wstring english = EnglishSubjectTitle(classification.title);
    if (!english.empty()) classification.title = english;
  }
}

void CSeeMoreVRDialogUI::RemoveFurtherRows() {
  DuiLib::CControlUI* expanded = Find(L"lay_classification_expanded");
  if (m_furtherRows != nullptr) {
    if (expanded != nullptr) {
      expanded->SetFixedHeight(std::max(0, expanded->GetFixedHeight() - kRowHeight * m_furtherRows->GetCount()));
    }
    m_furtherRows->RemoveAll();
  }
  if (m_firstRow != nullptr) m_firstRow->RemoveAll();
  m_options.clear();
  m_pageRequests.clear();
}

DuiLib::CContainerUI* CSeeMoreVRDialogUI::OpenFurtherRow() {
  auto* row = new DuiLib::CHorizontalLayoutUI;
  row->SetInset(RECT{kRowIndent, 0, 0, 0});
  row->SetChildPadding(m_firstRow->GetChildPadding());
  row->SetFixedWidth(m_firstRow->GetFixedWidth());
  row->SetFixedHeight(kRowHeight);
  m_furtherRows->Add(row);
  if (DuiLib::CControlUI* expanded = Find(L"lay_classification_expanded")) {
    expanded->SetFixedHeight(expanded->GetFixedHeight() + kRowHeight);
  }
  return row;
}

void CSeeMoreVRDialogUI::BuildClassificationList() {
  if (m_firstRow == nullptr || m_furtherRows == nullptr) return;
  RemoveFurtherRows();
  m_firstRow->SetFixedWidth(m_geometry.listWidth);
  DuiLib::CContainerUI* row = nullptr;  // the further row being filled; none while in the first row
  int used = 0;
  for (size_t i = 0; i < m_classifications.size(); ++i) {
    const VRClassification& classification = m_classifications[i];
    auto* option = new CItemOptionUI;
    option->SetName(L"item_classify");
    option->SetGroup(L"item_group");
    option->SetAttribute(L"textcolor", ColorText(kOptionColor).c_str());
    option->OnSelected += DuiLib::MakeDelegate(this, &CSeeMoreVRDialogUI::OnClassificationSelectChanged);
    option->SetUserData(classification.subjectCode.c_str());
    option->SetTag(i);
    wchar_t text[256];
    swprintf(text, 256, L"%ls( %d )", classification.title.c_str(), classification.count);
    option->SetText(text);
    const int width = DuiLib::CRenderEngine::GetTextSize(nullptr, &m_PaintManager, text, -1, DuiLib::DT_SINGLELINE).cx;
    option->SetFixedWidth(width);
    m_options.push_back(option);
    m_pageRequests.push_back(std::make_unique<CTreeRequest>(L"VR see-more page"));
    if (row == nullptr) {
      used += width + m_firstRow->GetChildPadding();
      if (used < m_firstRow->GetFixedWidth()) {
        m_firstRow->Add(option);
        continue;
      }
      row = OpenFurtherRow();
      used = width + kRowIndent;
    } else {
      used += width + row->GetChildPadding();
      if (used >= row->GetFixedWidth()) {
        row = OpenFurtherRow();
        used = width + kRowIndent;
      }
    }
    row->Add(option);
  }
  if (m_furtherRows->GetCount() == 0) {
    SetShown(L"lay_expand", false);
    SetShown(L"lay_collapse", false);
  }
  if (m_firstRow->GetCount() == 0) return;
  auto* first = static_cast<CItemOptionUI*>(m_firstRow->GetItemAt(0));
  first->Selected(true);
  m_PaintManager.SendNotify(first, L"click", 0, 0, true);
}

bool CSeeMoreVRDialogUI::OnClassificationSelectChanged(void* notice) {
  auto* option = dynamic_cast<CItemOptionUI*>(static_cast<DuiLib::TNotifyUI*>(notice)->pSender);
  if (option != nullptr) {
    option->SetAttribute(L"textcolor", ColorText(option->IsSelected() ? kChosenOptionColor : kOptionColor).c_str());
  }
  return true;
}

void CSeeMoreVRDialogUI::ExpandClassifications() {
  SetShown(L"lay_expand", false);
  SetShown(L"lay_collapse", true);
  SetShown(L"lay_classification_expanded", true);
  DuiLib::CControlUI* expanded = Find(L"lay_classification_expanded");
  if (DuiLib::CControlUI* area = Find(L"lay_classification")) {
    area->SetFixedHeight((expanded ? expanded->GetFixedHeight() : 0) + kRowHeight);
  }
  if (DuiLib::CControlUI* height = Find(L"HeightLayout")) height->SetFixedHeight(height->GetFixedHeight() + kRowHeight);
}

void CSeeMoreVRDialogUI::CollapseClassifications() {
  SetShown(L"lay_expand", true);
  SetShown(L"lay_collapse", false);
  SetShown(L"lay_classification_expanded", false);
  if (DuiLib::CControlUI* area = Find(L"lay_classification")) area->SetFixedHeight(kRowHeight);
  if (DuiLib::CControlUI* height = Find(L"HeightLayout")) height->SetFixedHeight(height->GetFixedHeight() - kRowHeight);
}

int CSeeMoreVRDialogUI::FurtherRows() const { return m_furtherRows != nullptr ? m_furtherRows->GetCount() : 0; }

void CSeeMoreVRDialogUI::OnClassificationClick(CItemOptionUI* option) {
  if (option == nullptr || option->GetTag() >= m_classifications.size()) return;
  m_selected = static_cast<int>(option->GetTag());
  m_keyword.clear();
  m_pageBar.Build(SeeMorePageCount(m_classifications[m_selected].count));
}

void CSeeMoreVRDialogUI::OnSearch() {
  std::wstring text = m_search != nullptr ? m_search->GetText().Str() : std::wstring();
  TrimSpaces(text);
  if (text.empty() || m_selected < 0) return;
  if (m_search != nullptr && m_search->GetTipText().CompareNoCase(text.c_str()) == 0) return;
  m_keyword = text;
  if (m_list != nullptr) m_list->RemoveAll();
  const std::wstring url =
      BuildVRResourceQueryUrlSimple(L"", m_keyword, m_classifications[m_selected].subjectCode, 0);
  m_request.Send(CloudDownload(url), [this](const std::string* answer) { OnTotalReply(answer); });
}

void CSeeMoreVRDialogUI::OnTotalReply(const std::string* answer) {
  if (answer == nullptr) return ShowNetless();
  m_pageBar.Build(SeeMorePageCount(ParseTotalCount(answer->data(), static_cast<int>(answer->size()))));
}

void CSeeMoreVRDialogUI::ShowListLoading(bool shown) {
  SetShown(L"scrollMak", shown);
  SetShown(L"vr_list_mask", shown);
  if (m_loading == nullptr) return;
  if (shown) {
    m_loading->PlayGif();
  } else {
    m_loading->StopGif();
  }
}

void CSeeMoreVRDialogUI::OnPageOptionSelected(int page) {
  if (m_selected < 0 || static_cast<size_t>(m_selected) >= m_pageRequests.size()) return;
  const size_t chosen = static_cast<size_t>(m_selected);
  ShowListLoading(true);
  if (m_list != nullptr) m_list->RemoveAll();
  const std::wstring url = BuildVRResourceQueryUrl(L"", m_keyword, m_classifications[chosen].subjectCode,
                                                   (page - 1) * kSeeMorePageSize, kSeeMorePageSize, 0, 0);
  const auto onPage = [this, chosen](const std::string* a) { OnPageReply(chosen, a); };
  if (!m_pageRequests[chosen]->Send(CloudDownload(url), onPage)) {
    OnPageReply(chosen, nullptr);
  }
}

void CSeeMoreVRDialogUI::OnPageReply(size_t classification, const std::string* answer) {
  ShowListLoading(false);
  if (classification >= m_classifications.size()) return;
  if (answer == nullptr) return ShowNetless();
  auto page = std::make_shared<CByteStream>(kListCapacity);
  if (!ParseVRResourceList(answer->data(), page.get(), static_cast<int>(answer->size()))) return;
  m_classifications[classification].keptPage = page;
  if (static_cast<int>(classification) == m_selected) AddVRCards(*page);
}

void CSeeMoreVRDialogUI::AddVRCards(CByteStream& list) {
  if (m_list == nullptr) return;
  m_list->RemoveAll();
  list.position = 0;
  const int count = list.size >= 4 ? list.ReadInt() : 0;
  if (count < 1) {
    ShowToast(DuiLib::CLanguage::GetText(kEmptyPageText).GetData(), false, kToastMs);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int online = list.ReadInt();
    const int kind = VRCardKind(list.ReadInt());
    CStyleItemUI* card = CreateResourceItem(-1, kind, 0, online != 0);
    if (card == nullptr) break;
    if (IItemHandler* handler = card->GetHandler()) handler->ReadFrom(list);
    m_list->Add(card);
    card->SetFixedHeight(kTileHeight);
    card->SetFixedWidth(m_geometry.tileWidth);
  }
  const int columns = std::max(1, m_list->GetColumns());
  const int rows = (m_list->GetCount() + columns - 1) / columns;
  m_list->SetFixedHeight(rows * kTileRowHeight);
  if (DuiLib::CControlUI* listLayout = Find(L"lay_vr_list")) listLayout->SetFixedHeight(rows * kTileRowHeight);
  if (auto* body = dynamic_cast<DuiLib::CContainerUI*>(Find(L"lay_body"))) {
    body->SetInset(rows > 3 ? RECT{30, 20, 10, 0} : RECT{30, 20, 30, 0});
  }
}

void CSeeMoreVRDialogUI::Refresh() {
  SetShown(L"netless", false);
  SetShown(L"vr_list", true);
  SetShown(L"pageScroll", true);
  m_pageRequests.clear();
  m_classifications.clear();
  m_selected = -1;
  LoadClassifications();
}
