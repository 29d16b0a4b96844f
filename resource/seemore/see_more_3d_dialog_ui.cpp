#include "resource/seemore/see_more_3d_dialog_ui.h"

#include "cloud/cloud_request.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/tree/three_d_category_tree.h"
#include "cloud/url/platform_urls.h"
#include "cloud/url/resource_query_urls.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_label_element_ui.h"
#include "resource/seemore/page_group.h"
#include "resource/seemore/see_more_dialog_ui.h"
#include "resource/seemore/see_more_requests.h"

namespace {

constexpr int kAllTypesText = 250005;
constexpr int kFailedText = 128010;
constexpr int kEmptyText = 128007;
constexpr int kTypeCategoryLimit = 200;
constexpr int kTypeWidth = 100;
constexpr int kTypeHeight = 30;
constexpr int kRowHeight = 24;
constexpr int kTypeFont = 120000;
constexpr wchar_t kTypeButtonImage[] = L"RightBar/btnType_normal.png";
constexpr wchar_t kTypeComboImage[] = L"RightBar/comType_normal.png";

std::wstring Image(const wchar_t* file, const wchar_t* source) {
  return std::wstring(L"file='") + file + L"' source='" + source + L"' corner='2,0,30,0'";
}

}  // namespace

CSeeMore3DDialogUI::~CSeeMore3DDialogUI() { m_typeRequest.Cancel(); }

void CSeeMore3DDialogUI::InitKind() {
  StyleCombos(false);
  if (DuiLib::CControlUI* filters = m_PaintManager.FindControl(L"combo_container")) filters->SetVisible(false);
  if (DuiLib::CControlUI* types = m_PaintManager.FindControl(L"assert_classify")) types->SetVisible(true);
  if (DuiLib::CControlUI* bar = m_PaintManager.FindControl(L"pageScroll")) bar->SetFixedWidth(220);
  if (DuiLib::CControlUI* title = m_PaintManager.FindControl(L"title")) {
    title->SetText(DuiLib::CLanguage::GetText(9014).GetData());
  }
  m_typeBar = dynamic_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"cloud3dCategoryLayout"));
  RequestTypeCategories();
  OnLookOver();
}

void CSeeMore3DDialogUI::RequestTypeCategories() {
  m_typeRequest.Send(CloudDownload(BuildPFCategoryDataSearchUrl(L"", 0, kTypeCategoryLimit)),
                     [this](const std::string* answer) { OnTypeCategoriesReply(answer); });
}

void CSeeMore3DDialogUI::OnTypeCategoriesReply(const std::string* answer) {
  C3DCategoryTree tree;
  if (answer == nullptr || !Parse3DCategoryAnswer(answer->data(), static_cast<int>(answer->size()), &tree)) {
    return Toast(kFailedText);
  }
  m_types.clear();
  for (const C3DCategoryNode* top = tree.Root() ? tree.Root()->firstChild : nullptr; top; top = top->nextSibling) {
    STypeCategory type{{top->code, top->title}, {}, nullptr};
    type.rows.push_back({top->code, top->firstChild ? DuiLib::CLanguage::GetText(kAllTypesText).GetData() : top->title});
    for (const C3DCategoryNode* sub = top->firstChild; sub; sub = sub->nextSibling) type.rows.push_back({sub->code, sub->title});
    m_types.push_back(std::move(type));
  }
  if (m_types.empty()) return Toast(kEmptyText);
  BuildTypeBar();
}

void CSeeMore3DDialogUI::SetTypeLook(DuiLib::CControlUI* control, const wchar_t* file, bool selected) {
  if (control == nullptr) return;
  control->SetAttribute(L"textcolor", selected ? L"#FFFFFFFF" : L"#FF363636");
  control->SetAttribute(L"normalimage", Image(file, selected ? L"0,64,82,94" : L"0,32,82,62").c_str());
}

void CSeeMore3DDialogUI::BuildTypeBar() {
  if (m_typeBar == nullptr) return;
  m_typeBar->RemoveAll();
  m_allTypes = nullptr;
  if (m_types.empty()) return;
  m_allTypes = new DuiLib::CButtonUI;
  m_allTypes->SetName(L"typeBtn");
  m_allTypes->SetText(DuiLib::CLanguage::GetText(kAllTypesText).GetData());
  m_allTypes->SetFixedWidth(kTypeWidth);
  m_allTypes->SetFixedHeight(kTypeHeight);
  m_allTypes->SetAttribute(L"font", std::to_wstring(kTypeFont).c_str());
  m_allTypes->SetAttribute(L"textpadding", L"8,1,30,1");
  m_allTypes->SetAttribute(L"hotimage", Image(kTypeButtonImage, L"0,64,82,94").c_str());
  m_allTypes->SetAttribute(L"pushedimage", Image(kTypeButtonImage, L"0,0,82,30").c_str());
  SetTypeLook(m_allTypes, kTypeButtonImage, true);
  m_categoryCode.clear();
  RequestTotal(L"", L"");
  m_typeBar->Add(m_allTypes);
  for (size_t i = 0; i < m_types.size(); ++i) {
    auto* combo = new DuiLib::CComboUI;
    combo->SetName(L"typeCombo");
    combo->SetText(m_types[i].category.title.c_str());
    combo->SetTag(i);
    combo->SetFixedWidth(kTypeWidth);
    combo->SetFixedHeight(kTypeHeight);
    combo->SetFont(kTypeFont);
    combo->SetTextPadding(RECT{8, 1, 30, 1});
    combo->SetAttribute(L"itemtextcolor", L"#FF363636");
    combo->SetAttribute(L"itemselectedbkcolor", L"#FFD2E0C6");
    combo->SetAttribute(L"itemhotbkcolor", L"#FF759C41");
    combo->SetAttribute(L"hotimage", Image(kTypeComboImage, L"0,64,82,94").c_str());
    combo->SetAttribute(L"pushedimage", Image(kTypeComboImage, L"0,0,82,30").c_str());
    combo->SetDropBoxAttributeList(L"bordercolor=\"#FF76AA45\" bkcolor=\"#FFD2E0C6\" vscrollbar=\"true\"");
    SetTypeLook(combo, kTypeComboImage, false);
    m_types[i].combo = combo;
    FillTypeRows(m_types[i]);
    m_typeBar->Add(combo);
  }
}

