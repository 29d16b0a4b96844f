/*
 * Shows one background picture in the full preview window: SetImage shows the twin first, then
 * lets FitPicture size the picture from the root's current size.
 */
#include "resource/preview/full/ppt_background_full_preview_ui.h"

#include "core/image/image_helpers.h"
#include "platform/dui/control_ui.h"

namespace {

constexpr const wchar_t* kSkin = L"PPTBackgroundFullPreview\\PPTBackgroundFullPreview.xml";

}  // namespace

CPPTBackgroudFullPreviewUI* CPPTBackgroudFullPreviewUI::GetInstance() {
  static CPPTBackgroudFullPreviewUI* instance = new CPPTBackgroudFullPreviewUI();
  return instance;
}

CPPTBackgroudFullPreviewUI::CPPTBackgroudFullPreviewUI()
    : CListenedFullPreviewContent(kContentTag, kSkin, L"CPPTBackgroudFullPreviewUI") {}

void CPPTBackgroudFullPreviewUI::SetImage(const std::wstring& path) {
  Show();
  if (KeepPicture(path)) FitPicture();
  if (Picture() != nullptr) Picture()->SetBkImage(path.c_str());
}

// The fit is worked out against the whole root, with no height kept back for a bar.
void CPPTBackgroudFullPreviewUI::FitPicture() {
  const SIZE size = RootSize();
  const auto [width, height] = GetImageFitSize(ImagePath(), size.cx, size.cy);
  ShowFitted(ImagePath(), {width, height});
}
