// CObservable and CObserver: a subject tells the objects watching it when it
// goes away, so that a long-lived observer (a manager holding handlers bound
// to the subject) can drop what refers to it before it dangles. Observers are
// not owned and are told once per Attach, in the order they were attached.
#pragma once

#include <vector>

class CObservable;

class CObserver {
 public:
  virtual void Update(CObservable* subject) = 0;
  virtual ~CObserver() = default;
};

class CObservable {
 public:
  CObservable() = default;
  CObservable(const CObservable&) = delete;
  CObservable& operator=(const CObservable&) = delete;
  virtual ~CObservable() {
    for (CObserver* observer : m_observers) observer->Update(this);
  }

  void Attach(CObserver* observer) { m_observers.push_back(observer); }

 private:
  std::vector<CObserver*> m_observers;
};
