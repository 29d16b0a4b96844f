#include "app/services/frame_message_services.h"

#include "app/services/owners/explorer_services.h"
#include "app/services/owners/guide_services.h"
#include "app/services/owners/logout_services.h"
#include "app/services/owners/school_box_services.h"
#include "app/services/owners/update_font_services.h"
#include "app/services/owners/upload_pack_services.h"

namespace frame_message_services {

bool SForwarder::HasChapterInfo() { return GuideServicesSlot::Get().HasChapterInfo(); }
void SForwarder::CreateChapterInfo(HWND owner) { GuideServicesSlot::Get().CreateChapterInfo(owner); }
void SForwarder::FollowChapterInfo(POINT point) { GuideServicesSlot::Get().FollowChapterInfo(point); }
void SForwarder::HideChapterInfo() { GuideServicesSlot::Get().HideChapterInfo(); }
void SForwarder::ShowCoursePackTip(HWND owner, const RECT& placed) {
  UploadPackServicesSlot::Get().ShowCoursePackTip(owner, placed);
}
void SForwarder::ShowCoursePackTipsDialog() { UploadPackServicesSlot::Get().ShowCoursePackTipsDialog(); }
void SForwarder::StartPack() { UploadPackServicesSlot::Get().StartPack(); }
void SForwarder::QueryPackageTitle(const std::wstring& title) {
  UploadPackServicesSlot::Get().QueryPackageTitle(title);
}
bool SForwarder::OpenFolderAfterPack() { return UploadPackServicesSlot::Get().OpenFolderAfterPack(); }
std::wstring SForwarder::PackOutputPath() { return UploadPackServicesSlot::Get().PackOutputPath(); }
void SForwarder::LoadFontList(const std::wstring& file) { UpdateFontServicesSlot::Get().LoadFontList(file); }
void SForwarder::ShowSchoolChoice(const std::wstring& text, int mode) {
  SchoolBoxServicesSlot::Get().ShowSchoolChoice(text, mode);
}
void SForwarder::HideUploadSideWindows() { ExplorerServicesSlot::Get().HideUploadSideWindows(); }
void SForwarder::ShowUploadLayout() { ExplorerServicesSlot::Get().ShowUploadLayout(); }
void SForwarder::LogoutCurrentUser() { LogoutServicesSlot::Get().LogoutCurrentUser(); }

}  // namespace frame_message_services
