#include "resource/preview/dialog/preview_dialog_service.h"

#include <memory>

#include "app/tools/tool_window.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/preview/dialog/preview_dlg_ui.h"

namespace {

constexpr int32_t kLocalPictureType = 4;

}  // namespace

int32_t PreviewKindOf(const SPreviewRequest& request) {
  switch (request.content) {
    case SPreviewRequest::EContent::kCourseSubItem:
      return CPreviewDlgUI::kCloudPages;
    case SPreviewRequest::EContent::kLocalCourseSubItem:
      return CPreviewDlgUI::kLocalPages;
    case SPreviewRequest::EContent::kPhotoGroup:
      return request.secondType == kLocalPictureType ? CPreviewDlgUI::kLocalPictures : CPreviewDlgUI::kCloudPictures;
    case SPreviewRequest::EContent::kVRResource:
      return CPreviewDlgUI::kVRResource;
  }
  return 0;
}

void CPreviewDialogService::Run(const SPreviewRequest& request) {
  const int32_t kind = PreviewKindOf(request);
  if (request.record == nullptr || kind == 0) return;
  const HWND main = ProgramMainWindow();
  auto dialog = std::make_unique<CPreviewDlgUI>();
  if (dialog->Create(main, L"PreviewWindow", WS_POPUP, 0) == nullptr) return;
  RECT frame{};
  if (main != nullptr && ::GetWindowRect(main, &frame)) CPreviewDlgUI::PlaceWindowOverFrame(frame, dialog->GetHWND());
  dialog->SetLastShownFileSize(1);
  dialog->SetKind(kind);
  // The dialog rewinds and reads a copy; the card's record stays as it was.
  CByteStream record(request.record->size + 8);
  record.WriteBytes(request.record->size, request.record->data);
  if (kind == CPreviewDlgUI::kCloudPages) dialog->ShowCourseSubItem(record);
  if (kind == CPreviewDlgUI::kLocalPages) dialog->ShowLocalCourseSubItem(record);
  if (kind == CPreviewDlgUI::kCloudPictures || kind == CPreviewDlgUI::kLocalPictures) dialog->ShowPhotoGroup(record);
  if (kind == CPreviewDlgUI::kVRResource) dialog->ShowVRResource(record);
  // Only the slides of a local presentation may be kept from the host (one that cannot take them);
  // the other kinds show the buttons their filling chose.
  if (kind == CPreviewDlgUI::kLocalPages) dialog->SetInsertButtonsVisible(request.insertButtonsVisible);
  if (!request.title.empty()) dialog->SetTitle(request.title);
  dialog->ShowModal();
  // A quit that ended the modal loop leaves the window; it goes with its dialog.
  if (IsWindow(dialog->GetHWND())) DestroyWindow(dialog->GetHWND());
}

// The dialog's own cards tell the dialog itself; a card outside one has nothing to tell.
void CPreviewDialogService::SetCurrentIndex(int32_t) {}

void CPreviewDialogService::SetDescription(const std::wstring&) {}
