// What must hold after every action of the exploring teacher, whatever she did:
// the program is alive and wrote no dump; none of its windows is left 1x1 or
// off every monitor; outside a show the frame is at its place or maximised;
// during a show a window covers the show's monitor and the tool bar is on it; a
// stroke in a drawing mode does not turn the office's slide; no child is left
// unreaped; the program's memory stays under a bound and does not keep
// growing; the office answers; the terminal hears only error
// lines; a dialog that opens has an owner the window manager keeps it over;
// during a show the program's windows on the show's monitor stay over it. A state that follows an action late (a show ending, a frame coming
// back) is waited for within a bound, on the state itself.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

// The world first: its servers' headers come before the X headers' short macro names.
#include "tests/explore/lesson_world.h"
#include "tests/explore/lesson_history.h"
#include "tests/explore/shown_controls.h"
#include "tests/explore/window_manager_hand.h"

namespace orva::test::explore {

struct SBrokenInvariant {
  std::string invariant;
  std::string detail;
};

class CLessonInvariants {
 public:
  CLessonInvariants(CLessonWorld& world, road::CXDesk& desk, CWindowManagerHand& manager, CShownControls& controls);
  // Once the lesson's deck is open: how the frame and the program's memory started.
  void Begin();
  std::optional<SBrokenInvariant> Check(const SLessonHistory& history);
  // The monitor the office's show goes to: the projector when there is one.
  road::SWindowBox ShowMonitor() const { return m_showMonitor; }
  int ShowSlide();

 private:
  using Invariant = std::optional<std::string> (CLessonInvariants::*)(const SLessonHistory& history);
  struct SInvariant {
    const char* name;
    int boundMs;  // how long the state may take to come after the action
    Invariant check;
  };
  static const SInvariant kInvariants[];

  std::optional<std::string> Alive(const SLessonHistory& history);
  std::optional<std::string> WindowsOnAMonitor(const SLessonHistory& history);
  std::optional<std::string> FrameInPlace(const SLessonHistory& history);
  std::optional<std::string> ShowCoversItsMonitor(const SLessonHistory& history);
  std::optional<std::string> StrokeKeptFromTheShow(const SLessonHistory& history);
  std::optional<std::string> DialogsOwned(const SLessonHistory& history);
  std::optional<std::string> WindowsOverTheShow(const SLessonHistory& history);
  std::optional<std::string> ChildrenReaped(const SLessonHistory& history);
  std::optional<std::string> MemoryBounded(const SLessonHistory& history);
  std::optional<std::string> OfficeAnswers(const SLessonHistory& history);
  std::optional<std::string> TerminalQuiet(const SLessonHistory& history);
  bool OnAMonitor(const road::SWindowBox& box) const;
  std::string DescribeWindow(Window window);

  CLessonWorld& m_world;
  road::CXDesk& m_desk;
  CWindowManagerHand& m_manager;
  CShownControls& m_controls;
  std::vector<road::SWindowBox> m_monitors;
  road::SWindowBox m_showMonitor;
  road::SWindowBox m_frameAtStart;
  bool m_frameMaximisedAtStart = false;
  long m_residentAtMark = 0;
  int m_markAction = 0;
  size_t m_outputRead = 0;
  std::set<Window> m_windowsSeen;
  std::set<Window> m_windowsOutsideAShow;
};

}  // namespace orva::test::explore
