// Line strokes kept per slide for the panels drawn over a slide show, so a
// slide shows its strokes again when the show comes back to it. Key 0 stands
// for the slide now shown (-1 before any slide was shown); the strokes kept
// are copies, so they outlive the panel they were drawn on.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "classroom/ink/shape.h"

using SlideShapeMap = std::map<int, std::vector<std::unique_ptr<IShape>>>;

void DeleteShapeMap(SlideShapeMap& map);
// The key's strokes go; copies of the source's line shapes (others are
// skipped) take their place, an empty list when there is no source.
void ReplacePenShapes(SlideShapeMap& map, int slideKey, const std::span<const IShape* const>* source);
// Null when nothing is kept for the slide.
const std::vector<std::unique_ptr<IShape>>* FindPenShapes(int slideKey, const SlideShapeMap& map);

// The store the external panels keep their slides' strokes in, and the lock
// that guards it: the panels run on the UI thread, but the store lives for
// the process.
struct SPanelPageStore {
  std::recursive_mutex lock;
  SlideShapeMap pages;
};
SPanelPageStore& GetPanelPageStore();
