#include "core/animation/pos_change_animation.h"

void PosChangeAnimation::SetParams(LONG startLeft, LONG startTop, LONG startRight, LONG startBottom, LONG endLeft,
                                   LONG endTop, LONG endRight, LONG endBottom) {
  m_start = {startLeft, startTop, startRight, startBottom};
  m_end = {endLeft, endTop, endRight, endBottom};
}

void PosChangeAnimation::Start(DuiLib::CControlUI* target) {
  m_targetNamed = target && target->GetName().Str() == m_controlName;
  ViewAnimation::Start(target);
}

bool PosChangeAnimation::MovesTarget() const { return Target() && m_targetNamed; }

void PosChangeAnimation::OnStep(IActionInterval* interval) {
  if (MovesTarget()) ApplyAnimatedRect(interval, Target(), Curve(), m_start, m_end);
}

// The last interpolated step may fall short of the end by truncation; this is where the move rests.
void PosChangeAnimation::PlaceAtRest() {
  if (!MovesTarget()) return;
  ApplyAnimatedRect(&Interval(), Target(), Curve(), m_start, m_end);
  Target()->Invalidate();
  Target()->SetPos(Interval().IsReverse() ? m_start : m_end);
  Target()->Invalidate();
}
