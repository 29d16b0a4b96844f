#include "app/services/ui_command_services.h"

#include "app/services/owners/classroom_tool_services.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/owners/guide_services.h"
#include "app/services/owners/phone_connection_services.h"
#include "app/services/owners/plug_in_services.h"
#include "app/services/owners/show_tool_bar_services.h"
#include "app/services/owners/update_font_services.h"
#include "app/services/owners/upload_pack_services.h"

namespace ui_command_services {

void SForwarder::ShowAboutMenu(HWND frame, POINT at, const SAboutMenuTexts& texts) {
  UpdateFontServicesSlot::Get().ShowAboutMenu(frame, at, texts);
}
void SForwarder::ShowInsertMenu(HWND frame, POINT at, const SInsertCounts& counts) {
  UploadPackServicesSlot::Get().ShowInsertMenu(frame, at, counts);
}
void SForwarder::MoveSelectedShape() { ClassroomToolServicesSlot::Get().MoveSelectedShape(); }
void SForwarder::PostCommand23() { ClassroomToolServicesSlot::Get().PostCommand23(); }
void SForwarder::ShowLocalPrepareIndexPage() { GuideServicesSlot::Get().ShowLocalPrepareIndexPage(); }
bool SForwarder::IsVRDistributing() { return ClassroomToolServicesSlot::Get().IsVRDistributing(); }
int SForwarder::VRDistributeCount() { return ClassroomToolServicesSlot::Get().VRDistributeCount(); }
void SForwarder::ShowPhoneConnection(const RECT& frame) { PhoneConnectionServicesSlot::Get().ShowPhoneConnection(frame); }
void SForwarder::OnRulesMessage() { GuideServicesSlot::Get().OnRulesMessage(); }
void SForwarder::ShowLive(HWND frame) { ClassroomToolServicesSlot::Get().ShowLive(frame); }
void SForwarder::ShowCoursePage(const std::wstring& address, int kind) {
  GuideServicesSlot::Get().ShowCoursePage(address, kind);
}
void SForwarder::RaiseShowToolBar() { ShowToolBarServicesSlot::Get().RaiseShowToolBar(); }
void SForwarder::StopShowToolBarTimer() { ShowToolBarServicesSlot::Get().StopShowToolBarTimer(); }
void SForwarder::ShowShowToolBar() { ShowToolBarServicesSlot::Get().ShowShowToolBar(); }
void SForwarder::ShowDesktopTool() { ShowToolBarServicesSlot::Get().ShowDesktopTool(); }
bool SForwarder::IsCubeshowVisible() { return ClassroomToolServicesSlot::Get().IsCubeshowVisible(); }
void SForwarder::SendCubeshowAlert() { ClassroomToolServicesSlot::Get().SendCubeshowAlert(); }
void SForwarder::SendCubeshowEnd() { ClassroomToolServicesSlot::Get().SendCubeshowEnd(); }
bool SForwarder::LoadKyrSdk() { return PlugInServicesSlot::Get().LoadKyrSdk(); }
void SForwarder::SetKyrLanguageCode() { PlugInServicesSlot::Get().SetKyrLanguageCode(); }
void SForwarder::StartKyrPlayer() { PlugInServicesSlot::Get().StartKyrPlayer(); }

}  // namespace ui_command_services
