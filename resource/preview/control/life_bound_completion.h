// A completion for the controller manager's insert worker that reaches its
// target only while the target lives. The target holds the shared life and
// lets it go in its destructor; a completion that arrives later (the worker
// finished after the window closed) finds the life gone and is dropped, so it
// never runs against freed memory or against the next window of that class.
// UI thread only.
#pragma once

#include <memory>

#include "core/events/event_delegate.h"
#include "ppt/manager/ppt_controller_manager.h"

template <typename Target>
class CLifeBoundCompletion : public CEventDelegateBase {
 public:
  using Answer = bool (Target::*)(CByteStream&);

  CLifeBoundCompletion(const std::shared_ptr<Target*>& life, Answer answer)
      : CEventDelegateBase(life.get()), m_life(life), m_answer(answer) {}

  CEventDelegateBase* Copy() const override { return new CLifeBoundCompletion(*this); }
  bool Invoke(void* argument) override {
    const std::shared_ptr<Target*> alive = m_life.lock();
    if (!alive || *alive == nullptr) return true;
    auto* record = static_cast<SCompletionRecord*>(argument);
    CByteStream empty(4);
    return ((*alive)->*m_answer)(record != nullptr && record->result != nullptr ? *record->result : empty);
  }

 private:
  std::weak_ptr<Target*> m_life;
  Answer m_answer;
};
