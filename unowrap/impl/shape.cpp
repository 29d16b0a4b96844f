#include "unowrap/impl/shape.h"

#include <algorithm>
#include <cstring>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/XBitmap.hpp>
#include <com/sun/star/container/XNameReplace.hpp>
#include <com/sun/star/document/XEventsSupplier.hpp>
#include <com/sun/star/drawing/XShapeDescriptor.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/presentation/ClickAction.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTable.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include "unowrap/impl/shape_properties.h"
#include "unowrap/impl/slide_identity.h"
#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

namespace UNO {
namespace {

constexpr const char* kMediaShapeType = "com.sun.star.presentation.MediaShape";
constexpr const char* kTableShapeType = "com.sun.star.drawing.TableShape";
constexpr float kBoldWeight = 100.0f;

// One buffer per text operation and calling thread, shared by all shapes: a text
// handed back stays as it was while another thread asks a shape for its own.
enum TextOperation { kUserAttribute, kHyperlink, kMediaPath, kCellText, kDescription, kText, kFontName, kOperations };
thread_local CTextBuffer g_texts[kOperations];

template <class T>
bool Read(const Reference<css::beans::XPropertySet>& properties, const char* name, T& value) {
  return properties.is() && (properties->getPropertyValue(OUString::createFromAscii(name)) >>= value);
}

}  // namespace

void CShape::SetReference(void* reference) {
  m_shape = reference ? *static_cast<Reference<css::drawing::XShape>*>(reference) : Reference<css::drawing::XShape>();
}

Reference<css::beans::XPropertySet> CShape::Properties() const {
  return Reference<css::beans::XPropertySet>(m_shape, UNO_QUERY);
}

// The shape's type name, compared exactly: the office's own type names are
// what the kinds are defined by.
template <class Descriptor>
OUString ShapeTypeOf(const Reference<Descriptor>& descriptor) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  return descriptor->getShapeType();
#pragma GCC diagnostic pop
}

bool CShape::HasType(const char* type) const { return m_shape.is() && ShapeTypeOf(m_shape).equalsAscii(type); }

void CShape::SetUserAttribute(const wchar_t* name, const wchar_t* value) {
  UNO::SetUserAttribute(Properties(), ToOUString(name), ToOUString(value));
}

const wchar_t* CShape::GetUserAttribute(const wchar_t* name) {
  return g_texts[kUserAttribute].Set(UNO::GetUserAttribute(Properties(), ToOUString(name)));
}

void CShape::SetHyperlink(const wchar_t* link) {
  if (!m_shape.is()) {
    return;
  }
  Reference<css::document::XEventsSupplier> supplier(m_shape, UNO_QUERY);
  if (!supplier.is()) {
    return;
  }
  auto events = supplier->getEvents();
  if (!events.is()) {
    return;
  }
  css::uno::Sequence<css::beans::PropertyValue> description(3);
  auto* entries = description.getArray();
  entries[0] = css::beans::PropertyValue("EventType", -1, Any(OUString("Presentation")),
                                         css::beans::PropertyState_DIRECT_VALUE);
  entries[1] = css::beans::PropertyValue("ClickAction", -1, Any(css::presentation::ClickAction_DOCUMENT),
                                         css::beans::PropertyState_DIRECT_VALUE);
  entries[2] = css::beans::PropertyValue("Bookmark", -1, Any(ToOUString(link)), css::beans::PropertyState_DIRECT_VALUE);
  try {
    events->replaceByName("OnClick", Any(description));
  } catch (const css::uno::Exception&) {
  }
}

const wchar_t* CShape::GetHyperlink() {
  g_texts[kHyperlink].Clear();
  Reference<css::document::XEventsSupplier> supplier(m_shape, UNO_QUERY);
  if (!supplier.is()) {
    return g_texts[kHyperlink].Get();
  }
  auto events = supplier->getEvents();
  try {
    css::uno::Sequence<css::beans::PropertyValue> description;
    if (events.is() && (events->getByName("OnClick") >>= description)) {
      for (const auto& entry : description) {
        if (entry.Name == "Bookmark") {
          OUString bookmark;
          return (entry.Value >>= bookmark) ? g_texts[kHyperlink].Set(bookmark) : g_texts[kHyperlink].Get();
        }
      }
    }
  } catch (const css::uno::Exception&) {
  }
  return g_texts[kHyperlink].Get();
}

