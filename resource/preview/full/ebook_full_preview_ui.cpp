#include "resource/preview/full/ebook_full_preview_ui.h"

#include "core/image/image_helpers.h"
#include "platform/dui/control_ui.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/ebook/ebook_preview_ui.h"
#include "resource/preview/host/normal_edit_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"PPTBackgroundFullPreview\\PPTBackgroundFullPreview.xml";

// Paging follows the e-book preview only while it shows in its own window.
bool EBookPreviewShows() {
  return CNormalEditStateWindow::GetInstance()->GetContentTag() == CNormalEditStateWindow::kEBookTag;
}

}  // namespace

CEBookFullPreviewUI* CEBookFullPreviewUI::GetInstance() {
  return MadeOnceUnderLock<CEBookFullPreviewUI>([] { return new CEBookFullPreviewUI(); });
}

CEBookFullPreviewUI::CEBookFullPreviewUI() : CFullPreviewContent(kContentTag, kSkin, L"CEBookFullPreviewUI") {}

void CEBookFullPreviewUI::ShowPage(const std::wstring& path) {
  Show();
  m_copy.clear();
  if (KeepPicture(path)) FitPicture();
}

// A copy that cannot be made leaves the area empty; the next showing tries again.
void CEBookFullPreviewUI::FitPicture() {
  const SIZE size = RootSize();
  const auto [width, height] = GetImageFitSize(ImagePath(), size.cx, size.cy);
  m_copy = MakeScreenImage(ImagePath(), width, height, L"image/jpeg");
  ShowFitted(m_copy, {width, height});
}

bool CEBookFullPreviewUI::OnPrevious(void*) {
  if (EBookPreviewShows()) CEBookPreviewUI::GetInstance()->OnPrevious();
  return true;
}

bool CEBookFullPreviewUI::OnNext(void*) {
  if (EBookPreviewShows()) CEBookPreviewUI::GetInstance()->OnNext();
  return true;
}
