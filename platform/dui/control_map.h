// Where a window's controls are, for a test that drives the program from
// outside with a teacher's mouse and keys and has to know where to click.
//
// Off unless the environment names a folder for it (ORVA_CONTROL_MAP_DIR)
// that is a real folder of this user closed to everyone else (0700, not a
// link): a map is a test's aid, and a folder another user could read or plant
// never receives one. While on, each shown window keeps one file there,
// "<handle>.json", written a moment after its layout or paint changed (one
// write per rest, so an animation costs a write once it settles) and removed
// when the window hides or goes, or, for every window of a process that ends
// at once, as it withdraws from the runtime folder. A file is written under a temporary name and
// renamed, so a reader never sees half of one. A window that paints parts of
// its own (the frame's caption) lists them the same way.
//
// The file: {"handle", "window" (the X window, 0 without one), "class" (the
// window class), "title", "width", "height", "controls": [{"name", "class",
// "text", "rect": [left, top, right, bottom]}]}, the rectangles in the
// window's client pixels, cut to what the containers around them show. Only
// named controls that are visible and enabled are listed, in tree order.
//
// Runs on the window's thread, as its paint manager does.
#pragma once

#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace DuiLib {

class CControlUI;

inline constexpr const char* kControlMapVariable = "ORVA_CONTROL_MAP_DIR";

// A part of a window that the window's own code paints rather than a control tree (a frame's caption buttons).
struct SMappedPart {
  std::wstring name;
  std::wstring partClass;
  std::wstring text;
  RECT rect;  // in the window's pixels, which are its client's for a window without a frame of its own
};

class CControlMap {
 public:
  // Checked as each window's manager starts, so a window made before the folder was named keeps no map.
  static bool IsOn();
  explicit CControlMap(HWND window);
  ~CControlMap();
  CControlMap(const CControlMap&) = delete;
  CControlMap& operator=(const CControlMap&) = delete;

  // The window's controls may have moved: writes their map once things rest.
  void Changed();
  // True when the timer was the map's own; the map is then written from the tree under root.
  bool OnTimer(UINT_PTR timer, CControlUI* root);
  void Hidden();
  // For a window that paints its own parts: their map written at once when it changed (an unchanged one costs no
  // write, so a caller may tell it at every paint).
  void WriteParts(const std::vector<SMappedPart>& parts);

 private:
  void Write(std::string text);
  void Remove();

  HWND m_window;
  std::string m_folder;
  bool m_armed = false;
  std::string m_written;
};

// The map's text for a window and its tree, as Write puts it in the file.
std::string DescribeControlMap(HWND window, CControlUI* root);

}  // namespace DuiLib
