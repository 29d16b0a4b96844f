/*
 * Works on one office slide through the UNO interfaces its page object answers to: shapes are
 * listed by index, added and removed, and page properties are read and set by name. Picture and
 * media insertion share one path: make the shape with the document's factory, give it its content,
 * then put it on the page with an id. Later lookups and removals find shapes by that id. Many
 * office exceptions are caught here and become false, null or a default value, but the plain walks
 * over the shapes let them through. Place and zoom are measured afresh from the editing view at
 * each request.
 */
#include "unowrap/impl/draw_page.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/BitmapMode.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/drawing/XSlideRenderer.hpp>
#include <com/sun/star/io/XInputStream.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/ucb/XSimpleFileAccess.hpp>

#include "unowrap/impl/shape.h"
#include "unowrap/impl/shape_properties.h"
#include "unowrap/impl/slide_identity.h"
#include "unowrap/uno_application_impl.h"
#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

namespace UNO {
namespace {

// Pixels, for both sides of the box. The preview keeps the slide's proportions inside it, so a 4:3
// slide comes out about 1000 by 750.
constexpr sal_Int32 kThumbnailBox = 1000;
// Per calling thread, like the shapes' texts.
thread_local CTextBuffer g_slideAttribute;

// Every failure leaves as a UNO exception, the missing service included, so that Insert can answer
// all of them with its one catch.
css::uno::Sequence<sal_Int8> ReadWholeFile(const OUString& url) {
  auto files = CreateInstance<css::ucb::XSimpleFileAccess>("com.sun.star.ucb.SimpleFileAccess");
  if (!files.is()) {
    throw css::uno::RuntimeException("no file access");
  }
  auto in = files->openFileRead(url);
  sal_Int32 size = files->getSize(url);
  css::uno::Sequence<sal_Int8> bytes;
  in->readBytes(bytes, size);
  in->closeInput();
  return bytes;
}

}  // namespace

// Asked again at each use: a slide without its own factory follows whichever document is active at
// that moment.
Reference<css::lang::XMultiServiceFactory> CDrawPage::Factory() const {
  return m_factory.is() ? m_factory : ActiveDocumentFactory();
}

// A null position or size leaves that part of the shape as it is. A page that takes no shapes
// throws in the query below and so ends in the same false as a failed add.
bool CDrawPage::AddShape(const Reference<css::drawing::XShape>& shape, const Pair* position, const Pair* size) {
  if (!m_reference.is() || !shape.is()) {
    return false;
  }
  try {
    Reference<css::drawing::XShapes> shapes(m_reference, UNO_QUERY_THROW);
    // The id comes before the add, so the shape is never on the page without one.
    CShapeIdentity::Assign(m_reference, shape);
    shapes->add(shape);
    if (position) {
      shape->setPosition(css::awt::Point(position->First, position->Second));
    }
    if (size) {
      shape->setSize(css::awt::Size(size->First, size->Second));
    }
    return true;
  } catch (const css::uno::Exception&) {
    return false;
  }
}

// Null when the shape can't be made, its content can't be set or the page doesn't take it.
IShape* CDrawPage::Insert(int32_t kind, const wchar_t* path, const Pair* size, const Pair* position) {
  if (!m_reference.is()) {
    return nullptr;
  }
  auto shape = CreateShape(kind, Factory());
  if (!shape.is()) {
    return nullptr;
  }
  OUString url = ToFileURL(ToOUString(path));
  Reference<css::beans::XPropertySet> properties(shape, UNO_QUERY);
  // The content is set while the shape is still off the page, so an unreadable file leaves the
  // slide untouched. A picture is handed over as the bytes of its file, media only as a URL.
  try {
    if (kind == kGraphicObjectShape) {
      properties->setPropertyValue("GraphicObjectFillBitmap", Any(ReadWholeFile(url)));
    } else {
      properties->setPropertyValue("MediaURL", Any(url));
    }
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
  return AddShape(shape, position, size) ? new CShape(shape) : nullptr;
}

IShape* CDrawPage::InsertPicture(const wchar_t* path, const Pair* size, const Pair* position) {
  return Insert(kGraphicObjectShape, path, size, position);
}

IShape* CDrawPage::InsertMedia(const wchar_t* path, const Pair* size, const Pair* position) {
  return Insert(kMediaShape, path, size, position);
}

// The walk doesn't stop at a match, so the last one wins: with ids 7, 9, 7 a request for 7 gives
// the shape at index 2, the one drawn topmost.
IShape* CDrawPage::GetShapeByGObjID(int32_t id) {
  Reference<css::container::XIndexAccess> shapes(m_reference, UNO_QUERY);
  Reference<css::drawing::XShape> candidate;
  for (sal_Int32 i = 0; shapes.is() && i < shapes->getCount(); ++i) {
    Reference<css::drawing::XShape> shape(shapes->getByIndex(i), UNO_QUERY);
    if (shape.is() && CShapeIdentity::Of(shape) == id) {
      candidate = shape;
    }
  }
  return candidate.is() ? new CShape(candidate) : nullptr;
}

int32_t CDrawPage::GetShapeCount() {
  Reference<css::container::XIndexAccess> shapes(m_reference, UNO_QUERY);
  return shapes.is() ? shapes->getCount() : 0;
}

// The index isn't checked here: one out of range makes getByIndex throw, which gives null like an
// element that is no shape.
IShape* CDrawPage::GetShape(int32_t index) {
  try {
    Reference<css::container::XIndexAccess> shapes(m_reference, UNO_QUERY);
    if (!shapes.is()) {
      return nullptr;
    }
    Reference<css::drawing::XShape> shape(shapes->getByIndex(index), UNO_QUERY);
    return shape.is() ? new CShape(shape) : nullptr;
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
}

int32_t CDrawPage::GetNumber() {
  return AsInt32(GetPropertyValue(Reference<css::beans::XPropertySet>(m_reference, UNO_QUERY), "Number"));
}

// Unlike GetShapeByGObjID this goes by the first match. It returns right after the removal,
// because the indexes behind the removed shape have then moved. If the office refuses a removal,
// the walk goes on to the next shape with the same id.
bool CDrawPage::RemoveShapeByGObjID(int32_t id) {
  Reference<css::container::XIndexAccess> shapes(m_reference, UNO_QUERY);
  Reference<css::drawing::XShapes> container(m_reference, UNO_QUERY);
  if (!shapes.is() || !container.is()) {
    return false;
  }
  for (sal_Int32 i = 0; i < shapes->getCount(); ++i) {
    Reference<css::drawing::XShape> shape(shapes->getByIndex(i), UNO_QUERY);
    if (!shape.is() || CShapeIdentity::Of(shape) != id) {
      continue;
    }
    try {
      container->remove(shape);
      return true;
    } catch (const css::uno::Exception&) {
    }
  }
  return false;
}

// Adds one entry for each index, even for an element that is no shape, so that positions in the
// list stay equal to indexes on the page.
void CDrawPage::CollectGObjIDs() {
  m_gobjIds.clear();
  Reference<css::container::XIndexAccess> shapes(m_reference, UNO_QUERY);
  for (sal_Int32 i = 0; shapes.is() && i < shapes->getCount(); ++i) {
    m_gobjIds.push_back(CShapeIdentity::Of(Reference<css::uno::XInterface>(shapes->getByIndex(i), UNO_QUERY)));
  }
}

bool CDrawPage::RemoveShapeAt(int32_t index) {
  // The list is filled anew before the index is checked, since shapes may have come or gone since
  // the last call. With three shapes, 0 to 2 pass and 3 gives false.
  CollectGObjIDs();
  if (index < 0 || index >= static_cast<int32_t>(m_gobjIds.size())) {
    return false;
  }
  return RemoveShapeByGObjID(m_gobjIds[static_cast<size_t>(index)]);
}

// Takes off the shapes with an id above zero and keeps the others. True means that at least one
// went, not that all did.
bool CDrawPage::RemoveGObjShapes() {
  Reference<css::container::XIndexAccess> shapes(m_reference, UNO_QUERY);
  Reference<css::drawing::XShapes> container(m_reference, UNO_QUERY);
  if (!shapes.is() || !container.is()) {
    return false;
  }
  bool removed = false;
  // Backwards, because a removal shifts only the shapes behind it. With ids 0, 5, 0, 8 index 3
  // goes first, and indexes 0 to 2 still name the same shapes when 5 is reached.
  for (sal_Int32 i = shapes->getCount() - 1; i >= 0; --i) {
    Reference<css::drawing::XShape> shape(shapes->getByIndex(i), UNO_QUERY);
    if (!shape.is() || CShapeIdentity::Of(shape) <= 0) {
      continue;
    }
    try {
      container->remove(shape);
      removed = true;
    } catch (const css::uno::Exception&) {
    }
  }
  return removed;
}

int32_t CDrawPage::GetUniqueID() { return m_reference.is() ? CSlideIdentity::Of(m_reference) : -1; }

// Both values or neither: if one property is missing, the other is dropped and a default pair
// returned.
Pair CDrawPage::ReadPair(const char* first, const char* second) {
  if (!m_reference.is()) {
    return {};
  }
  Reference<css::beans::XPropertySet> properties(m_reference, UNO_QUERY);
  Any a = GetPropertyValue(properties, OUString::createFromAscii(first));
  Any b = GetPropertyValue(properties, OUString::createFromAscii(second));
  if (!a.hasValue() || !b.hasValue()) {
    return {};
  }
  return Pair{AsInt32(a), AsInt32(b)};
}

Pair CDrawPage::GetSize() { return ReadPair("Width", "Height"); }

Pair CDrawPage::GetBorderLeftTop() { return ReadPair("BorderLeft", "BorderTop"); }

// The factory doubles as the document model, which holds because an office document offers both
// interfaces. EditViewPlaceOf lets office errors through; here they count as no place.
std::optional<SEditViewPlace> CDrawPage::PlaceInView() const {
  try {
    return EditViewPlaceOf(Reference<css::frame::XModel>(Factory(), UNO_QUERY), m_reference);
  } catch (const css::uno::Exception&) {
    return std::nullopt;
  }
}

Pair CDrawPage::GetMainWorkAreaOffset() {
  const std::optional<SEditViewPlace> place = PlaceInView();
  return place ? Pair{place->left, place->top} : Pair{};
}

float CDrawPage::GetMainWorkAreaZoom() {
  // 96 pixels to the inch of 2540 hundredths of a millimetre is the view at 100 %.
  constexpr double kPixelsPerHundredthMmAtFullSize = 96.0 / 2540.0;
  // A view drawing 1920 pixels for 25400 hundredths of a millimetre has twice the full-size scale
  // and gives 200. Without a view on this slide the answer is 100.
  const std::optional<SEditViewPlace> place = PlaceInView();
  return place ? static_cast<float>(place->pixelsPerHundredthMm / kPixelsPerHundredthMmAtFullSize * 100) : 100.0f;
}

void CDrawPage::SetUserAttribute(const wchar_t* name, const wchar_t* value) {
  UNO::SetUserAttribute(Reference<css::beans::XPropertySet>(m_reference, UNO_QUERY), ToOUString(name),
                        ToOUString(value));
}

// The text lives in one buffer per thread, shared by all slides, so copy it before asking for
// another attribute on the same thread.
const wchar_t* CDrawPage::GetUserAttribute(const wchar_t* name) {
  return g_slideAttribute.Set(
      UNO::GetUserAttribute(Reference<css::beans::XPropertySet>(m_reference, UNO_QUERY), ToOUString(name)));
}

bool CDrawPage::ExportThumbnail(const wchar_t* target) {
  if (!m_reference.is()) {
    return false;
  }
  auto renderer = CreateInstance<css::drawing::XSlideRenderer>("com.sun.star.drawing.SlideRenderer");
  if (!renderer.is()) {
    return false;
  }
  try {
    auto bitmap = renderer->createPreview(m_reference, css::awt::Size(kThumbnailBox, kThumbnailBox), 1);
    return WriteBitmapFile(bitmap, ToOUString(target));
  } catch (const css::uno::Exception&) {
    return false;
  }
}

void CDrawPage::SetBackgroundImage(const wchar_t* path) {
  try {
    OUString url = ToFileURL(ToOUString(path));
    auto factory = Factory();
    if (!factory.is() || !m_reference.is()) {
      return;
    }
    Reference<css::beans::XPropertySet> background(factory->createInstance("com.sun.star.drawing.Background"),
                                                   UNO_QUERY_THROW);
    background->setPropertyValue("FillStyle", Any(css::drawing::FillStyle_BITMAP));
    background->setPropertyValue("FillBitmapURL", Any(url));
    background->setPropertyValue("FillBitmapMode", Any(css::drawing::BitmapMode_STRETCH));
    // Attached last, when the fill is complete: an error in an earlier step leaves the slide with
    // the background it had.
    Reference<css::beans::XPropertySet>(m_reference, UNO_QUERY_THROW)->setPropertyValue("Background", Any(background));
  } catch (const css::uno::Exception&) {
  }
}

}  // namespace UNO
