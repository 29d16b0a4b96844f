// The teacher's side of the display: the mouse and keys through XTest, the
// windows as the window manager shows them, and screenshots of the whole
// screen kept in the test's output folder. Every wait is bounded and wakes on
// the display's events.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace orva::test::road {

using std::chrono::milliseconds;

struct SWindowBox {
  int x = 0, y = 0, width = 0, height = 0;
};

class CXDesk {
 public:
  explicit CXDesk(std::filesystem::path shots);
  ~CXDesk();
  CXDesk(const CXDesk&) = delete;
  CXDesk& operator=(const CXDesk&) = delete;

  bool Opened() const { return m_x != nullptr; }

  // Waits first until nobody has held the pointer for a while since the last click: a program (the office) that
  // reads a press late, as on a busy machine, holds the pointer from then on while it takes that click, and a press
  // meanwhile would be its, never reaching the window under it.
  void ClickAt(int x, int y);
  // That first wait of ClickAt alone, for a caller that times a click from its press.
  void WaitUntilTheLastClickIsTaken();
  // A program may hold the pointer with a grab while it decides where a press goes, and replays it then: until it
  // lets go, keys typed reach it before the press. True once nothing holds the pointer.
  bool WaitUntilThePointerIsFree(milliseconds bound);
  void RightClickAt(int x, int y);
  // A drag in three parts, so a step can look at the screen while the button is held.
  void PressAt(int x, int y);
  void MoveTo(int x, int y);
  void Release();
  // A key with its modifiers held (XK_Control_L ...), as keysyms.
  void PressKey(KeySym key, KeySym modifier = NoSymbol);
  void TypeText(const std::string& text);

  // The first viewable window of the class (WM_CLASS name or class) whose title holds the text, or None when none
  // came within the bound.
  Window WaitForWindow(const std::string& windowClass, milliseconds bound, const std::string& titlePart = "");
  // The first viewable top-level window that covers the area (a monitor), or None when none came within the bound.
  Window WaitForWindowCovering(const SWindowBox& area, milliseconds bound);
  bool WaitForGone(Window window, milliseconds bound);
  // The window's ancestor among the screen's own children: the window manager's frame, or the window itself.
  Window TopLevelOf(Window window);
  // Whether the screen stacks `upper`'s top-level window above `lower`'s.
  bool IsAbove(Window upper, Window lower);
  // Asks the window manager to make the window the active one, as a program does that takes the keyboard back.
  void Activate(Window window);
  // The program's own window in a top-level one: the window manager's frame holds it, a window that it left alone
  // is it; None when neither holds one.
  Window ClientIn(Window topLevel);
  // The part of the screen the window manager gives a maximised window (the desktop's work area).
  SWindowBox WorkArea();
  // Asks the window manager to take the window out of its maximised state and give it the box, as the teacher's
  // drag of its edges would.
  void AskToMoveAndResize(Window window, const SWindowBox& box);
  // The innermost window the screen shows at the point (None over the bare screen).
  Window WindowAt(int x, int y);
  // Serves the display's events until the condition holds or the bound passes.
  bool WaitUntil(const std::function<bool()>& done, milliseconds bound);

  std::string TitleOf(Window window);
  SWindowBox BoxOf(Window window);
  bool Viewable(Window window);
  // Whether the keyboard is in the window or in one of its descendants.
  bool HasKeyboard(Window window);
  // The longest row of pixels of the colour (0xRRGGBB) inside the area, as a box one pixel high, so a step can click
  // on what the screen shows (a filled shape of the slide); empty (width 0) when the area has none.
  SWindowBox LongestRunOf(uint32_t colour, const SWindowBox& area);
  // The colour (0xRRGGBB) the screen shows at the point, so a step can wait for what a click there changes.
  uint32_t ColourAt(int x, int y);
  // The colours (0xRRGGBB) of the area, row by row, so a step can wait for a change anywhere in it.
  std::vector<uint32_t> ColoursIn(const SWindowBox& area);

  // The windows from the keyboard's (the focus) up to the screen, as WM_CLASS names, for a step's failure message.
  std::string DescribeFocus();
  // The windows the screen shows at the point, from the top-level down, as WM_CLASS names (or ids).
  std::string DescribeWindowsAt(int x, int y);

  // The screen as a PNG named after the step, in the output folder; its path is printed.
  std::filesystem::path Screenshot(const std::string& step);

 private:
  Window FindWindow(Window under, const std::string& windowClass, const std::string& titlePart);
  std::string NameOf(Window window);
  std::vector<Window> WindowsAt(int x, int y);

  Display* m_x = nullptr;
  std::chrono::steady_clock::time_point m_lastClick{};
  std::filesystem::path m_shots;
  int m_shotNumber = 0;
};

}  // namespace orva::test::road
