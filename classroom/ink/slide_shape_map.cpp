#include "classroom/ink/slide_shape_map.h"

#include "classroom/ink/line_shape.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

int SlideOf(int slideKey) { return slideKey == 0 ? g_nShowSlideIndex.load() : slideKey; }

std::unique_ptr<IShape> CopyOfLine(const CLineShape& line) {
  auto copy = std::make_unique<CLineShape>();
  copy->m_nStrokeId = line.m_nStrokeId;
  copy->SetColor(line.GetColor());
  copy->SetWidth(line.GetWidth());
  for (POINT p : line.GetPoints()) copy->AddPoint(p);
  return copy;
}

}  // namespace

void DeleteShapeMap(SlideShapeMap& map) { map.clear(); }

void ReplacePenShapes(SlideShapeMap& map, int slideKey, const std::span<const IShape* const>* source) {
  std::vector<std::unique_ptr<IShape>> copies;
  if (source) {
    for (const IShape* shape : *source) {
      if (shape && shape->GetType() == kShapeLine) copies.push_back(CopyOfLine(static_cast<const CLineShape&>(*shape)));
    }
  }
  map[SlideOf(slideKey)] = std::move(copies);
}

const std::vector<std::unique_ptr<IShape>>* FindPenShapes(int slideKey, const SlideShapeMap& map) {
  auto found = map.find(SlideOf(slideKey));
  return found == map.end() ? nullptr : &found->second;
}

SPanelPageStore& GetPanelPageStore() {
  static SPanelPageStore store;
  return store;
}
