#include "resource/explorer/explorer_layouts.h"

#include <algorithm>
#include <iterator>

namespace {

using L = EExplorerLayout;

const SExplorerLayout kLayouts[] = {
    {L::kLogin, 0, 400, 8201, 170, L"RightBar\\LoginWindow.xml", L"loginLayout", L"loginContent", false, true, true},
    {L::kSelectSchool, 12, 430, 151000, 173, L"RightBar\\SelectSchoolWindow.xml", L"selectSchoolLayout",
     L"selectSchoolcontent", false, true, true},
    {L::kRegister, 9, 400, 8801, 171, L"RightBar\\RegisterWindow.xml", L"registerLayout", L"registercontent", false,
     true, false},
    {L::kSearch, 6, 430, -1, 172, L"RightBar\\SearchWindow.xml", L"searchLayout", L"searchcontent", false, false,
     false},
    {L::kUpload, 7, 430, 12801, 101, L"Upload\\Upload.xml", L"uploadLayout", L"uploadcontent", true, false, false},
    {L::kChangePassword, 2, 400, 6801, -1, L"RightBar\\ChangePasswordWindow.xml", L"changePasswordLayout",
     L"changePasswordContent", false, true, false},
    {L::kGetBackPwd, 3, 400, 7201, -1, L"RightBar\\GetBackPwdWindow.xml", L"getBackPwdLayout", L"getBackPwdContent",
     false, true, false},
    {L::kCloud3D, 20, 430, 0, 10, L"RightBar\\Cloud3DResourceWindow.xml", L"cloud3DResourceWindowLayout",
     L"cloud3DResourceContent", false, false, false},
    {L::kCloudAssets, 4, 430, 0, 13, L"RightBar\\AssetsWindow.xml", L"cloudAssetsWindowLayout", L"cloudAssetscontent",
     false, false, false},
    {L::kSchoolAssets, 17, 418, 0, 164, L"RightBar\\SchoolAssetsWindow.xml", L"schoolAssetsWindowLayout",
     L"schoolAssetscontent", false, false, false},
    {L::kKobbinAssets, 5, 418, 0, 113, L"RightBar\\KobbinAssetsWindow.xml", L"kobbinAssetsWindowLayout",
     L"kobbinAssetscontent", false, false, false},
    {L::kCloudCourse, 11, 186, 0, 1, L"RightBar\\CloudCourseWindow.xml", L"cloudcoursewindow", L"cloudcoursecontent",
     false, false, false},
    {L::kCloudVR, 15, 226, 0, 12, L"RightBar\\CloudVRResourceWindow.xml", L"cloudvrresourcewindow",
     L"cloudvrresourcecontent", false, false, false},
    {L::kVRInterior, 21, 430, 0, 12, L"RightBar\\CloudVRResource4InteriorWindow.xml",
     L"cloudvrresource4interiordesignwindow", L"cloudvrresource4interiorcontent", false, false, false},
};

}  // namespace

const SExplorerLayout& ExplorerLayoutOf(EExplorerLayout layout) {
  return *std::find_if(std::begin(kLayouts), std::end(kLayouts),
                       [layout](const SExplorerLayout& row) { return row.layout == layout; });
}
