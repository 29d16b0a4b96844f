#include "resource/upload/upload_slots.h"

#include "resource/explorer/explorer_pages.h"
#include "resource/upload/coursepack/course_pack_windows.h"
#include "resource/upload/courselink/progress_loading_ui.h"
#include "resource/upload/dispatch/progress_updating_ui.h"
#include "resource/upload/explorer/rh_upload_operate_files.h"
#include "resource/upload/panel/kobbin_upload_ui.h"

namespace {

DuiLib::CControlUI* MakeUploadPage() { return new CKobbinUploadUI; }

}  // namespace

void CUploadPanelService::AddFiles(const std::vector<std::wstring>& files, const std::vector<std::wstring>& refused) {
  if (CKobbinUploadUI* panel = CKobbinUploadUI::Live()) panel->AddFiles(files, refused);
}

void CUploadPanelService::DropFiles(const std::vector<std::wstring>& files) {
  if (CKobbinUploadUI* panel = CKobbinUploadUI::Live()) panel->DropFiles(files);
}

void InstallUploadSlots() {
  static CUploadPanelService panel;
  RegisterExplorerPage(L"KobbinUpload", &MakeUploadPage);
  UploadPanelSlot::Install(&panel);
  CoursePackingStateSlot::Install(CoursePackingDlg::GetInstance());
  // Kept until the program exits: start-up shows it once, it closes itself when the hand-out ends.
  static CProgressUpdatingUI dispatch;
  ProgressUpdatingUISlot::Install(&dispatch);
  UploadOperateFilesSlot::Install(RHUploadOperateFiles::GetInstance());
  // Kept as long: course links (copy-data 1004, the course sync) open it over the main window whenever they come.
  static CProgressLoadingUI loading;
  ProgressLoadingSlot::Install(&loading);
}
