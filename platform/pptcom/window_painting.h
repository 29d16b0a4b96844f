// How the host's own windows look: the slide pane shows the slide being
// edited on the workspace grey, the thumbnails pane every slide of its
// presentation one under another with the edited one framed, and the slide
// show the shown slide on black (black alone at the end screen). Each painter
// takes what it shows from the host under the state lock and draws it with the
// slide renderer after letting the lock go; it runs on the host thread.
#pragma once

#include <memory>

#include "platform/pptcom/host_windows.h"

namespace PowerPoint::detail {

struct DocumentWindowNode;
struct SlideShowWindowNode;

HostWindowPainter SlidePanePainter(const std::shared_ptr<DocumentWindowNode>& window);
HostWindowPainter ThumbnailsPainter(const std::shared_ptr<DocumentWindowNode>& window);
HostWindowPainter SlideShowPainter(const std::shared_ptr<SlideShowWindowNode>& show);

}  // namespace PowerPoint::detail
