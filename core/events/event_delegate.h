// Callbacks through which the event bus delivers events. Event delegates are
// told apart by their target object alone: one delegate per object in a list.
#pragma once

#include <cstdint>

#include "core/events/delegate_array.h"

// What a subscriber receives: valid only during its call.
struct SEventRecord {
  intptr_t third = 0;
  int32_t id = 0;
  intptr_t first = 0;
  intptr_t second = 0;
};

class CEventDelegateBase {
 public:
  virtual ~CEventDelegateBase() = default;
  virtual CEventDelegateBase* Copy() const = 0;
  virtual bool Invoke(void* argument) = 0;
  void* Object() const { return m_object; }

 protected:
  explicit CEventDelegateBase(void* object) : m_object(object) {}

 private:
  void* m_object;
};

template <typename Target>
class CEventDelegate : public CEventDelegateBase {
 public:
  using Method = bool (Target::*)(SEventRecord*);

  CEventDelegate(Target* object, Method method) : CEventDelegateBase(object), m_method(method) {}

  CEventDelegateBase* Copy() const override { return new CEventDelegate(*this); }
  bool Invoke(void* argument) override {
    return (static_cast<Target*>(Object())->*m_method)(static_cast<SEventRecord*>(argument));
  }

 private:
  Method m_method;
};

template <typename Target>
CEventDelegate<Target> MakeEventDelegate(Target* object, bool (Target::*method)(SEventRecord*)) {
  return CEventDelegate<Target>(object, method);
}

class CEventDelegateList {
 public:
  // Ignored when a delegate of the same object is stored.
  void Add(const CEventDelegateBase& delegate);
  // Removes the delegate of the same object.
  void Remove(const CEventDelegateBase& delegate);
  bool Fire(void* argument) const { return m_items.Fire(argument); }
  void Clear() { m_items.Clear(); }

  // For a walk that lets the list change between calls (see CDelegateArray).
  std::shared_ptr<CEventDelegateBase> NextAfter(uint64_t sequence, uint64_t& nextSequence) const {
    return m_items.NextAfter(sequence, nextSequence);
  }

  int Count() const { return m_items.Count(); }
  int Capacity() const { return m_items.Capacity(); }

 private:
  CDelegateArray<CEventDelegateBase> m_items;
};
