// How the host's own windows look: the slide pane shows the slide being
// edited on the workspace grey, the thumbnails pane every slide of its
// presentation one under another with the edited one framed, and the slide
// show the shown slide on black (black alone at the end screen). Each painter
// takes what it shows from the host under the state lock and draws it with the
// slide renderer after letting the lock go; it runs on the host thread.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/pptcom/host_windows.h"

namespace PowerPoint::detail {

struct DocumentWindowNode;
struct SlideShowWindowNode;

// The thumbnails pane stacks its slides from the top, each as wide as the pane
// less the margins: the slide (from 0) drawn at a height of the pane, or -1
// for a margin or below the last of count slides.
int32_t ThumbnailAt(float paneWidth, float slideWidth, float slideHeight, float y, int32_t count);

HostWindowPainter SlidePanePainter(const std::shared_ptr<DocumentWindowNode>& window);
HostWindowPainter ThumbnailsPainter(const std::shared_ptr<DocumentWindowNode>& window);
HostWindowPainter SlideShowPainter(const std::shared_ptr<SlideShowWindowNode>& show);

}  // namespace PowerPoint::detail
