#include "classroom/toolbar/tool_modes.h"

#include <algorithm>

const SToolModeRule& RuleOf(EToolMode mode) {
  return *std::ranges::find(kToolModeTable, mode, &SToolModeRule::mode);
}

void CToolModes::Enter(EToolMode mode) {
  const SToolModeRule& rule = RuleOf(mode);
  m_mode = mode;
  // Told only at a change: a host asked for its pointer may bring its show window to the front, over the panel.
  if (rule.showPointer != m_showPointer) {
    m_showPointer = rule.showPointer;
    m_surfaces.SetShowPointer(rule.showPointer);
  }
  // The pointer goes to every surface, so that none keeps taking the drags; a drawing mode to the one on top.
  if (mode == EToolMode::kPointer) {
    m_surfaces.ApplyToBoard(rule);
    m_surfaces.ApplyToPanel(rule, false);
    return;
  }
  if (!m_surfaces.ApplyToBoard(rule)) m_surfaces.ApplyToPanel(rule, rule.needsPanel);
}

bool CToolModes::LeaveDrawing() {
  if (!IsDrawing()) return false;
  Enter(EToolMode::kPointer);
  return true;
}
