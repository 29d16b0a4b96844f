// Where a video lies among the screen's windows: directly over the slide show
// it plays in, as part of the show, and under whatever comes over the show
// afterwards (the program's question whether to end the show, a notice, the
// pen's overlay). The show is the window that the window manager stacks
// topmost at the video's place when the video is made; windows stacked by
// nobody (tool bars, overlays, other videos) are not shows. A video is never
// raised over everything: the show raising itself (the office does, and the
// window manager does as the show gets the keyboard back) takes its videos up
// with it, and a window over the show stays over its videos.
//
// Plain Xlib on the player's own display connection, on the player's thread.
#pragma once

#include <X11/Xlib.h>

#include <set>

namespace orva::videoplayer {

// The show's top-level window at (x, y) on the root; None where no managed window shows there.
Window ShowWindowAt(Display* display, int x, int y);

// Restacks `video` right over `show` unless it lies over it already with only `videos` between; nothing when the
// show has gone.
void KeepOverTheShow(Display* display, Window video, Window show, const std::set<Window>& videos);

}  // namespace orva::videoplayer
