#include "tests/explore/lesson_explorer.h"

#include <cstdio>
#include <memory>

#include "tests/explore/lesson_history.h"
#include "tests/explore/lesson_phone.h"
#include "tests/explore/lesson_world.h"
#include "tests/explore/teacher_hands.h"
#include "tests/explore/window_manager_hand.h"

namespace orva::test::explore {

namespace {

using Clock = std::chrono::steady_clock;
// A teacher looks at what her action did before the next one: the program has laid out what it changed once its
// windows' maps have rested a little longer than a map waits to be written. The invariants wait on their own states.
constexpr std::chrono::milliseconds kMapsRest{300};
constexpr std::chrono::seconds kMapsRestBound{1};
constexpr std::chrono::milliseconds kStartRest{1500};
constexpr std::chrono::seconds kStartRestBound{20};
constexpr std::chrono::seconds kReplayedControlBound{3};
constexpr std::chrono::seconds kPointerBound{2};

// The program's windows the window manager manages, by class: the frame, and the maps' windows that are clients.
std::vector<std::string> ManagedClasses(const std::vector<SShownWindow>& windows, CWindowManagerHand& manager) {
  std::vector<std::string> classes{"Orvashow"};
  for (const SShownWindow& window : windows) {
    if (manager.ClientIn(window.window) == window.window) classes.push_back(window.windowClass);
  }
  return classes;
}

}  // namespace

SLessonOutcome CLessonExplorer::Walk(const NextAction& next, const std::string& label, bool replaying) {
  SLessonOutcome outcome;
  auto world = std::make_unique<CLessonWorld>(m_desk);
  if (!world->Started()) {
    outcome.startFailure = world->StartFailure();
    world->Keep();
    std::printf("%s: the world did not start (%s); kept at %s\n", label.c_str(), outcome.startFailure.c_str(),
                world->Root().c_str());
    return outcome;
  }
  CWindowManagerHand manager;
  CShownControls controls(world->ControlMaps(), m_desk);
  CLessonPhone phone(m_desk, world->PhonePort());
  CTeacherHands hands(m_desk, manager, phone);
  CLessonInvariants invariants(*world, m_desk, manager, controls);
  // The program settles after its start (the course guide comes a moment after the frame): every lesson, explored
  // or replayed, begins from the settled screen.
  controls.WaitForRest(kStartRest, kStartRestBound);
  invariants.Begin();
  SLessonHistory history;
  bool wasInShow = false;
  for (;;) {
    std::vector<SShownWindow> windows = controls.Read();
    const bool inShow = invariants.ShowSlide() > 0;
    // A show starts and ends in the pointer mode.
    if (inShow != wasInShow) history.drawing = false;
    wasInShow = inShow;
    const std::optional<STeacherAction> action =
        next(inShow, windows, invariants.ShowMonitor(), ManagedClasses(windows, manager), phone.LoggedOn());
    if (!action) break;
    if (replaying && !action->control.empty() && hands.Find(*action, windows) == nullptr) {
      m_desk.WaitUntil([&] { return hands.Find(*action, windows = controls.Read()) != nullptr; }, kReplayedControlBound);
    }
    history.slideBeforeStroke = action->kind == EActionKind::kShowStroke ? invariants.ShowSlide() : 0;
    const std::string tool = ToolClicked(*action, windows);
    const bool done = hands.Do(*action, windows, world->Frame(), invariants.ShowMonitor());
    outcome.actions.push_back(*action);
    history.actions = static_cast<int>(outcome.actions.size());
    std::printf("%s %3d %s%s\n", label.c_str(), history.actions, action->Describe().c_str(), done ? "" : " (not there)");
    std::fflush(stdout);
    Remember(*action, tool, inShow, history);
    m_desk.WaitUntilThePointerIsFree(kPointerBound);
    controls.WaitForRest(kMapsRest, kMapsRestBound);
    outcome.broken = invariants.Check(history);
    if (outcome.broken) {
      outcome.shot = m_desk.Screenshot(label + "-" + outcome.broken->invariant);
      world->Keep();
      std::printf("%s: %s broke after %d actions: %s\n  the world is kept at %s\n", label.c_str(),
                  outcome.broken->invariant.c_str(), history.actions, outcome.broken->detail.c_str(),
                  world->Root().c_str());
      break;
    }
  }
  if (world->Abandoned()) {
    world->EndTheProgram();
    world.release();
  }
  return outcome;
}

SLessonOutcome CLessonExplorer::Explore(unsigned seed, std::chrono::seconds budget, int maxActions,
                                        EWeights weights) {
  const Clock::time_point end = Clock::now() + budget;
  CActionChooser chooser(seed, m_desk, weights);
  int chosen = 0;
  const std::string label = "seed-" + std::to_string(seed);
  return Walk([&](bool inShow, const std::vector<SShownWindow>& windows, const road::SWindowBox& showMonitor,
                  const std::vector<std::string>& managed, bool phoneOn) -> std::optional<STeacherAction> {
    if (Clock::now() >= end || (maxActions > 0 && chosen >= maxActions)) return std::nullopt;
    ++chosen;
    return chooser.Next(inShow, windows, showMonitor, managed, phoneOn);
  }, label, false);
}

SLessonOutcome CLessonExplorer::Replay(const std::vector<STeacherAction>& actions) {
  size_t at = 0;
  const std::string label = "replay-" + std::to_string(++m_lessons);
  return Walk([&](bool, const std::vector<SShownWindow>&, const road::SWindowBox&, const std::vector<std::string>&,
                  bool) -> std::optional<STeacherAction> {
    if (at >= actions.size()) return std::nullopt;
    return actions[at++];
  }, label, true);
}

std::vector<STeacherAction> CLessonExplorer::Shrink(std::vector<STeacherAction> actions, const std::string& invariant,
                                                    std::chrono::seconds bound) {
  const Clock::time_point end = Clock::now() + bound;
  size_t chunk = std::max<size_t>(actions.size() / 2, 1);
  while (Clock::now() < end) {
    bool dropped = false;
    for (size_t from = 0; from < actions.size() && Clock::now() < end;) {
      std::vector<STeacherAction> fewer(actions.begin(), actions.begin() + static_cast<long>(from));
      fewer.insert(fewer.end(), actions.begin() + static_cast<long>(std::min(from + chunk, actions.size())), actions.end());
      if (fewer.empty()) break;
      const SLessonOutcome attempt = Replay(fewer);
      if (attempt.broken && attempt.broken->invariant == invariant) {
        actions = attempt.actions;
        dropped = true;
        std::printf("shrink: %zu actions still break %s\n", actions.size(), invariant.c_str());
      } else {
        from += chunk;
      }
    }
    if (chunk == 1 && !dropped) break;
    if (!dropped) chunk = std::max<size_t>(chunk / 2, 1);
  }
  return actions;
}

}  // namespace orva::test::explore
