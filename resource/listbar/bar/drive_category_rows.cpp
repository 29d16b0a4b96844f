/*
 * Gives the drive's category rows their kinds, query builders, decoders and count readers. The
 * listed row passes its queries and replies to the function pointers it was constructed with, so a
 * category is mostly a set of constructor arguments. The assets row differs: it asks four counts
 * and opens a page of the explorer instead of listing.
 */
#include "resource/listbar/bar/drive_category_rows.h"

#include <algorithm>

#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/url/resource_query_urls.h"
#include "resource/explorer/group_explorer_ui.h"

namespace {

// Fills the decoder slot of the assets row, which takes no list of its own.
bool DecodesNothing(const char*, CByteStream*, int) { return false; }

}  // namespace

void CListKobbinListedItem::DoInit() {
  CListKobbinItem::DoInit();
  kind = m_kind;
}

bool CListKobbinListedItem::OnLoginChanged(SEventRecord*) {
  const int user = static_cast<int>(UserId());
  // The list query asks for a full page, the count query for one entry, since the number is taken
  // from the reply by m_reader. Both carry the user's id, so they are set before RefreshCount.
  SetListUrl(BuildQueryUrl(L"", L"", L"", 0, GetPageSize(), user));
  SetCountUrl(BuildQueryUrl(L"", L"", L"", 0, 1, user));
  RefreshCount();
  return true;
}

bool CListKobbinListedItem::Accepts(int resourceKind) const {
  // The courseware row, for example, accepts its own kind 102 and the listed 52 and 50001.
  return resourceKind == kind || std::find(m_accepted.begin(), m_accepted.end(), resourceKind) != m_accepted.end();
}

bool CListKobbinListedItem::Decode(const char* reply, int length, CByteStream* list) {
  return m_decoder(reply, list, length);
}

std::wstring CListKobbinListedItem::BuildQueryUrl(const std::wstring& chapter, const std::wstring& words,
                                                  const wchar_t*, int offset, int limit, int owner) {
  return m_builder(chapter, words, offset, limit, owner, 0);
}

CListKobbinCourseItem::CListKobbinCourseItem()
    : CListKobbinListedItem(102, {52, 50001}, &BuildCoursewareQueryUrl, &ParseCoursewareList, &ReadTotalCount) {}

// A drive question still being made is not counted: the teacher cannot use it yet.
CListKobbinQuestionItem::CListKobbinQuestionItem()
    : CListKobbinListedItem(107, {57, 50006}, &BuildQuestionQueryUrl, &ParseQuestionList, &ReadReadyTotalCount) {}

CListKobbinCoursewareObjectsItem::CListKobbinCoursewareObjectsItem()
    : CListKobbinListedItem(108, {58, 50007}, &BuildCoursewareObjectQueryUrl, &ParseCoursewareObjectList,
                            &ReadReadyTotalCount) {}

CListKobbinAssetsItem::CListKobbinAssetsItem()
    : CListKobbinListedItem(113, {103, 104, 105, 106, 53, 54, 55, 56, 50002, 50003, 50004, 50005},
                            &BuildImageQueryUrl, &DecodesNothing, &ReadTotalCount) {}

// One query for each media type, with a limit of 1. The image builder given to the constructor
// would cover images alone.
std::vector<std::wstring> CListKobbinAssetsItem::CountUrls() const {
  const int32_t user = static_cast<int32_t>(UserId());
  return {BuildImageQueryUrl(L"", L"", 0, 1, user, 0), BuildVolumeQueryUrl(L"", L"", 0, 1, user, 0),
          BuildVideoQueryUrl(L"", L"", 0, 1, user, 0), BuildFlashQueryUrl(L"", L"", 0, 1, user, 0)};
}

void CListKobbinAssetsItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  CGroupExplorerUI& group = *CGroupExplorerUI::GetInstance();
  group.SetTitle(name.c_str());
  group.ShowWindow(true, true);
  group.ShowLayout(EExplorerLayout::kKobbinAssets);
  RefreshCount();
  FireClick(msg);
}
