// What the resource handlers ask of the windows above them: whether the
// player module a kind of resource plays through is in place (the frame
// checks, and fetches a missing one), and the previews a card's preview
// button opens over the frame. Start-up installs the real ones; until then
// nothing is there, the handlers say so in the log and no preview opens.
// UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/service_slot.h"

namespace DuiLib {
class CControlUI;
}

class IPlayerModules {
 public:
  virtual ~IPlayerModules() = default;
  // The video player of videos, audio, 3D and VR scenes.
  virtual bool CheckPanovueModule() = 0;
  // The player of VR courses.
  virtual bool CheckPanolessoModule() = 0;
};

class IResourcePreviews {
 public:
  virtual ~IResourcePreviews() = default;
  // The picture cards of the panel, in panel order, and the one to show first.
  virtual void OpenImagePreview(const std::vector<DuiLib::CControlUI*>& cards, int current) = 0;
  // The slide-background cards of the panel, in panel order, and the one to show first.
  virtual void OpenBackgroundPreview(const std::vector<DuiLib::CControlUI*>& cards, int current) = 0;
  // The course preview over a courseware's page cards, in panel order, from
  // the one at `current`; its insert button shows when the host imports slides.
  virtual void OpenCoursePreview(const std::vector<DuiLib::CControlUI*>&, int, bool) {}
  // The e-book preview over the page cards of an e-book's chapter, in list order, from the one at `current`.
  virtual void OpenEBookPreview(const std::vector<DuiLib::CControlUI*>&, int) {}
  // The question preview over a list's question cards of one handler class, from the one at `current`.
  virtual void OpenQuestionPreview(const std::vector<DuiLib::CControlUI*>&, int) {}
  // The 3D and lab preview over a list's 3D cards, from the one at `current`.
  virtual void Open3DResourcePreview(const std::vector<DuiLib::CControlUI*>&, int) {}
  // The word-card preview over a list's new-word cards, from the one at `current`.
  virtual void OpenWordCardPreview(const std::vector<DuiLib::CControlUI*>&, int) {}
  // A word card fetched for that preview, as the word-card page's JSON, by the
  // handler that fetched it: shown only while the preview shows and still
  // waits for that handler's card.
  virtual void ShowWordCardPreview(const void*, const std::wstring&) {}
  // The end of a slide insert (command 1105's result), for the previews that show it.
  virtual void OnSlidesInserted(int) {}
};

namespace resource_neighbours {

struct SNoPlayerModules : IPlayerModules {
  bool CheckPanovueModule() override;
  bool CheckPanolessoModule() override;
};
struct SNoResourcePreviews : IResourcePreviews {
  void OpenImagePreview(const std::vector<DuiLib::CControlUI*>&, int) override {}
  void OpenBackgroundPreview(const std::vector<DuiLib::CControlUI*>&, int) override {}
};

}  // namespace resource_neighbours

using PlayerModulesSlot = TServiceSlot<IPlayerModules, resource_neighbours::SNoPlayerModules>;
using ResourcePreviewsSlot = TServiceSlot<IResourcePreviews, resource_neighbours::SNoResourcePreviews>;
