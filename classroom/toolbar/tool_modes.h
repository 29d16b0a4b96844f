// The tool bar's modes: which window takes the teacher's pointer over the
// show while a tool is chosen, and what a change of tool keeps and ends. The
// bar owns the one machine (CScreenInstrumentUI::Modes); its items, the pen's
// colours and Escape move it. UI thread only.
//
// | mode         | takes the pointer                          | entering it keeps / ends                      |
// |--------------|--------------------------------------------|-----------------------------------------------|
// | pointer      | the show (the bar's clear pixels and a     | keeps the ink, shown on the panel; ends the   |
// |              | clear drawing panel let it through)        | pen's colours                                 |
// | pen          | the drawing panel over the show (the       | keeps the ink; the panel opens when none is   |
// |              | blackboard when it covers the show)        |                                               |
// | eraser       | the drawing panel, erasing (the blackboard | keeps the ink until erased; the panel opens   |
// |              | when it covers the show)                   | when none is, so no drag reaches the show     |
// | magic pen    | its own selection and zoom windows         | keeps the mode below, back when it closes     |
// | spotlight    | the bar's spotlight overlay                | keeps the mode below, back when it closes     |
// | blackboard   | the blackboard window                      | keeps the panel's ink under it; its own pages |
// | image control| the picture's dialog                       | keeps the mode below                          |
//
// Only the first three change what the bar's drawing panel and the show do,
// and they differ only in data (kToolModeTable). The others are windows of
// their own over the show; choosing one leaves the drawing mode as it was,
// and their closing gives the pointer back to it, with the foreground to the
// drawing panel while one is open (a show brought to the front would cover the
// panel and the ink kept on it). While the panel is open it holds the show's
// keys and passes them on to the bar: a step of the show (the bar, the keys,
// a phone) or the show's pointer set leaves the show where it is and the
// panel in front (ppt/controller/host_windows.h). Clean ink is an action, not
// a mode: it clears the ink of the surface on top and leaves the mode as it
// is. Ink goes only by the eraser, clean ink, or the show's end.
//
// Escape (released) in the pen or the eraser goes back to the pointer, with
// the ink kept; in the pointer it ends the show. Return to desktop goes back
// to the pointer too, ink kept: the bar comes back with no tool chosen.
#pragma once

#include <array>
#include <cstdint>

#include "classroom/ink/panel_view_ui.h"

enum class EToolMode : int { kPointer, kPen, kEraser };

struct SToolModeRule {
  EToolMode mode;
  // The drawing panel's mode (EPanelMode) and background: a clear one (0) lets the pointer through to the show,
  // a faint one takes it everywhere.
  int panelMode;
  uint32_t panelBackground;
  // The show's own pointer type (the host's arrow is 1): the program's ink is on the panel, never the host's.
  int showPointer;
  // The mode opens the drawing panel when none is open: its drags must not reach the show.
  bool needsPanel;
};

inline constexpr uint32_t kFaintPanel = 0x01000001;
inline constexpr std::array<SToolModeRule, 3> kToolModeTable{{
    {EToolMode::kPointer, kPanelPointer, 0, 1, false},
    {EToolMode::kPen, kPanelPen, kFaintPanel, 1, true},
    {EToolMode::kEraser, kPanelEraser, kFaintPanel, 1, true},
}};

const SToolModeRule& RuleOf(EToolMode mode);

// What the machine drives, so that tests can watch it and the bar hands it the real surfaces.
class IToolSurfaces {
 public:
  virtual ~IToolSurfaces() = default;
  // The drawing panel over the show, opened when `open` and none is; false when there is none.
  virtual bool ApplyToPanel(const SToolModeRule& rule, bool open) = 0;
  // The blackboard: the pointer whenever it is open, a drawing mode when it covers the show; false when not taken.
  virtual bool ApplyToBoard(const SToolModeRule& rule) = 0;
  virtual void SetShowPointer(int type) = 0;
};

class CToolModes {
 public:
  explicit CToolModes(IToolSurfaces& surfaces) : m_surfaces(surfaces) {}

  EToolMode Mode() const { return m_mode; }
  bool IsDrawing() const { return m_mode != EToolMode::kPointer; }
  // The surface on top takes the mode: the blackboard when it covers the show, else the drawing panel.
  void Enter(EToolMode mode);
  // Escape: from a drawing mode back to the pointer (true); in the pointer nothing changes (false).
  bool LeaveDrawing();

 private:
  IToolSurfaces& m_surfaces;
  EToolMode m_mode = EToolMode::kPointer;
  // The bar starts the show with the host's arrow.
  int m_showPointer = 1;
};
