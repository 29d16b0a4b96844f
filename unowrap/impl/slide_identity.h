// Identities of slides and shapes that the program put into documents, for an
// office that keeps none of its own.
//
// A slide's unique id is handed out by the library the first time the slide is
// asked for it and holds for the session: the library remembers the slide's UNO
// identity (the same office object always arrives as the same proxy) with its
// number. Ids need only last a session: the program asks them to find a slide
// again while it replaces a placeholder.
//
// A shape's GObjID is kept in the shape's name as "gobj:<n>", which the office
// saves in every format; shapes the program did not insert read as 0. A new
// shape gets one more than the highest GObjID on its slide.
#pragma once

#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XShape.hpp>

namespace UNO {

namespace css = com::sun::star;

class CSlideIdentity {
 public:
  // The slide's id, handed out now when it has none yet.
  static int32_t Of(const css::uno::Reference<css::drawing::XDrawPage>& page);
  // The slide's id, or -1 when it never got one.
  static int32_t Find(const css::uno::Reference<css::drawing::XDrawPage>& page);
  // Drops the remembered slides when the office goes; ids are never reused.
  static void Forget();
};

class CShapeIdentity {
 public:
  // 0 when the shape carries none or its name cannot be read.
  static int32_t Of(const css::uno::Reference<css::uno::XInterface>& shape);
  // Gives the shape the next free GObjID of the slide and returns it.
  static int32_t Assign(const css::uno::Reference<css::drawing::XDrawPage>& page,
                        const css::uno::Reference<css::drawing::XShape>& shape);
  // The number of a name of the form "gobj:<n>", n > 0; 0 for any other name.
  static int32_t ParseName(const rtl::OUString& name);
};

}  // namespace UNO
