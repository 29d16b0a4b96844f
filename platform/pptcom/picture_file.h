// Pictures the host exports (slides, backgrounds, shapes), drawn from what the
// host holds by the slide renderer. The scenes are taken from the nodes under
// the host's state lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pptcom/slide_renderer.h"

namespace PowerPoint::detail {

struct PresentationNode;
struct ShapeNode;
struct SlideNode;

inline constexpr float kPixelsPerPoint = 4.0f / 3.0f;

// The node whose fill is the slide's background: the master's while the slide follows it.
std::shared_ptr<SlideNode> BackgroundSource(const std::shared_ptr<SlideNode>& slide);

SSlideScene SlideScene(const std::shared_ptr<SlideNode>& slide);
SSlideScene BackgroundScene(const std::shared_ptr<SlideNode>& slide);
SSlideScene ShapeScene(const ShapeNode& shape);

// The scene at the scale asked (0: its size in points at 96 pixels per inch);
// false when a side is out of range or the file cannot be written.
bool WriteScene(const SSlideScene& scene, const std::wstring& path, int32_t scaleWidth, int32_t scaleHeight,
                bool jpeg);
// True for the filter names of JPEG ("jpg", "JPEG" ...); every other one writes PNG.
bool IsJpegFilter(const std::wstring& filterName);

}  // namespace PowerPoint::detail
