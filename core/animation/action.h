// An animation of one control: it owns its step counter and its curve, and
// applies its effect on each step of the counter. States: 0 new, 1 running,
// 2 paused, 3 stopped, 4 finished, -1 cancelled. An action deletes itself when
// it finishes (unless told not to); wherever it is destroyed, it leaves the
// running list and the action manager first. UI thread only.
#pragma once

#include <memory>

#include "core/animation/action_interval.h"
#include "core/animation/curve_obj.h"
#include "platform/dui/control_ui.h"

class CAction;

class IActionListener {
 public:
  virtual ~IActionListener() = default;
  virtual void OnProgress(CAction* action, IActionInterval* interval) = 0;
  virtual void OnStateChanged(CAction* action) = 0;
};

enum ActionState : int { kActionNew = 0, kActionRunning = 1, kActionPaused = 2, kActionStopped = 3,
                         kActionFinished = 4, kActionCancelled = -1 };

class CAction : public DuiLib::CControlUI {
 public:
  // Takes the curve; a linear one when none is given.
  explicit CAction(CurveObj* curve = nullptr);
  ~CAction() override;

  virtual const wchar_t* GetTypeName() const = 0;
  virtual void OnStep(IActionInterval* interval) = 0;
  virtual void Start(DuiLib::CControlUI* target);
  virtual void OnStop() {}
  virtual void OnFinish() {}

  void SetState(int state);
  int GetState() const { return m_state; }
  TActionInterval& Interval() { return m_interval; }
  CurveObj* Curve() const { return m_curve.get(); }
  DuiLib::CControlUI* Target() const { return m_target; }
  void SetListener(IActionListener* listener) { m_listener = listener; }
  IActionListener* Listener() const { return m_listener; }
  void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

  // Called by the interval after each step it made.
  void OnIntervalStep(TActionInterval* interval, bool done);
  // Stops without finishing, as a new animation of the same control does.
  void StopForReplacement();

 private:
  // Held in place: every timer pass reaches it from the running list, and then the action beside it.
  TActionInterval m_interval{this};
  int m_state = kActionNew;
  std::unique_ptr<CurveObj> m_curve;
  DuiLib::CControlUI* m_target = nullptr;
  IActionListener* m_listener = nullptr;
  bool m_autoDelete = true;
};

// The rectangle of the interval's step: the position of a floating control,
// the padding of one inside a layout.
void ApplyAnimatedRect(IActionInterval* interval, DuiLib::CControlUI* control, const CurveObj* curve,
                       const RECT& start, const RECT& end);
