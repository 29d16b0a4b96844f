// Where the office's editing view draws a slide: the slide's top-left corner in
// pixels from the top-left of the document's window, and how many pixels the
// view draws per 1/100 mm. The office tells which part of the slide plane its
// view shows (the controller's VisibleArea, with the slide's top-left corner at
// the plane's origin); the view's accessible window tells where that window lies
// inside the document's window and how many pixels it spans, so the place holds
// at any zoom, scroll and screen resolution.
#pragma once

#include <cstdint>
#include <optional>

#include <com/sun/star/accessibility/XAccessibleContext.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/frame/XModel.hpp>

namespace UNO {

struct SEditViewPlace {
  int32_t left = 0;
  int32_t top = 0;
  double pixelsPerHundredthMm = 0;
};

// The accessible of an office object (a window, a shape); empty when it has none.
com::sun::star::uno::Reference<com::sun::star::accessibility::XAccessibleContext> AccessibleContextOf(
    const com::sun::star::uno::Reference<com::sun::star::uno::XInterface>& object);

// The accessible of the editing view inside a document's window, whose first
// child is the slide shown and the others its shapes; empty without a view.
com::sun::star::uno::Reference<com::sun::star::accessibility::XAccessibleContext> EditViewAccessibleOf(
    const com::sun::star::uno::Reference<com::sun::star::awt::XWindow>& window);

// Empty when the document has no editing view, or its view shows another slide.
std::optional<SEditViewPlace> EditViewPlaceOf(const com::sun::star::uno::Reference<com::sun::star::frame::XModel>& model,
                                              const com::sun::star::uno::Reference<com::sun::star::drawing::XDrawPage>& page);

}  // namespace UNO
