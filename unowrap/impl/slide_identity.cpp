/*
 * Numbers slides from a table in memory and shapes from their names. Both slide queries share one
 * locked lookup and differ only in whether an unknown slide is added. Shapes need no table: Assign
 * scans the names on the page and writes the next number into the new shape's name, where Of later
 * parses it.
 */
#include "unowrap/impl/slide_identity.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>

#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

constexpr const char* kGObjPrefix = "gobj:";

struct KnownSlide {
  Reference<css::uno::XInterface> identity;
  int32_t id;
};

std::mutex g_lock;
std::vector<KnownSlide> g_slides;
// Guarded by g_lock like the table. Forget leaves it alone: after 256 and 257 were handed out, the
// next new slide gets 258.
int32_t g_nextSlideId = 256;

int32_t Lookup(const Reference<css::drawing::XDrawPage>& page, bool assign) {
  // UNO promises one stable pointer per object only for XInterface, so that interface is what gets
  // stored and compared.
  Reference<css::uno::XInterface> identity(page, UNO_QUERY);
  if (!identity.is()) {
    return -1;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  for (const auto& slide : g_slides) {
    if (slide.identity == identity) {
      return slide.id;
    }
  }
  if (!assign) {
    return -1;
  }
  g_slides.push_back({identity, g_nextSlideId});
  return g_nextSlideId++;
}

}  // namespace

int32_t CSlideIdentity::Of(const Reference<css::drawing::XDrawPage>& page) { return Lookup(page, true); }

void CSlideIdentity::Forget() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_slides.clear();
}

int32_t CSlideIdentity::Find(const Reference<css::drawing::XDrawPage>& page) { return Lookup(page, false); }

int32_t CShapeIdentity::ParseName(const OUString& name) {
  if (!name.startsWith(OUString::createFromAscii(kGObjPrefix))) {
    return 0;
  }
  OUString digits = name.copy(static_cast<sal_Int32>(std::char_traits<char>::length(kGObjPrefix)));
  // Nine digits always fit an int32_t. "gobj:12" gives 12, while "gobj:" and "gobj:1a" give 0.
  if (digits.isEmpty() || digits.getLength() > 9) {
    return 0;
  }
  for (sal_Int32 i = 0; i < digits.getLength(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') {
      return 0;
    }
  }
  return digits.toInt32();
}

int32_t CShapeIdentity::Of(const Reference<css::uno::XInterface>& shape) {
  try {
    Reference<css::container::XNamed> named(shape, UNO_QUERY);
    return named.is() ? ParseName(named->getName()) : 0;
  } catch (const css::uno::Exception&) {
    return 0;
  }
}

int32_t CShapeIdentity::Assign(const Reference<css::drawing::XDrawPage>& page,
                               const Reference<css::drawing::XShape>& shape) {
  int32_t highest = 0;
  Reference<css::container::XIndexAccess> shapes(page, UNO_QUERY);
  // Shapes without a number count as 0, so numbers 3, 0 and 7 lead to 8 and an empty page leads to
  // 1. Gaps are not filled.
  for (sal_Int32 i = 0; shapes.is() && i < shapes->getCount(); ++i) {
    highest = std::max(highest, Of(Reference<css::uno::XInterface>(shapes->getByIndex(i), UNO_QUERY)));
  }
  Reference<css::container::XNamed> named(shape, UNO_QUERY);
  if (!named.is()) {
    return 0;
  }
  named->setName(OUString::createFromAscii(kGObjPrefix) + OUString::number(highest + 1));
  return highest + 1;
}

}  // namespace UNO
