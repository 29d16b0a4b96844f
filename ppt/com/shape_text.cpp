#include "ppt/com/shape_text.h"

using namespace PowerPoint;

namespace {
constexpr int32_t kWhite = -1;
constexpr uint32_t kBlack = 0xFF000000;
}  // namespace

void WriteTextOnWhite(Shape& shape, const std::wstring& text, float fontSize) {
  TextRange range = shape.GetTextFrame().GetTextRange();
  shape.GetFill().GetForeColor().PutRGB(kWhite);
  range.GetFont().PutSize(fontSize);
  range.GetFont().GetColor().PutRGB(static_cast<int32_t>(kBlack));
  range.PutText(text);
}
