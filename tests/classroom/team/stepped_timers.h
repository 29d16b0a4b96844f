// Control timers on a clock the test steps: Advance(ms) fires every timer that
// falls due on the way, in time order (and in the order they were set when two
// fall due together), each as the timer event its control would get.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/team/control_timers.h"
#include "platform/dui/ui_defs.h"

namespace orva::test {

class CSteppedTimers : public IControlTimers {
 public:
  void Set(DuiLib::CControlUI* control, UINT id, UINT elapse) override {
    Kill(control, id);
    m_timers.push_back({control, id, elapse, m_now + elapse, m_sequence++});
  }
  void Kill(DuiLib::CControlUI* control, UINT id) override {
    std::erase_if(m_timers, [&](const STimer& t) { return t.control == control && t.id == id; });
  }
  bool IsSet(DuiLib::CControlUI* control, UINT id) const {
    for (const STimer& t : m_timers) {
      if (t.control == control && t.id == id) return true;
    }
    return false;
  }
  uint64_t Now() const { return m_now; }
  void Forget() { m_timers.clear(); }

  void Advance(uint64_t ms) {
    const uint64_t target = m_now + ms;
    for (;;) {
      STimer* next = nullptr;
      for (STimer& t : m_timers) {
        if (t.due <= target && (next == nullptr || t.due < next->due || (t.due == next->due && t.order < next->order))) {
          next = &t;
        }
      }
      if (next == nullptr) break;
      m_now = next->due;
      next->due += next->elapse;
      next->order = m_sequence++;
      DuiLib::TEventUI event;
      event.Type = DuiLib::UIEVENT_TIMER;
      event.pSender = next->control;
      event.wParam = next->id;
      next->control->Event(event);
    }
    m_now = target;
  }

 private:
  struct STimer {
    DuiLib::CControlUI* control;
    UINT id;
    UINT elapse;
    uint64_t due;
    uint64_t order;
  };
  std::vector<STimer> m_timers;
  uint64_t m_now = 0;
  uint64_t m_sequence = 0;
};

}  // namespace orva::test
