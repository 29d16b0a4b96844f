#include "core/animation/action_interval.h"

#include <algorithm>
#include <vector>

#include "core/animation/action.h"
#include "core/system/tick_source.h"
#include "platform/mfc/win_app.h"
#include "platform/win/timer.h"

namespace {

constexpr DWORD kTimerPeriodMs = 10;

struct SRunningIntervals {
  std::vector<TActionInterval*> list;
  UINT_PTR timerId = 0;
  HWND timerWindow = nullptr;
  DWORD lastPass = 0;
};

SRunningIntervals& Running() {
  static SRunningIntervals running;
  return running;
}

HWND MainWindow() {
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}

void Add(TActionInterval* interval) {
  std::vector<TActionInterval*>& list = Running().list;
  if (std::find(list.begin(), list.end(), interval) != list.end()) return;
  if (list.capacity() == 0) list.reserve(11);
  list.push_back(interval);
}

// The start-of-range rows of the end rules. `overshoot` is how far a backward
// step would have gone below 0 (0 when it landed on 0 exactly).
void ApplyStartRules(TActionInterval& i, bool ranPastStart, uint32_t overshoot) {
  if (!i.repeat) {
    i.done = true;
    i.forward = false;
  } else if (i.autoReverse) {
    i.done = false;
    i.forward = true;
  } else if (!i.reverse) {
    i.done = true;
    i.forward = false;
  } else if (ranPastStart) {
    // The backward loop wraps round to the end.
    int64_t wrapped = i.frameMode ? i.total : int64_t{i.total} - overshoot + 1;
    i.current = static_cast<uint32_t>(std::clamp<int64_t>(wrapped, 0, std::max(i.total, 0)));
    i.done = false;
    i.forward = false;
  }
}

void ApplyEndRules(TActionInterval& i, bool ranPastStart, uint32_t overshoot) {
  const uint32_t total = static_cast<uint32_t>(std::max(i.total, 0));
  if (i.current >= total && i.current != 0) {
    if (!i.repeat) {
      i.current = total;
      i.done = true;
      i.forward = true;
    } else if (i.autoReverse) {
      i.current = total;
      i.done = false;
      i.forward = false;
    } else if (i.reverse) {
      i.current = total;
      i.done = true;
      i.forward = true;
    } else if (i.current > total) {
      i.current = 0;
      i.done = false;
      i.forward = true;
    }
  } else if (i.current == 0) {
    ApplyStartRules(i, ranPastStart, overshoot);
  }
}

// Moves the counter; false when this pass makes no step.
bool Advance(DWORD tick, TActionInterval& i, bool& ranPastStart, uint32_t& overshoot) {
  uint32_t steps = 1;
  if (i.frameMode) {
    i.accumulated += kTimerPeriodMs;
    if (i.accumulated < i.interval) return false;
    i.accumulated = 0;
  } else {
    if (i.interval == 0) return false;
    steps = (tick - i.lastTick) / i.interval;
    if (steps == 0) return false;
    i.lastTick = tick;
  }
  if (i.forward) {
    i.current += steps;
  } else if (i.current == 0) {
    ranPastStart = true;
    overshoot = steps;
  } else if (steps > i.current) {
    // A step back further than the start stops at it instead of wrapping the counter.
    ranPastStart = true;
    overshoot = steps - i.current;
    i.current = 0;
  } else {
    i.current -= steps;
  }
  return true;
}

}  // namespace

TActionInterval::~TActionInterval() {
  if (running) StopInterval(this);
}

void StartInterval(TActionInterval* interval) {
  interval->paused = false;
  interval->done = false;
  interval->lastTick = orva::CurrentTick();
  interval->running = true;
  Add(interval);
  SRunningIntervals& running = Running();
  if (running.timerId != 0) return;
  HWND main = MainWindow();
  if (!main) return;
  running.timerId = SetTimer(main, 0, kTimerPeriodMs, &AnimationTimerProc);
  running.timerWindow = running.timerId ? main : nullptr;
}

void StopInterval(TActionInterval* interval) {
  interval->running = false;
  SRunningIntervals& running = Running();
  std::erase(running.list, interval);
  if (!running.list.empty() || running.timerId == 0) return;
  KillTimer(running.timerWindow, running.timerId);
  running.timerId = 0;
  running.timerWindow = nullptr;
}

void StepInterval(DWORD tick, TActionInterval* interval) {
  if (interval->paused) return;
  bool ranPastStart = false;
  uint32_t overshoot = 0;
  if (!Advance(tick, *interval, ranPastStart, overshoot)) return;
  ApplyEndRules(*interval, ranPastStart, overshoot);
  const bool done = interval->done;
  if (done) StopInterval(interval);
  // The action may delete itself, and this interval with it.
  if (interval->owner) interval->owner->OnIntervalStep(interval, done);
}

void AnimationTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  SRunningIntervals& running = Running();
  const DWORD tick = orva::CurrentTick();
  if (tick - running.lastPass < kTimerPeriodMs) return;
  running.lastPass = tick;
  // A step may take its own or other intervals out of the list.
  for (size_t index = running.list.size(); index-- > 0;) {
    if (index >= running.list.size()) continue;
    StepInterval(tick, running.list[index]);
  }
}

UINT_PTR AnimationTimerId() { return Running().timerId; }
