// Callbacks through which the transfer engine reports an HTTP task's
// completion, progress and data to the object that asked for it. A delegate
// binds a target object and one of its member functions (or a plain function),
// compares itself with others and copies itself onto the heap; lists keep
// copies, so the target must outlive every list that holds one.
#pragma once

#include "core/events/delegate_array.h"

class CHttpDelegateBase {
 public:
  virtual ~CHttpDelegateBase() = default;
  // Same object and same function.
  virtual bool Equals(const CHttpDelegateBase& other) const {
    return m_object == other.m_object && m_function == other.m_function;
  }
  virtual CHttpDelegateBase* Copy() const = 0;
  virtual bool Invoke(void* argument) = 0;

  void* Object() const { return m_object; }
  // Null only for the empty delegate that means "no callback".
  const void* Function() const { return m_function; }

 protected:
  CHttpDelegateBase(void* object, const void* function) : m_object(object), m_function(function) {}

 private:
  void* m_object;
  const void* m_function;
};

template <typename Target>
class CHttpDelegate : public CHttpDelegateBase {
 public:
  using Method = bool (Target::*)(void*);

  CHttpDelegate(Target* object, Method method) : CHttpDelegateBase(object, &kMemberTag), m_method(method) {}

  bool Equals(const CHttpDelegateBase& other) const override {
    const auto* same = dynamic_cast<const CHttpDelegate*>(&other);
    return same != nullptr && same->Object() == Object() && same->m_method == m_method;
  }
  CHttpDelegateBase* Copy() const override { return new CHttpDelegate(*this); }
  bool Invoke(void* argument) override { return (static_cast<Target*>(Object())->*m_method)(argument); }

 private:
  // Member-function pointers have no plain address; every bound delegate
  // reports this one so that "function is not null" means "a callback is set".
  static constexpr char kMemberTag = 0;
  Method m_method;
};

class CHttpDelegateStatic : public CHttpDelegateBase {
 public:
  using PlainFunction = bool (*)(void*);

  explicit CHttpDelegateStatic(PlainFunction function)
      : CHttpDelegateBase(nullptr, reinterpret_cast<const void*>(function)), m_function(function) {}

  CHttpDelegateBase* Copy() const override { return new CHttpDelegateStatic(*this); }
  bool Invoke(void* argument) override { return m_function != nullptr && m_function(argument); }

 private:
  PlainFunction m_function;
};

template <typename Target>
CHttpDelegate<Target> MakeHttpDelegate(Target* object, bool (Target::*method)(void*)) {
  return CHttpDelegate<Target>(object, method);
}

// The empty delegate passed where a caller wants no callback; a task never stores it.
CHttpDelegateStatic& MakeNullHttpDelegate(CHttpDelegateStatic& storage);

class CHttpDelegateList {
 public:
  // True and unchanged when an equal delegate is stored; otherwise the new count,
  // or 0 when the list could not grow.
  int Add(const CHttpDelegateBase& delegate);
  void Remove(const CHttpDelegateBase& delegate);
  bool Fire(void* argument) const { return m_items.Fire(argument); }
  void Clear() { m_items.Clear(); }
  void Append(const CHttpDelegateList& other) { m_items.AppendAll(other.m_items); }

  int Count() const { return m_items.Count(); }
  int Capacity() const { return m_items.Capacity(); }

 private:
  CDelegateArray<CHttpDelegateBase> m_items;
};
