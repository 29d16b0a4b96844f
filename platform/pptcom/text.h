// Text of a shape. A text range is a view onto characters of its shape's text
// (start 1-based, as the host counts); font and paragraph settings apply to the
// whole text, actions may belong to a range of it. Bounds are laid out on one
// line with characters half the font size wide.
#pragma once

#include <string>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

class ActionSettings;
class ColorFormat;

class Font : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Font)
  float GetSize();
  void PutSize(float size);
  ColorFormat GetColor();
};

class ParagraphFormat : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(ParagraphFormat)
  int32_t GetAlignment();
  void PutAlignment(int32_t alignment);
};

class TextRange : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(TextRange)
  static TextRange FromDispatch(const IDispatchPtr& object);

  std::wstring GetText();
  void PutText(const std::wstring& text);  // replaces the range's characters
  Font GetFont();
  ParagraphFormat GetParagraphFormat();
  int32_t GetStart();
  int32_t GetLength();
  ActionSettings GetActionSettings();
  float GetBoundLeft();
  float GetBoundTop();
  float GetBoundWidth();
  float GetBoundHeight();
  IDispatchPtr GetParent();  // the text frame
  TextRange Characters(int32_t start, int32_t length);
  // Null when the text does not occur after the given position.
  TextRange Find(const std::wstring& findWhat, int32_t after = 0, int32_t matchCase = msoFalse,
                 int32_t wholeWords = msoFalse);
};

class TextFrame : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(TextFrame)
  int32_t GetHasText();
  TextRange GetTextRange();
  int32_t GetAutoSize();
  void PutAutoSize(int32_t autoSize);
  int32_t GetHorizontalAnchor();
  void PutHorizontalAnchor(int32_t anchor);
  int32_t GetVerticalAnchor();
  void PutVerticalAnchor(int32_t anchor);
  IDispatchPtr GetParent();  // the shape
};

}  // namespace PowerPoint
