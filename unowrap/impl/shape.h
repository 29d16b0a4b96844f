// One shape, with its text and bitmap queries, over the office's shape object.
// Made new for each request and ended by the caller with Release. Texts are
// returned in a buffer per operation shared by all shapes.
#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XShape.hpp>

#include "unowrap/shape.h"

namespace UNO {

namespace css = com::sun::star;

class CShape final : public IGraphic, public IText {
 public:
  explicit CShape(css::uno::Reference<css::drawing::XShape> shape) : m_shape(std::move(shape)) {}

  bool IsValid() override { return m_shape.is(); }
  void* GetReference() override { return &m_shape; }
  void SetReference(void* reference) override;
  void Release() override { delete this; }

  void SetUserAttribute(const wchar_t* name, const wchar_t* value) override;
  const wchar_t* GetUserAttribute(const wchar_t* name) override;
  void SetHyperlink(const wchar_t* link) override;
  const wchar_t* GetHyperlink() override;
  int GetShapeKind() override;
  int GetGObjID() override;
  Pair GetSize() override;
  Pair GetPosition() override;
  // The stock office has no extended shape interface; these do nothing.
  void ShapeExCall1(Pair) override {}
  void ShapeExCall2(Pair, double, double) override {}
  void ShapeExCall3(Pair, double, double) override {}
  void ShapeExCall4(Pair, int32_t, double, double) override {}
  void ShapeExCall5(Pair, Pair) override {}
  void ShapeExCall6(Pair, int32_t, double, int32_t) override {}
  const wchar_t* GetMediaPath() override;
  const wchar_t* GetTableCellText(int row, int column) override;
  bool ExportTableImage(const wchar_t* target) override;
  const wchar_t* GetDescription() override;
  void SetDescription(const wchar_t* text) override;

  const wchar_t* GetText() override;
  const wchar_t* GetCharFontName() override;
  int32_t GetCharColor() override;
  int32_t GetCharBackColor() override;
  int16_t GetCharKerning() override;
  bool IsCharShadowed() override;
  bool IsCharUnderlined() override;
  bool IsCharStrikeout() override;
  bool IsCharBold() override;
  bool IsCharItalic() override;
  void GetTextLength(int32_t* length) override;
  void GetCharFormats(CharFormat* formats, int count) override;

  void GetBitmapSize(int32_t* size) override;
  void GetBitmapData(uint8_t* buffer, int32_t length) override;

 private:
  css::uno::Reference<css::beans::XPropertySet> Properties() const;
  bool HasType(const char* type) const;
  css::uno::Sequence<sal_Int8> BitmapBytes() const;

  css::uno::Reference<css::drawing::XShape> m_shape;
};

}  // namespace UNO
