// The peer as a file manager: it drags files onto whatever window lies at a
// screen point of the X display, through the X server (XDND, text/uri-list).
#pragma once

#include <string>
#include <vector>

namespace orva::test::peer {

struct SDragOutcome {
  bool targetFound = false;  // an XdndAware window lies at the point
  bool accepted = false;     // its status answer took the drop
  bool finished = false;     // it reported the drop done, and took it
};

// `items` are absolute paths (sent as file URIs) or URIs as they stand
// (anything with "://"). Every wait for the target is bounded.
SDragOutcome DragFiles(int x, int y, const std::vector<std::string>& items);

}  // namespace orva::test::peer
