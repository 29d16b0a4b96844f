/*
 * Finds out where the current editing view draws a slide by combining two sources. The controller
 * gives the visible part of the slide plane in 1/100 mm, and the accessibility tree gives the
 * pixel position and width of the view's window. Dividing the widths gives the scale, and the
 * scale turns the plane's offset into pixels. Missing pieces give an empty result, while office
 * exceptions pass to the caller.
 */
#include "unowrap/impl/edit_view_place.h"

#include <cmath>

#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/accessibility/XAccessible.hpp>
#include <com/sun/star/accessibility/XAccessibleComponent.hpp>
#include <com/sun/star/accessibility/XAccessibleContext.hpp>
#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XDrawView.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>

namespace UNO {

namespace css = com::sun::star;
using css::accessibility::XAccessibleComponent;
using css::accessibility::XAccessibleContext;
using css::uno::Reference;
using css::uno::UNO_QUERY;

namespace {

// The view sits a few windows below the document's window (panes, splitters);
// the depth bound keeps the walk out of deep side-panel trees, and the menus,
// many entries that hold no view, are not walked at all.
constexpr int kViewDepth = 8;

bool IsDocumentView(sal_Int16 role) {
  return role == css::accessibility::AccessibleRole::DOCUMENT_PRESENTATION ||
         role == css::accessibility::AccessibleRole::DOCUMENT;
}

// The slide's own content is not walked: its shapes hold no further view.
Reference<XAccessibleContext> FindDocumentView(const Reference<XAccessibleContext>& context, int depth) {
  // The starting window has depth 0, so a view up to eight levels below it is found and one at
  // nine is not.
  if (!context.is() || depth > kViewDepth) return {};
  if (context->getAccessibleRole() == css::accessibility::AccessibleRole::MENU_BAR) return {};
  if (IsDocumentView(context->getAccessibleRole())) return context;
  const auto count = context->getAccessibleChildCount();
  // The index takes its type from the count, so the loop fits whichever integer width the
  // interface declares.
  for (decltype(context->getAccessibleChildCount()) i = 0; i < count; ++i) {
    auto found = FindDocumentView(AccessibleContextOf(context->getAccessibleChild(i)), depth + 1);
    // Depth first, in child order: the first view found ends the whole walk.
    if (found.is()) return found;
  }
  return {};
}

}  // namespace

// An empty object is allowed: the query then yields nothing, and so does this.
Reference<XAccessibleContext> AccessibleContextOf(const Reference<css::uno::XInterface>& object) {
  Reference<css::accessibility::XAccessible> accessible(object, UNO_QUERY);
  return accessible.is() ? accessible->getAccessibleContext() : Reference<XAccessibleContext>();
}

Reference<XAccessibleContext> EditViewAccessibleOf(const Reference<css::awt::XWindow>& window) {
  return FindDocumentView(AccessibleContextOf(window), 0);
}

std::optional<SEditViewPlace> EditViewPlaceOf(const Reference<css::frame::XModel>& model,
                                              const Reference<css::drawing::XDrawPage>& page) {
  if (!model.is() || !page.is()) return std::nullopt;
  Reference<css::frame::XController> controller = model->getCurrentController();
  Reference<css::drawing::XDrawView> view(controller, UNO_QUERY);
  Reference<css::beans::XPropertySet> viewProperties(controller, UNO_QUERY);
  // References compare by object identity, so the page matches however the caller obtained it.
  if (!view.is() || !viewProperties.is() || view->getCurrentPage() != page) return std::nullopt;
  css::awt::Rectangle visible;
  // The width is a divisor below and must be above zero.
  if (!(viewProperties->getPropertyValue("VisibleArea") >>= visible) || visible.Width <= 0) return std::nullopt;
  Reference<css::frame::XFrame> frame = controller->getFrame();
  if (!frame.is()) return std::nullopt;
  Reference<XAccessibleComponent> window(AccessibleContextOf(frame->getContainerWindow()), UNO_QUERY);
  Reference<XAccessibleComponent> viewWindow(EditViewAccessibleOf(frame->getContainerWindow()), UNO_QUERY);
  if (!window.is() || !viewWindow.is()) return std::nullopt;
  // Both points are in screen pixels; their difference places the view inside the document's
  // window, wherever that window stands.
  const css::awt::Point windowAt = window->getLocationOnScreen();
  const css::awt::Point viewAt = viewWindow->getLocationOnScreen();
  const css::awt::Size viewSize = viewWindow->getSize();
  if (viewSize.Width <= 0) return std::nullopt;
  SEditViewPlace place;
  // A view 1000 pixels wide showing 20000 units gives 0.05 pixels per unit. The horizontal scale
  // serves both directions.
  place.pixelsPerHundredthMm = static_cast<double>(viewSize.Width) / visible.Width;
  // The visible area starts at a negative X when there is space left of the slide. At scale 0.05
  // an X of -2000 puts the slide 100 pixels right of the view's edge; with the view 200 pixels
  // into the window, left is 300. Scrolled to X 1000 it would be 200 - 50 = 150.
  place.left = viewAt.X - windowAt.X + static_cast<int32_t>(std::lround(-visible.X * place.pixelsPerHundredthMm));
  place.top = viewAt.Y - windowAt.Y + static_cast<int32_t>(std::lround(-visible.Y * place.pixelsPerHundredthMm));
  return place;
}

}  // namespace UNO
