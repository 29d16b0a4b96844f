#include "resource/listbar/bar/school_category_rows.h"

#include "account/client/zv_cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/url/resource_query_urls.h"
#include "resource/explorer/explorer_layouts.h"
#include "resource/explorer/group_explorer_ui.h"

namespace {

// Templates relate to no chapter and take no words.
std::wstring SchoolTemplateQuery(const std::wstring&, const std::wstring&, int32_t offset, int32_t count,
                                 int32_t userId, int64_t school) {
  return BuildPPTTemplateQueryUrl(L"", L"", L"", offset, count, userId, school);
}

std::wstring SchoolTemplateTotal(const std::wstring&, const std::wstring&, int64_t school) {
  return BuildPPTTemplateQueryUrlSimple(L"", L"", L"", school);
}

}  // namespace

int64_t CListSchoolListedItem::SchoolId() {
  const CZVCloudUser* user = GetCloudUserService();
  return user ? user->GetLibrarySchoolId() : 0;
}

void CListSchoolListedItem::DoInit() {
  kind = m_kind;
  CListSchoolItem::DoInit();
  OnLoginChanged(nullptr);
}

bool CListSchoolListedItem::OnLoginChanged(SEventRecord*) {
  // A list kept or a query built for another school (or none) is not this school's.
  CancelList();
  FreeListCache();
  const int64_t school = SchoolId();
  if (school == 0) {
    SetCurrentCountUrl(L"");
    SetTotalCountUrl(L"");
    SetListUrl(L"");
    return true;
  }
  const std::wstring chapter = GetCurrentChapterGuid();
  SetCurrentCountUrl(BuildQueryUrl(chapter, L"", L"", 0, 1, 0));
  SetTotalCountUrl(m_total(L"", L"", school));
  SetListUrl(BuildQueryUrl(chapter, L"", L"", 0, GetPageSize(), 0));
  RefreshCurrentCount(chapter);
  RefreshTotalCount();
  return true;
}

bool CListSchoolListedItem::Decode(const char* reply, int length, CByteStream* list) {
  return m_decoder(reply, list, length);
}

std::wstring CListSchoolListedItem::BuildQueryUrl(const std::wstring& chapter, const std::wstring& words,
                                                  const wchar_t*, int offset, int limit, int) {
  return m_builder(chapter, words, offset, limit, 0, SchoolId());
}

CListSchoolCourseItem::CListSchoolCourseItem()
    : CListSchoolListedItem(152, &BuildCoursewareQueryUrl, &BuildCoursewareQueryUrlSimple, &ParseCoursewareList) {}

CListSchoolQuestionItem::CListSchoolQuestionItem()
    : CListSchoolListedItem(157, &BuildQuestionQueryUrl, &BuildQuestionQueryUrlSimple, &ParseQuestionList) {}

CListSchoolCoursewareObjectsItem::CListSchoolCoursewareObjectsItem()
    : CListSchoolListedItem(158, &BuildCoursewareObjectQueryUrl, &BuildCoursewareObjectQueryUrlSimple,
                            &ParseCoursewareObjectList) {}

CListSchool3DResourceItem::CListSchool3DResourceItem()
    : CListSchoolListedItem(161, &Build3DResourceQueryUrl, &Build3DResourceQueryUrlSimple, &ParseSchool3DResourceList) {}

CListSchoolPPTTemplateItem::CListSchoolPPTTemplateItem()
    : TOwnPageRow(166, &SchoolTemplateQuery, &SchoolTemplateTotal, &ParsePPTTemplateList) {}

bool CListSchoolPPTTemplateItem::OnChapterChanged(SEventRecord*) {
  if (SchoolId() == 0) return true;
  RefreshCurrentCount(L"");
  RefreshTotalCount();
  return true;
}

void CListSchoolAssetsItem::DoInit() {
  kind = 164;
  CListSchoolItem::DoInit();
  if (CanAsk()) RefreshTotalCount();
}

std::vector<std::wstring> CListSchoolAssetsItem::CurrentCountUrls(const std::wstring& chapter) const {
  const int64_t school = CListSchoolListedItem::SchoolId();
  return {BuildImageQueryUrl(chapter, L"", 0, 1, 0, school), BuildVolumeQueryUrl(chapter, L"", 0, 1, 0, school),
          BuildVideoQueryUrl(chapter, L"", 0, 1, 0, school), BuildFlashQueryUrl(chapter, L"", 0, 1, 0, school)};
}

bool CListSchoolAssetsItem::OnChapterChanged(SEventRecord* record) {
  auto* stream = record ? reinterpret_cast<CByteStream*>(record->first) : nullptr;
  if (stream == nullptr || !CanAsk()) return true;
  stream->position = 0;
  RefreshCurrentCount(stream->ReadWString());
  RefreshTotalCount();
  return true;
}

bool CListSchoolAssetsItem::OnLoginChanged(SEventRecord*) {
  if (!CanAsk()) return true;
  RefreshTotalCount();
  RefreshCurrentCount(GetCurrentChapterGuid());
  return true;
}

void CListSchoolAssetsItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  CGroupExplorerUI& group = *CGroupExplorerUI::GetInstance();
  group.SetTitle(name.c_str());
  group.ShowWindow(true, true);
  group.ShowLayout(EExplorerLayout::kSchoolAssets);
  if (m_currentRetry) RefreshCurrentCount(GetCurrentChapterGuid());
  FireClick(msg);
}
