// Where the tool bar reaches the slide pager and the spotlight, which are
// made inside it: the bar calls these at the moments it needs them.
#pragma once

#include <string>

#include "platform/dui/container_ui.h"

class IPageListener;

namespace pager_spotlight_joins {

// The pager with its thumbnails into pagger_layout, for a show of slideCount
// slides, with `listener` told of its slide changes.
void AddPager(DuiLib::CContainerUI* layout, int slideCount, IPageListener* listener);
// The listener hears no more of the pager, when it still exists.
void RemovePageListener(IPageListener* listener);
// The spotlight window into SpotLightLayout over the bar's client rectangle.
void AddSpotlight(DuiLib::CContainerUI* layout, const RECT& client);
// A copy of the event of the bar's control `from` for the spotlight's own handler, while the spotlight shows.
void ForwardEventToSpotlight(const DuiLib::CControlUI& from, const DuiLib::TEventUI& event);
void PagerPreviousSlide();
void PagerNextSlide();
// The show to its first or last slide through its controller, as a thumbnail's click takes it there; false without a
// pager or a slide to go to.
bool PagerFirstSlide();
bool PagerLastSlide();
// The spotlight's circle grows by `by` pixels (a pinch).
void GrowSpotlightCircle(int by);
// The VR description the pager's scanner found on the current slide; empty when none.
std::wstring CurrentSlideVRText();

}  // namespace pager_spotlight_joins
