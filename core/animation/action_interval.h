// The step counter of an animation and the one timer that drives them all.
//
// A running interval sits in a process-wide list; while the list is not empty
// one 10 ms timer on the application's main window walks it and steps each
// interval (frame mode: every pass adds 10 ms towards the next step; time
// mode: steps follow the elapsed ticks). A step tells the interval's action,
// which moves its control. The list and the timer belong to the UI thread.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

class CAction;

class IActionInterval {
 public:
  virtual ~IActionInterval() = default;
  virtual bool IsRepeat() const = 0;
  virtual bool IsAutoReverse() const = 0;
  virtual bool IsReverse() const = 0;
  virtual bool IsDone() const = 0;
  virtual uint32_t GetInterval() const = 0;
  virtual uint32_t GetCurrentStep() const = 0;
  virtual int32_t GetTotalSteps() const = 0;
};

// Callers set the fields directly before the action starts.
struct TActionInterval final : IActionInterval {
  explicit TActionInterval(CAction* owningAction) : owner(owningAction) {}
  ~TActionInterval() override;

  bool IsRepeat() const override { return repeat; }
  bool IsAutoReverse() const override { return autoReverse; }
  bool IsReverse() const override { return reverse; }
  bool IsDone() const override { return done; }
  uint32_t GetInterval() const override { return interval; }
  uint32_t GetCurrentStep() const override { return current; }
  int32_t GetTotalSteps() const override { return total; }

  bool running = false;
  bool paused = false;
  bool repeat = false;
  bool autoReverse = false;
  bool reverse = false;
  bool forward = true;
  bool done = false;
  uint32_t interval = 0;
  uint32_t accumulated = 0;
  uint32_t current = 0;
  int32_t total = 0;
  CAction* owner;
  DWORD lastTick = 0;
  bool frameMode = true;
};

void StartInterval(TActionInterval* interval);
void StopInterval(TActionInterval* interval);
// One step of one interval at `tick`, with its end rules; tells its action.
void StepInterval(DWORD tick, TActionInterval* interval);
// The timer's procedure: steps every running interval, at most once per 10 ms.
void AnimationTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
// The timer's identifier while one runs, else 0.
UINT_PTR AnimationTimerId();
