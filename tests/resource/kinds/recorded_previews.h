// A stand-in for the previews that keeps the cards and the place a handler's
// preview button opened the 3D or word-card preview with.
#pragma once

#include <vector>

#include "app/services/resource_neighbours.h"

namespace orva::test {

struct SRecordedPreviews : resource_neighbours::SNoResourcePreviews {
  void Open3DResourcePreview(const std::vector<DuiLib::CControlUI*>& shown, int at) override { Keep(shown, at); }
  void OpenWordCardPreview(const std::vector<DuiLib::CControlUI*>& shown, int at) override { Keep(shown, at); }
  void Keep(const std::vector<DuiLib::CControlUI*>& shown, int at) {
    cards = shown;
    current = at;
  }
  std::vector<DuiLib::CControlUI*> cards;
  int current = -1;
};

}  // namespace orva::test
