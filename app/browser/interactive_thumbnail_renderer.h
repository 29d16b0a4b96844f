// Interactive pages are rendered into their thumbnails by the browser library,
// from the local player's preview address for the folder.
#pragma once

#include "core/image/image_helpers.h"

class CInteractiveThumbnailRenderer : public IInteractiveThumbnailRenderer {
 public:
  // parameter non-zero marks a tool page.
  void Render(const std::wstring& folder, int parameter, const std::wstring& imagePath) override;
};
