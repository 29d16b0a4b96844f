// Forwards to a task's delegate unless the task has dropped its deliveries
// meanwhile: the check runs where the callback runs, on the user-interface
// thread for a hand-over, so a cancel made there stops every delivery not yet
// started. Equal to another guard of the same task and target.
#pragma once

#include <functional>
#include <utility>

#include "core/events/http_delegate.h"

class CAbortGuardDelegate : public CHttpDelegateBase {
 public:
  CAbortGuardDelegate(const void* task, CHttpDelegateBase* target, std::function<bool()> dropped)
      : CHttpDelegateBase(const_cast<void*>(task), target), m_target(target), m_dropped(std::move(dropped)) {}
  CHttpDelegateBase* Copy() const override { return new CAbortGuardDelegate(*this); }
  bool Invoke(void* argument) override { return m_dropped() || m_target->Invoke(argument); }

 private:
  CHttpDelegateBase* m_target;
  std::function<bool()> m_dropped;
};
