// One shape of a slide. Every request for a shape makes a new wrapper that the
// caller ends with Release. Texts returned live in a buffer per operation,
// shared by all shapes, until the next call of the same operation.
#pragma once

#include "unowrap/interface.h"

namespace UNO {

// Kinds of shape the library makes and recognises; anything else reports kEndMark.
enum ShapeKindNumber : int32_t {
  kGraphicObjectShape = 0,
  kMediaShape = 1,
  kTextShape = 2,
  kShapeKindEndMark = 2147483647,
};

// One character of a shape's text with its formatting. FontName is a copy that
// the caller owns and frees with delete[].
struct CharFormat {
  char16_t Char[2];
  wchar_t* FontName;
  int32_t Color;
  int32_t BackColor;
  uint8_t Shadowed;
  uint8_t Underline;
  uint8_t Strikeout;
  uint8_t Bold;
  uint8_t Italic;
};

class IShape : public IInterface, public IRelease {
 public:
  virtual void SetUserAttribute(const wchar_t* name, const wchar_t* value) = 0;
  virtual const wchar_t* GetUserAttribute(const wchar_t* name) = 0;
  virtual void SetHyperlink(const wchar_t* link) = 0;
  virtual const wchar_t* GetHyperlink() = 0;
  virtual int GetShapeKind() = 0;
  virtual int GetGObjID() = 0;
  virtual Pair GetSize() = 0;
  virtual Pair GetPosition() = 0;
  virtual void ShapeExCall1(Pair a) = 0;
  virtual void ShapeExCall2(Pair a, double b, double c) = 0;
  virtual void ShapeExCall3(Pair a, double b, double c) = 0;
  virtual void ShapeExCall4(Pair a, int32_t b, double c, double d) = 0;
  virtual void ShapeExCall5(Pair a, Pair b) = 0;
  virtual void ShapeExCall6(Pair a, int32_t b, double c, int32_t d) = 0;
  virtual const wchar_t* GetMediaPath() = 0;
  virtual const wchar_t* GetTableCellText(int row, int column) = 0;
  virtual bool ExportTableImage(const wchar_t* target) = 0;
  virtual const wchar_t* GetDescription() = 0;
  virtual void SetDescription(const wchar_t* text) = 0;

 protected:
  ~IShape() = default;
};

// Answers for the shape's text as a whole.
class IText : public virtual IShape {
 public:
  virtual const wchar_t* GetText() = 0;
  virtual const wchar_t* GetCharFontName() = 0;
  virtual int32_t GetCharColor() = 0;
  virtual int32_t GetCharBackColor() = 0;
  virtual int16_t GetCharKerning() = 0;
  virtual bool IsCharShadowed() = 0;
  virtual bool IsCharUnderlined() = 0;
  virtual bool IsCharStrikeout() = 0;
  virtual bool IsCharBold() = 0;
  virtual bool IsCharItalic() = 0;
  // Number of UTF-16 units of the text.
  virtual void GetTextLength(int32_t* length) = 0;
  virtual void GetCharFormats(CharFormat* formats, int count) = 0;

 protected:
  ~IText() = default;
};

class IGraphic : public virtual IShape {
 public:
  virtual void GetBitmapSize(int32_t* size) = 0;
  virtual void GetBitmapData(uint8_t* buffer, int32_t length) = 0;

 protected:
  ~IGraphic() = default;
};

}  // namespace UNO
