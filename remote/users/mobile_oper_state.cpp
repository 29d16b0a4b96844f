/*
 * Keeps one operation code and a map of button states behind a single mutex. Each call locks on
 * its own, so a caller reading both values can see a change made between the two calls.
 */
#include "remote/users/mobile_oper_state.h"

#include "core/thread/singleton.h"

CMobileOperState* CMobileOperState::GetInstance() { return orva::CSingleton<CMobileOperState>::GetInstance(); }

int CMobileOperState::GetOperState() const {
  std::lock_guard held(m_lock);
  return m_operState;
}

void CMobileOperState::SetOperState(int state) {
  std::lock_guard held(m_lock);
  m_operState = state;
}

void CMobileOperState::SetButtonState(int button, int state) {
  std::lock_guard held(m_lock);
  m_buttons[button] = state;
}

std::map<int, int> CMobileOperState::ButtonStates() const {
  std::lock_guard held(m_lock);
  return m_buttons;
}

void CMobileOperState::Clear() {
  std::lock_guard held(m_lock);
  m_operState = 0;
  m_buttons.clear();
}