void CSeeMore3DDialogUI::FillTypeRows(STypeCategory& type) {
  type.combo->RemoveAll();
  for (size_t i = 0; i < type.rows.size(); ++i) {
    auto* row = new DuiLib::CListLabelElementUI;
    row->SetName(L"SubComboNode");
    row->SetFixedHeight(kRowHeight);
    row->SetText(type.rows[i].title.c_str());
    row->SetTag(i);
    type.combo->Add(row);
  }
}

void CSeeMore3DDialogUI::NotifyKind(DuiLib::TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  if (msg.sType == L"click" && msg.pSender == m_allTypes) return OnAllTypesClick();
  if (msg.sType == L"itemselect" && msg.pSender->GetName().CompareNoCase(L"typeCombo") == 0) {
    OnTypeSelected(dynamic_cast<DuiLib::CComboUI*>(msg.pSender));
  }
}

void CSeeMore3DDialogUI::OnAllTypesClick() {
  m_categoryCode.clear();
  m_keyword = SearchText();
  RequestTotal(L"", m_keyword);
  SetTypeLook(m_allTypes, kTypeButtonImage, true);
  ResetTypeCombos(nullptr);
}

void CSeeMore3DDialogUI::OnTypeSelected(DuiLib::CComboUI* combo) {
  if (combo == nullptr || combo->GetTag() >= m_types.size()) return;
  STypeCategory& type = m_types[combo->GetTag()];
  const int row = combo->GetCurSel();
  SetTypeLook(combo, kTypeComboImage, true);
  m_keyword = SearchText();
  if (row >= 0 && static_cast<size_t>(row) < type.rows.size()) {
    m_categoryCode = type.rows[row].code;
    RequestTotal(L"", m_keyword);
  }
  ResetTypeCombos(combo);
  SetTypeLook(m_allTypes, kTypeButtonImage, false);
}

// Every drop-down but the kept one gets its category's title, the unselected look and fresh rows.
void CSeeMore3DDialogUI::ResetTypeCombos(const DuiLib::CComboUI* kept) {
  for (STypeCategory& type : m_types) {
    if (type.combo == nullptr || type.combo == kept) continue;
    FillTypeRows(type);
    type.combo->SetText(type.category.title.c_str());
    SetTypeLook(type.combo, kTypeComboImage, false);
  }
}

void CSeeMore3DDialogUI::OnLookOver() {
  m_keyword.clear();
  RequestTotal(L"", L"");
}

void CSeeMore3DDialogUI::OnSearch() {
  m_keyword = SearchText();
  RequestTotal(L"", m_keyword);
}

std::wstring CSeeMore3DDialogUI::CountUrl(const std::wstring& guid, const std::wstring& keyword) const {
  if (m_categoryCode.empty()) return Build3DResourceQueryUrl(guid, keyword, 0, 1, 0, 0);
  return Build3DResourceQueryUrlByCategory(guid, keyword, m_categoryCode, 0, 1, 0, 0);
}

std::wstring CSeeMore3DDialogUI::PageUrl(const std::wstring& guid, const std::wstring& keyword, int page) const {
  const int32_t offset = (page - 1) * kSeeMorePageSize;
  if (m_categoryCode.empty()) return Build3DResourceQueryUrl(guid, keyword, offset, kSeeMorePageSize, 0, 0);
  return Build3DResourceQueryUrlByCategory(guid, keyword, m_categoryCode, offset, kSeeMorePageSize, 0, 0);
}

bool CSeeMore3DDialogUI::DecodePage(const std::string& answer, CByteStream& list) const {
  return Parse3DResourceList(answer.data(), &list, static_cast<int>(answer.size()));
}

void CSeeMore3DDialogUI::AddCards(CByteStream& list, int count) {
  AddThreeDCards(list, count, [this](DuiLib::CControlUI* card) { AddCard(card); });
}

int CSeeMore3DDialogUI::CountFailedText() const { return kFailedText; }

int CSeeMore3DDialogUI::PageFailedText() const { return kFailedText; }
