#include "platform/dui/event_forwarding.h"

#include <algorithm>
#include <vector>

namespace DuiLib {
namespace {

// The controls the event being forwarded on this thread passed through, origins and targets, in order.
thread_local std::vector<const CControlUI*> t_road;

// Walks `to` onto the road for the length of one delivery, unless it was on it already.
class CRoadStep {
 public:
  CRoadStep(const CControlUI& from, const CControlUI& to) {
    if (std::ranges::find(t_road, &to) != t_road.end()) return;
    if (t_road.empty() || t_road.back() != &from) {
      t_road.push_back(&from);
      ++m_pushed;
    }
    if (&to == &from) {
      Undo();
      return;
    }
    t_road.push_back(&to);
    ++m_pushed;
    m_taken = true;
  }
  ~CRoadStep() { Undo(); }
  CRoadStep(const CRoadStep&) = delete;
  CRoadStep& operator=(const CRoadStep&) = delete;
  bool Taken() const { return m_taken; }

 private:
  void Undo() {
    t_road.resize(t_road.size() - m_pushed);
    m_pushed = 0;
  }
  size_t m_pushed = 0;
  bool m_taken = false;
};

TEventUI CopyFor(CControlUI& to, const TEventUI& event) {
  TEventUI copy = event;
  copy.pSender = &to;
  return copy;
}

}  // namespace

bool ForwardEvent(const CControlUI& from, CControlUI& to, const TEventUI& event) {
  const CRoadStep step(from, to);
  if (!step.Taken()) return false;
  TEventUI copy = CopyFor(to, event);
  to.Event(copy);
  return true;
}

bool ForwardEventToHandlers(const CControlUI& from, CControlUI& to, const TEventUI& event) {
  const CRoadStep step(from, to);
  if (!step.Taken()) return false;
  TEventUI copy = CopyFor(to, event);
  to.OnEvent(&copy);
  return true;
}

}  // namespace DuiLib
