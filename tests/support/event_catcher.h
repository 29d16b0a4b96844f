// An event-bus subscriber that keeps every record it receives, subscribed to
// one event for the catcher's lifetime. UI thread only.
#pragma once

#include <vector>

#include "core/events/event_bus.h"
#include "core/events/event_delegate.h"

namespace orva::test {

class CEventCatcher {
 public:
  explicit CEventCatcher(int32_t event) : m_event(event) {
    CEventBus::GetInstance()->Subscribe(m_event, MakeEventDelegate(this, &CEventCatcher::On));
  }
  ~CEventCatcher() { CEventBus::GetInstance()->Unsubscribe(m_event, MakeEventDelegate(this, &CEventCatcher::On)); }
  CEventCatcher(const CEventCatcher&) = delete;
  CEventCatcher& operator=(const CEventCatcher&) = delete;

  std::vector<SEventRecord> seen;

 private:
  bool On(SEventRecord* record) {
    seen.push_back(*record);
    return true;
  }
  int32_t m_event;
};

}  // namespace orva::test
