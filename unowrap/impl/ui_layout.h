// Shows and hides the menu bar, status bar and tool bars of a frame, named by
// flag bits. Office errors reach the caller.
#pragma once

#include <vector>

#include <com/sun/star/frame/XLayoutManager.hpp>

#include "unowrap/frame.h"
#include "unowrap/impl/reference_holder.h"

namespace UNO {

namespace css = com::sun::star;

class CUILayout final : public TReferenceHolder<IUILayout, css::frame::XLayoutManager> {
 public:
  explicit CUILayout(css::uno::Reference<css::frame::XLayoutManager> layout) : TReferenceHolder(std::move(layout)) {}

  void ShowElements(uint32_t flags) override;
  void HideElements(uint32_t flags) override;
};

// The resource URLs of the set bits, lowest bit first.
std::vector<const char*> UIElementUrls(uint32_t flags);

}  // namespace UNO
