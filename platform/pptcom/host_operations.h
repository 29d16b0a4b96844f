// Operations that several wrappers share, on nodes, inside a member call.
// Private to the host's wrappers.
#pragma once

#include <memory>
#include <vector>

#include "platform/pptcom/host_call.h"

namespace PowerPoint::detail {

// The window a presentation is edited in: the active one when it is the
// presentation's, else its first; null for a presentation without windows.
// Gives the presentation a window and makes it the active one. The windows are
// created with the state lock released; it is held again afterwards.
void AddDocumentWindow(CHostCall& call, const std::shared_ptr<PresentationNode>& presentation);

std::shared_ptr<DocumentWindowNode> EditingWindowOf(CHostCall& call, const PresentationNode& presentation);

// Makes the first slide current, selects the slides and raises
// SlideSelectionChanged (the call's lock is released afterwards).
void SelectSlides(CHostCall& call, const std::shared_ptr<PresentationNode>& presentation,
                  std::vector<std::weak_ptr<SlideNode>> slides);

// The host's windows answer F5 (with Shift: from the slide being edited) by
// starting the show, Page Up and Page Down by selecting the slide before or
// after the edited one, and Ctrl+Z and Ctrl+Y by undoing and redoing.
HostWindowHandler EditingKeyHandler(std::weak_ptr<CPresentationHost> host);

// The slide pane: right and double clicks ask the sinks first (they may cancel
// what the host would do), keys as EditingKeyHandler.
HostWindowHandler SlidePaneHandler(const std::shared_ptr<DocumentWindowNode>& window);

// The thumbnails pane: a left click on a slide selects it, keys as EditingKeyHandler.
HostWindowHandler ThumbnailsPaneHandler(const std::shared_ptr<DocumentWindowNode>& window);

// Sets the window's selection and raises WindowSelectionChange (the call's lock
// is released afterwards).
void ChangeSelection(CHostCall& call, const std::shared_ptr<DocumentWindowNode>& window, SelectionData selection);

void DeleteSlide(const std::shared_ptr<SlideNode>& slide);
void DeleteShape(const std::shared_ptr<ShapeNode>& shape);

std::shared_ptr<HyperlinkNode> MakeHyperlink(const CHostCall& call, const std::shared_ptr<ShapeNode>& shape,
                                             const std::shared_ptr<TextRangeNode>& range, int32_t index);
std::vector<std::shared_ptr<HyperlinkNode>> HyperlinksOf(const CHostCall& call, const SlideNode& slide);

std::shared_ptr<ShapeRangeNode> BackgroundOf(const CHostCall& call, const std::shared_ptr<SlideNode>& slide);

std::shared_ptr<ColorFormatNode> MakeColor(const CHostCall& call, std::function<std::vector<ColorData*>()> targets,
                                           std::function<void()> changed);

}  // namespace PowerPoint::detail
