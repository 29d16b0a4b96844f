// The program's shown windows and their named controls on the screen, read
// from the control maps the program writes while a test asks for them
// (platform/dui/control_map.h): each map's X window placed where the display
// has it now, so a click lands where the control shows even after the window
// manager moved the window.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/road/x_desk.h"

namespace orva::test::explore {

struct SShownControl {
  std::string name;
  std::string controlClass;
  std::string text;
  // Among the window's controls of the same name, in tree order: rows of a list share their names.
  int occurrence = 0;
  road::SWindowBox box;  // on the screen
};

struct SShownWindow {
  std::string windowClass;
  std::string title;
  Window window = None;
  road::SWindowBox box;  // on the screen
  std::vector<SShownControl> controls;
};

class CShownControls {
 public:
  CShownControls(std::filesystem::path maps, road::CXDesk& desk) : m_maps(std::move(maps)), m_desk(desk) {}
  // The windows the display shows, by their class's name, controls with a box of their own only.
  std::vector<SShownWindow> Read();
  // Until no window has written its map for `rest` (the program has laid out what the last action changed), or
  // the bound passed; false then.
  bool WaitForRest(std::chrono::milliseconds rest, std::chrono::milliseconds bound);

 private:
  std::filesystem::path m_maps;
  road::CXDesk& m_desk;
};

// Whether a click at the control's middle would reach the control's own window, not one over it.
bool Reachable(road::CXDesk& desk, const SShownWindow& window, const SShownControl& control);

}  // namespace orva::test::explore
