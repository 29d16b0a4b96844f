#include <atomic>

#include "core/files/file_helpers.h"
#include "core/image/image_helpers.h"

namespace {

std::atomic<IInteractiveThumbnailRenderer*> g_renderer{nullptr};

}  // namespace

void InstallInteractiveThumbnailRenderer(IInteractiveThumbnailRenderer* renderer) { g_renderer.store(renderer); }

std::wstring GetOrCreateInteractiveThumbnail(const std::wstring& folder, int parameter) {
  std::wstring thumbnail = folder + L"/main.xml.jpg";
  if (FileExists(thumbnail)) {
    return thumbnail;
  }
  if (IInteractiveThumbnailRenderer* renderer = g_renderer.load()) {
    renderer->Render(folder, parameter, thumbnail);
  }
  return thumbnail;
}
