// The exploring teacher's lessons: one from a seed, choosing each action for
// what the screen shows and checking the invariants after it until the time
// is up or one breaks; one that does a written sequence again; and the
// shrink, which drops actions from a failing sequence while the same
// invariant still breaks, a fresh world for every attempt, so that the fault
// is named by the shortest sequence found within its time.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/explore/lesson_invariants.h"
#include "tests/explore/teacher_action.h"
#include "tests/road/x_desk.h"

namespace orva::test::explore {

struct SLessonOutcome {
  std::vector<STeacherAction> actions;  // done, the breaking one last
  std::optional<SBrokenInvariant> broken;
  std::string startFailure;  // the world did not come up; nothing was explored
  std::filesystem::path shot;  // the screen when the invariant broke
};

class CLessonExplorer {
 public:
  explicit CLessonExplorer(road::CXDesk& desk) : m_desk(desk) {}
  // From the seed, with the weights given, until the time is up or, when maxActions is above 0, that many actions
  // were done.
  SLessonOutcome Explore(unsigned seed, std::chrono::seconds budget, int maxActions, EWeights weights);
  SLessonOutcome Replay(const std::vector<STeacherAction>& actions);
  std::vector<STeacherAction> Shrink(std::vector<STeacherAction> actions, const std::string& invariant,
                                     std::chrono::seconds bound);

 private:
  // Asked for each next action with whether a show runs, what the screen shows and whether the phone has logged on;
  // none ends the lesson.
  using NextAction = std::function<std::optional<STeacherAction>(
      bool inShow, const std::vector<SShownWindow>& windows, const road::SWindowBox& showMonitor,
      const std::vector<std::string>& managedClasses, bool phoneOn)>;
  // A replay gives a control its action names a moment to come, as the lesson it repeats found it already there.
  SLessonOutcome Walk(const NextAction& next, const std::string& label, bool replaying);

  road::CXDesk& m_desk;
  int m_lessons = 0;
};

}  // namespace orva::test::explore
