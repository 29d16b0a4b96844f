#include "core/animation/action.h"

#include "core/animation/action_manager.h"
#include "core/system/tick_source.h"

CAction::CAction(CurveObj* curve)
    : m_curve(curve ? curve : CurveObj::CreateLinear()) {}

CAction::~CAction() {
  if (m_interval.running) StopInterval(&m_interval);
  ActionManager::Unregister(this);
}

void CAction::Start(DuiLib::CControlUI* target) {
  m_target = target;
  m_state = kActionRunning;
  if (m_interval.running) {
    m_interval.paused = false;
    m_interval.lastTick = orva::CurrentTick();
  } else {
    StartInterval(&m_interval);
  }
  if (m_listener) m_listener->OnStateChanged(this);
}

void CAction::SetState(int state) {
  m_state = state;
  switch (state) {
    case kActionRunning:
      if (m_interval.running) {
        m_interval.paused = false;
        m_interval.lastTick = orva::CurrentTick();
      } else {
        StartInterval(&m_interval);
      }
      break;
    case kActionPaused:
      m_interval.paused = true;
      break;
    case kActionStopped:
      StopInterval(&m_interval);
      OnStop();
      break;
    case kActionFinished:
      StopInterval(&m_interval);
      OnFinish();
      break;
    case kActionCancelled:
      StopInterval(&m_interval);
      break;
    default:
      break;
  }
  if (m_listener) m_listener->OnStateChanged(this);
  if (state == kActionFinished && m_autoDelete) delete this;
}

void CAction::OnIntervalStep(TActionInterval* interval, bool done) {
  if (m_state == kActionRunning) {
    OnStep(interval);
    if (m_listener) m_listener->OnProgress(this, interval);
  }
  if (done) SetState(kActionFinished);
}

void CAction::StopForReplacement() {
  if (m_state == kActionStopped || m_state == kActionFinished) return;
  m_state = kActionStopped;
  StopInterval(&m_interval);
  OnStop();
  if (m_listener) m_listener->OnStateChanged(this);
}

void ApplyAnimatedRect(IActionInterval* interval, DuiLib::CControlUI* control, const CurveObj* curve,
                       const RECT& start, const RECT& end) {
  RECT rc = InterpolateRect(curve, interval->GetCurrentStep(), interval->GetTotalSteps(), start, end);
  if (control->IsFloat()) {
    control->SetPos(rc);
  } else {
    control->SetPadding(rc);
  }
  control->Invalidate();
}