int CShape::GetShapeKind() {
  Reference<css::drawing::XShapeDescriptor> descriptor(m_shape, UNO_QUERY);
  if (!descriptor.is()) {
    return -1;
  }
  try {
    OUString type = ShapeTypeOf(descriptor);
    for (const ShapeKindRow* row = kShapeKinds; row->kind != kShapeKindEndMark; ++row) {
      if (type.equalsAscii(row->service)) {
        return row->kind;
      }
    }
  } catch (const css::uno::Exception&) {
  }
  return kShapeKindEndMark;
}

int CShape::GetGObjID() { return CShapeIdentity::Of(m_shape); }

Pair CShape::GetSize() {
  if (!m_shape.is()) {
    return {};
  }
  auto size = m_shape->getSize();
  return Pair{size.Width, size.Height};
}

Pair CShape::GetPosition() {
  if (!m_shape.is()) {
    return {};
  }
  auto position = m_shape->getPosition();
  return Pair{position.X, position.Y};
}

const wchar_t* CShape::GetMediaPath() {
  try {
    OUString url;
    if (!HasType(kMediaShapeType) || !Read(Properties(), "MediaURL", url)) {
      return nullptr;
    }
    OUString path = ToSystemPath(url);
    return g_texts[kMediaPath].Set(path.isEmpty() ? url : path);
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
}

const wchar_t* CShape::GetTableCellText(int row, int column) {
  try {
    if (row < 0 || column < 0 || !HasType(kTableShapeType)) {
      return nullptr;
    }
    Reference<css::table::XTable> table;
    if (!Read(Properties(), "Model", table) || !table.is()) {
      return nullptr;
    }
    if (row >= static_cast<int16_t>(table->getRowCount()) || column >= static_cast<int16_t>(table->getColumnCount())) {
      return nullptr;
    }
    Reference<css::table::XCellRange> cells(table, UNO_QUERY_THROW);
    Reference<css::text::XText> text(cells->getCellByPosition(column, row), UNO_QUERY);
    return text.is() ? g_texts[kCellText].Set(text->getString()) : nullptr;
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
}

bool CShape::ExportTableImage(const wchar_t* target) {
  try {
    if (!HasType(kTableShapeType)) {
      return false;
    }
    Reference<css::graphic::XGraphic> graphic;
    Read(Properties(), "ReplacementGraphic", graphic);
    return WriteBitmapFile(Reference<css::awt::XBitmap>(graphic, UNO_QUERY), ToOUString(target));
  } catch (const css::uno::Exception&) {
    return false;
  }
}

const wchar_t* CShape::GetDescription() {
  OUString text;
  GetPropertyValue(Properties(), "Description") >>= text;
  return g_texts[kDescription].Set(text);
}

void CShape::SetDescription(const wchar_t* text) {
  SetPropertyValue(Properties(), "Description", Any(ToOUString(text)));
}

const wchar_t* CShape::GetText() {
  try {
    Reference<css::text::XTextRange> range(m_shape, UNO_QUERY);
    return range.is() ? g_texts[kText].Set(range->getString()) : g_texts[kText].Clear();
  } catch (const css::uno::Exception&) {
    return g_texts[kText].Clear();
  }
}

const wchar_t* CShape::GetCharFontName() {
  try {
    OUString name;
    return Read(Properties(), "CharFontName", name) ? g_texts[kFontName].Set(name) : g_texts[kFontName].Clear();
  } catch (const css::uno::Exception&) {
    return g_texts[kFontName].Clear();
  }
}

namespace {

template <class T>
T ReadOr(const Reference<css::beans::XPropertySet>& properties, const char* name, T fallback) {
  try {
    T value{};
    return Read(properties, name, value) ? value : fallback;
  } catch (const css::uno::Exception&) {
    return fallback;
  }
}

}  // namespace

int32_t CShape::GetCharColor() { return ReadOr<sal_Int32>(Properties(), "CharColor", 0); }
int32_t CShape::GetCharBackColor() { return ReadOr<sal_Int32>(Properties(), "CharBackColor", 0); }
int16_t CShape::GetCharKerning() { return ReadOr<sal_Int16>(Properties(), "CharKerning", 0); }
bool CShape::IsCharShadowed() { return ReadOr<bool>(Properties(), "CharShadowed", false); }
bool CShape::IsCharUnderlined() { return ReadOr<sal_Int16>(Properties(), "CharUnderline", 0) != 0; }
bool CShape::IsCharStrikeout() { return ReadOr<sal_Int16>(Properties(), "CharStrikeout", 0) != 0; }
bool CShape::IsCharBold() { return ReadOr<float>(Properties(), "CharWeight", 0.0f) > kBoldWeight; }
bool CShape::IsCharItalic() {
  return ReadOr<css::awt::FontSlant>(Properties(), "CharPosture", css::awt::FontSlant_NONE) != css::awt::FontSlant_NONE;
}

void CShape::GetTextLength(int32_t* length) {
  try {
    Reference<css::text::XTextRange> range(m_shape, UNO_QUERY);
    if (range.is() && length) {
      *length = range->getString().getLength();
    }
  } catch (const css::uno::Exception&) {
  }
}

void CShape::GetCharFormats(CharFormat* formats, int count) {
  Reference<css::text::XText> text(m_shape, UNO_QUERY);
  if (!text.is() || !formats) {
    return;
  }
  try {
    auto cursor = text->createTextCursor();
    Reference<css::beans::XPropertySet> properties(cursor, UNO_QUERY);
    if (!cursor.is() || !properties.is()) {
      return;
    }
    cursor->gotoStart(false);
    for (int i = 0; i < count; ++i) {
      cursor->goRight(0, false);
      if (!cursor->goRight(1, true)) {
        return;
      }
      CharFormat& format = formats[i];
      OUString character = cursor->getString();
      format.Char[0] = character.getLength() > 0 ? character[0] : 0;
      format.Char[1] = character.getLength() > 1 ? character[1] : 0;
      OUString fontName;
      if (!Read(properties, "CharFontName", fontName)) {
        return;
      }
      std::wstring wide = ToWide(fontName);
      format.FontName = new wchar_t[wide.size() + 1];
      std::wcscpy(format.FontName, wide.c_str());
      sal_Int32 color = 0;
      if (Read(properties, "CharColor", color)) {
        format.Color = color;
      }
      if (Read(properties, "CharBackColor", color)) {
        format.BackColor = color;
      }
      bool shadowed = false;
      if (Read(properties, "CharShadowed", shadowed)) {
        format.Shadowed = shadowed;
      }
      sal_Int16 underline = 0;
      sal_Int16 strikeout = 0;
      float weight = 0;
      css::awt::FontSlant posture = css::awt::FontSlant_NONE;
      if (!Read(properties, "CharUnderline", underline) || !Read(properties, "CharStrikeout", strikeout) ||
          !Read(properties, "CharWeight", weight) || !Read(properties, "CharPosture", posture)) {
        return;
      }
      format.Underline = underline != 0;
      format.Strikeout = strikeout != 0;
      format.Bold = weight > kBoldWeight;
      format.Italic = posture != css::awt::FontSlant_NONE;
    }
  } catch (const css::uno::Exception&) {
  }
}

css::uno::Sequence<sal_Int8> CShape::BitmapBytes() const {
  Reference<css::awt::XBitmap> bitmap;
  Read(Properties(), "GraphicObjectFillBitmap", bitmap);
  return bitmap.is() ? bitmap->getDIB() : css::uno::Sequence<sal_Int8>();
}

void CShape::GetBitmapSize(int32_t* size) {
  if (!m_shape.is() || !size) {
    return;
  }
  try {
    *size = BitmapBytes().getLength();
  } catch (const css::uno::Exception&) {
    *size = 0;
  }
}

void CShape::GetBitmapData(uint8_t* buffer, int32_t length) {
  if (!m_shape.is() || !buffer || length <= 0) {
    return;
  }
  try {
    auto bytes = BitmapBytes();
    std::memcpy(buffer, bytes.getConstArray(), static_cast<size_t>(std::min(length, bytes.getLength())));
  } catch (const css::uno::Exception&) {
  }
}

}  // namespace UNO
