// Event sources controls fire (OnInit, OnEvent, OnNotify, OnSize): a list of
// delegates each taking the event as a pointer and answering whether the
// control should go on with its own handling. Everything runs on the window's
// thread; a source never owns the objects its delegates point to.
#pragma once

#include <functional>
#include <vector>

namespace DuiLib {

class CDelegate {
 public:
  using Call = std::function<bool(void*)>;
  CDelegate(const void* object, Call call) : m_object(object), m_call(std::move(call)) {}
  bool operator()(void* param) const { return m_call(param); }
  const void* Object() const { return m_object; }

 private:
  const void* m_object;
  Call m_call;
};

// A member function of an object, or a free function, as a delegate.
template <class T>
CDelegate MakeDelegate(T* object, bool (T::*method)(void*)) {
  return CDelegate(object, [object, method](void* param) { return (object->*method)(param); });
}
inline CDelegate MakeDelegate(bool (*function)(void*)) {
  return CDelegate(reinterpret_cast<const void*>(function), [function](void* param) { return function(param); });
}

class CEventSource {
 public:
  CEventSource& operator+=(CDelegate delegate) {
    m_delegates.push_back(std::move(delegate));
    return *this;
  }
  // Removes every delegate bound to that object.
  CEventSource& operator-=(const void* object) {
    std::erase_if(m_delegates, [object](const CDelegate& d) { return d.Object() == object; });
    return *this;
  }
  void Clear() { m_delegates.clear(); }
  bool IsEmpty() const { return m_delegates.empty(); }
  // False as soon as one delegate answers false.
  bool operator()(void* param) const {
    for (const CDelegate& delegate : std::vector<CDelegate>(m_delegates)) {
      if (!delegate(param)) return false;
    }
    return true;
  }

 private:
  std::vector<CDelegate> m_delegates;
};

}  // namespace DuiLib
