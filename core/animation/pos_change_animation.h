// Moves one control from a start rectangle to an end rectangle along the
// action's curve. It moves only a control of the name it was given, and a
// stopped or finished move leaves the control exactly at its end (or, for a
// reversed interval, its start).
#pragma once

#include <string>

#include "core/animation/action.h"

// The animations of views: actions that the action manager hands out and takes back.
class ViewAnimation : public CAction {
 public:
  using CAction::CAction;
};

class PosChangeAnimation : public ViewAnimation {
 public:
  using ViewAnimation::ViewAnimation;
  const wchar_t* GetTypeName() const override { return L"PosChangeAnimation"; }
  void SetParams(LONG startLeft, LONG startTop, LONG startRight, LONG startBottom, LONG endLeft, LONG endTop,
                 LONG endRight, LONG endBottom);
  void SetControlName(const wchar_t* name) { m_controlName = name; }
  const RECT& StartRect() const { return m_start; }
  const RECT& EndRect() const { return m_end; }

  // The target's name is judged as the move starts.
  void Start(DuiLib::CControlUI* target) override;
  void OnStep(IActionInterval* interval) override;
  void OnStop() override { PlaceAtRest(); }
  void OnFinish() override { PlaceAtRest(); }

 private:
  bool MovesTarget() const;
  void PlaceAtRest();

  RECT m_start{};
  RECT m_end{};
  std::wstring m_controlName;
  bool m_targetNamed = false;
};
