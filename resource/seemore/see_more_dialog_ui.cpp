#include "resource/seemore/see_more_dialog_ui.h"

#include "resource/seemore/see_more_requests.h"

#include <iterator>

#include "account/client/zv_cloud_user.h"
#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/url/resource_query_urls.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/win/virtual_keys.h"
#include "resource/card/card_factory.h"
#include "resource/card/item_handler.h"
#include "resource/seemore/page_group.h"

using FUrl = std::wstring (*)(const std::wstring&, const std::wstring&, int32_t, int32_t, int32_t, int64_t);
using FDecode = bool (*)(const char*, CByteStream*, int);

struct SSeeMoreKind {
  int kinds[2];
  int title;
  FUrl url;  // null: the background query, which takes no chapter
  FDecode decode;
  bool filters;
};

namespace {

constexpr int kCountFailedText = 128024;

std::wstring BackgroundUrl(const std::wstring&, const std::wstring& words, int32_t offset, int32_t count,
                           int32_t user, int64_t school) {
  return BuildPPTTemplateQueryUrl(L"", L"", words, offset, count, user, school);
}

const SSeeMoreKind kKinds[] = {
    {{1, 152}, 9004, &BuildCoursewareQueryUrl, &ParseCoursewareList, true},
    {{6, 157}, 9008, &BuildQuestionQueryUrl, &ParseQuestionList, true},
    {{7, 158}, 9010, &BuildCoursewareObjectQueryUrl, &ParseCoursewareObjectList, true},
    {{10, 161}, 9014, &Build3DResourceQueryUrl, &ParseSchool3DResourceList, true},
    {{18, 166}, 9012, &BackgroundUrl, &ParsePPTTemplateList, false},
};

const SSeeMoreKind* FindKind(int pageKind) {
  for (const SSeeMoreKind& kind : kKinds) {
    if (kind.kinds[0] == pageKind || kind.kinds[1] == pageKind) return &kind;
  }
  return nullptr;
}

// The card reads its own item's fields after the integers its builder read.
void ReadInto(CStyleItemUI* card, CByteStream& list) {
  if (IItemHandler* handler = card->GetHandler()) handler->ReadFrom(list);
}

}  // namespace

int ThreeDCardKind(int packaged) { return packaged == 1 ? 14 : 10; }

void AddThreeDCards(CByteStream& list, int count, const std::function<void(DuiLib::CControlUI*)>& add) {
  for (int i = 0; i < count; ++i) {
    const int kind = ThreeDCardKind(list.ReadInt());
    const int status = list.ReadInt();
    CStyleItemUI* card = CreateResourceItem(-1, kind, 0, status != 0);
    // A kind without a card leaves the rest of the list unread: its records cannot be skipped.
    if (card == nullptr) return;
    ReadInto(card, list);
    add(card);
  }
}

CSeeMoreDialogUI::CSeeMoreDialogUI(int pageKind) : CSeeMoreFrame(pageKind), m_kind(FindKind(pageKind)) {}

bool CSeeMoreDialogUI::Lists(int pageKind) { return FindKind(pageKind) != nullptr; }

bool CSeeMoreDialogUI::HasFilters() const { return m_kind != nullptr && m_kind->filters; }

LRESULT CSeeMoreDialogUI::ResponseDefaultKeyEvent(WPARAM key) {
  // Escape is answered here so that it never closes the window.
  return key == VK_ESCAPE ? TRUE : CSeeMoreFrame::ResponseDefaultKeyEvent(key);
}

void CSeeMoreDialogUI::InitKind() {
  if (m_kind != nullptr) {
    if (DuiLib::CControlUI* title = m_PaintManager.FindControl(L"title")) {
      title->SetText(DuiLib::CLanguage::GetText(m_kind->title).GetData());
    }
  }
  StyleCombos(true);
  m_filters.Attach(m_PaintManager, true);
  if (HasFilters()) {
    m_filters.FillFiltersFromSelection();
  } else if (DuiLib::CControlUI* filters = m_PaintManager.FindControl(L"combo_container")) {
    filters->SetVisible(false);
  }
  OnLookOver();
}

void CSeeMoreDialogUI::OnLookOver() {
  if (HasFilters()) return CSeeMoreFrame::OnLookOver();
  m_keyword.clear();
  RequestTotal(L"", L"");
}

void CSeeMoreDialogUI::OnSearch() {
  if (HasFilters()) return CSeeMoreFrame::OnSearch();
  m_keyword = SearchText();
  RequestTotal(L"", m_keyword);
}

std::wstring CSeeMoreDialogUI::PageGuid() const { return HasFilters() ? CSeeMoreFrame::PageGuid() : std::wstring(); }

std::wstring CSeeMoreDialogUI::CountUrl(const std::wstring& guid, const std::wstring& keyword) const {
  if (m_kind == nullptr) return {};
  // The backgrounds' count starts at the second item, as the list bar's does.
  const int32_t offset = m_kind->filters ? 0 : 1;
  return m_kind->url(guid, keyword, offset, 1, 0, SeeMoreSchoolId());
}

std::wstring CSeeMoreDialogUI::PageUrl(const std::wstring& guid, const std::wstring& keyword, int page) const {
  if (m_kind == nullptr) return {};
  return m_kind->url(guid, keyword, (page - 1) * kSeeMorePageSize, kSeeMorePageSize, 0, SeeMoreSchoolId());
}

bool CSeeMoreDialogUI::DecodePage(const std::string& answer, CByteStream& list) const {
  return m_kind != nullptr && m_kind->decode(answer.data(), &list, static_cast<int>(answer.size()));
}

int CSeeMoreDialogUI::CountFailedText() const { return kCountFailedText; }

void CSeeMoreDialogUI::AddCards(CByteStream& list, int count) {
  switch (m_kind != nullptr ? m_kind->kinds[0] : 0) {
    case 1: return AddCoursewareCards(list, count);
    case 6:
    case 7: return AddQuestionCards(list, count);
    case 10: return Add3DCards(list, count);
    case 18: return AddBackgroundCards(list, count);
    default: return;
  }
}

void CSeeMoreDialogUI::AddCoursewareCards(CByteStream& list, int count) {
  for (int i = 0; i < count; ++i) {
    list.ReadInt();
    const int vip = list.ReadInt();
    CStyleItemUI* card = CreateResourceItem(0, 1, vip > 0 ? vip : 0, false);
    if (card == nullptr) return;
    ReadInto(card, list);
    AddCard(card);
  }
}

void CSeeMoreDialogUI::AddQuestionCards(CByteStream& list, int count) {
  for (int i = 0; i < count; ++i) {
    CStyleItemUI* card = CreateResourceItem(-1, m_kind->kinds[0], 0, true);
    if (card == nullptr) return;
    ReadInto(card, list);
    AddCard(card);
  }
}

void CSeeMoreDialogUI::Add3DCards(CByteStream& list, int count) {
  AddThreeDCards(list, count, [this](DuiLib::CControlUI* card) { AddCard(card); });
}

void CSeeMoreDialogUI::AddBackgroundCards(CByteStream& list, int count) {
  for (int i = 0; i < count; ++i) {
    list.ReadInt();
    list.ReadInt();
    CStyleItemUI* card = CreateResourceItem(-1, 18, 0, true);
    if (card == nullptr) return;
    ReadInto(card, list);
    AddCard(card);
  }
}
