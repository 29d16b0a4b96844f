#include "app/browser/interactive_thumbnail_renderer.h"

#include "app/browser/zv_cef_lib.h"
#include "app/tools/local_player_url_builder.h"

void CInteractiveThumbnailRenderer::Render(const std::wstring& folder, int parameter, const std::wstring& imagePath) {
  std::wstring url = CLocalPlayerUrlBuilder::GetInstance()->BuildThumbnailPreviewUrl(folder, parameter != 0);
  if (url.empty()) {
    return;
  }
  CZvCefLib* library = CZvCefLib::GetInstance();
  if (library->Init()) {
    library->ThumbnailSave(url, imagePath);
  }
}
