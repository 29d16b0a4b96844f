#include "app/services/window_message_services.h"

#include "app/services/owners/explorer_services.h"
#include "app/services/owners/show_tool_bar_services.h"
#include "app/services/owners/update_font_services.h"
#include "app/services/owners/upload_pack_services.h"

namespace window_message_services {

bool SForwarder::HasUpdateWindow() { return UpdateFontServicesSlot::Get().HasUpdateWindow(); }
void SForwarder::CreateUpdateWindow(HWND owner) { UpdateFontServicesSlot::Get().CreateUpdateWindow(owner); }
void SForwarder::SetUpdateTexts(const SUpdateWindowTexts& texts) {
  UpdateFontServicesSlot::Get().SetUpdateTexts(texts);
}
void SForwarder::StartUpdateCountdown() { UpdateFontServicesSlot::Get().StartUpdateCountdown(); }
void SForwarder::SetUpdateState(int state) { UpdateFontServicesSlot::Get().SetUpdateState(state); }
void SForwarder::ShowUpdateWindowAt(const RECT& frame) { UpdateFontServicesSlot::Get().ShowUpdateWindowAt(frame); }
void SForwarder::HideUpdateWindow() { UpdateFontServicesSlot::Get().HideUpdateWindow(); }
bool SForwarder::IsUpdateWindowVisible() { return UpdateFontServicesSlot::Get().IsUpdateWindowVisible(); }
void SForwarder::ShowUpdateProgress() { UpdateFontServicesSlot::Get().ShowUpdateProgress(); }
HWND SForwarder::GetUpdateWindow() { return UpdateFontServicesSlot::Get().GetUpdateWindow(); }
void SForwarder::ShowCheckUploadWindow(const std::vector<std::wstring>& files, const std::wstring& text) {
  UploadPackServicesSlot::Get().ShowCheckUploadWindow(files, text);
}
void SForwarder::ShowUploadDetails(int kind, const std::vector<std::wstring>& files) {
  UploadPackServicesSlot::Get().ShowUploadDetails(kind, files);
}
void SForwarder::ShowUploadTips(int kind) { UploadPackServicesSlot::Get().ShowUploadTips(kind); }
bool SForwarder::HasDesktopInstrument() { return ShowToolBarServicesSlot::Get().HasDesktopInstrument(); }
void SForwarder::SetDesktopInstrumentPlayMode() { ShowToolBarServicesSlot::Get().SetDesktopInstrumentPlayMode(); }
void SForwarder::SetOpenPurpose(int purpose) { ExplorerServicesSlot::Get().SetOpenPurpose(purpose); }

}  // namespace window_message_services
