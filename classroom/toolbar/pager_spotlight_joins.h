// Where the tool bar reaches the slide pager and the spotlight, which are
// made beside it. Each call does nothing until they are joined in; the bar
// calls them at the moments it needs them, so joining changes only these.
#pragma once

#include <string>

#include "platform/dui/container_ui.h"

namespace pager_spotlight_joins {

// The pager with its thumbnails into pagger_layout, for a show of slideCount slides in `pages` pages.
inline void AddPager(DuiLib::CContainerUI* /*layout*/, int /*slideCount*/, int /*pages*/) {}
// The spotlight window into SpotLightLayout over the bar's client rectangle.
inline void AddSpotlight(DuiLib::CContainerUI* /*layout*/, const RECT& /*client*/) {}
// A copy of a bar control's event for the spotlight's own handler.
inline void ForwardEventToSpotlight(const DuiLib::TEventUI& /*event*/) {}
inline void PagerPreviousSlide() {}
inline void PagerNextSlide() {}
// The spotlight's circle grows by `by` pixels (a pinch).
inline void GrowSpotlightCircle(int /*by*/) {}
// The VR description the pager's scanner found on the current slide; empty when none.
inline std::wstring CurrentSlideVRText() { return {}; }

}  // namespace pager_spotlight_joins
