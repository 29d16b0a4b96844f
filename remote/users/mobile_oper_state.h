// What a phone's tool screen should show: the operation running (0 none; the
// timer, the interactive classroom and the classroom plug-in host set their
// own codes) and the state of each interactive-classroom button, so a phone
// that logs on late shows the same. Read and written on the packet
// processor's thread and on the UI thread, always under the object's lock.
#pragma once

#include <map>
#include <mutex>

class CMobileOperState {
 public:
  static CMobileOperState* GetInstance();

  int GetOperState() const;
  void SetOperState(int state);
  void SetButtonState(int button, int state);
  // In button order.
  std::map<int, int> ButtonStates() const;
  // When a phone gives the tools up: nothing runs, no button has a state.
  void Clear();

 private:
  mutable std::mutex m_lock;
  int m_operState = 0;
  std::map<int, int> m_buttons;
};
