/*
 * Ties page class names to functions that create the pages and hands each pair to the explorer's
 * registry.
 */
#include "resource/assets/asset_pages.h"

#include "resource/assets/course_vr_pages.h"
#include "resource/assets/interior_page.h"
#include "resource/assets/media_pages.h"
#include "resource/assets/three_d_page.h"
#include "resource/explorer/explorer_pages.h"

namespace {

// Each instantiation has the same plain function type, which lets one table hold makers for
// unrelated page classes. Every call creates a new page and keeps no pointer to it.
template <typename Page>
DuiLib::CControlUI* Make() {
  return new Page;
}

struct SPageClass {
  const wchar_t* className;
  ExplorerPageMaker make;
};

// A new asset page needs a row here, or InstallAssetPages does not register it.
const SPageClass kPages[] = {
    {L"AssetsWindowUI", &Make<CAssetsWindowUI>},
    {L"KobbinAssetsWindowUI", &Make<CKobbinAssetsWindowUI>},
    {L"SchoolAssetsWindowUI", &Make<CSchoolAssetsWindowUI>},
    {L"Cloud3DResourceWindowUI", &Make<CCloud3DResourceWindowUI>},
    {L"Cloud3DResCommonWindowUI", &Make<CCloud3DResCommonWindowUI>},
    {L"CloudCourseWindowUI", &Make<CCloudCourseWindowUI>},
    {L"CloudVRResourceWindowUI", &Make<CCloudVRResourceWindowUI>},
    {L"LocalVRResourceWindowUI", &Make<CLocalVRResourceWindowUI>},
    {L"CloudVRResource4InteriorWindowUI", &Make<CCloudVRResource4InteriorWindowUI>},
};

}  // namespace

void InstallAssetPages() {
  for (const SPageClass& page : kPages) RegisterExplorerPage(page.className, page.make);
}
