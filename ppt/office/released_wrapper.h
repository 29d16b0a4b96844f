// Holds one of the wrappers the office library makes new for each request
// (slides, shapes, running shows) and ends it with Release on every way out.
#pragma once

template <class T>
class CReleased {
 public:
  explicit CReleased(T* wrapper) : m_wrapper(wrapper) {}
  ~CReleased() {
    if (m_wrapper != nullptr) m_wrapper->Release();
  }
  CReleased(const CReleased&) = delete;
  CReleased& operator=(const CReleased&) = delete;

  // Present and holding an office object.
  bool Valid() const { return m_wrapper != nullptr && m_wrapper->IsValid(); }
  T* get() const { return m_wrapper; }
  T* operator->() const { return m_wrapper; }
  explicit operator bool() const { return m_wrapper != nullptr; }

 private:
  T* m_wrapper;
};
