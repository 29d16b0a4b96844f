#include "resource/preview/resource_previews.h"

#include "app/services/resource_neighbours.h"
#include "resource/preview/host/normal_edit_state_window.h"
#include "resource/preview/image/image_preview.h"

namespace {

struct SFramePreviews : IResourcePreviews {
  void OpenImagePreview(const std::vector<DuiLib::CControlUI*>& cards, int current) override {
    CNormalEditStateWindow::GetInstance()->HideWindow();
    CImagePreview::GetInstance()->Open(cards, current);
  }
};

}  // namespace

void InstallResourcePreviews() {
  static SFramePreviews previews;
  ResourcePreviewsSlot::Install(&previews);
}
