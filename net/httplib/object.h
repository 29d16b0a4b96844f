// Reference counting of the in-house HTTP library and the content-service
// SDK. An object starts with no reference; the first ScopedObject that takes
// it gives it its first, and the release of the last deletes it on whichever
// thread releases it. Only the counts are atomic: the objects themselves
// belong to the thread that owns their session.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace httplib {

class IObject {
 public:
  virtual ~IObject() = default;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
};

class Object : public virtual IObject {
 public:
  int32_t AddRef() override { return ++m_references; }
  int32_t Release() override {
    const int32_t left = --m_references;
    if (left == 0) {
      Destroy();
    }
    return left;
  }

 protected:
  virtual void Destroy() { delete this; }

 private:
  std::atomic<int32_t> m_references{0};
};

template <typename T>
class ScopedObject {
 public:
  ScopedObject() = default;
  ScopedObject(T* object) : m_object(object) { Hold(); }  // NOLINT: taking a fresh object is the common case
  ScopedObject(const ScopedObject& other) : m_object(other.m_object) { Hold(); }
  ScopedObject(ScopedObject&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  template <typename U>
  ScopedObject(const ScopedObject<U>& other) : m_object(other.get()) {  // NOLINT: as a pointer converts
    Hold();
  }
  ~ScopedObject() { reset(); }

  ScopedObject& operator=(ScopedObject other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }

  void reset() {
    if (T* object = std::exchange(m_object, nullptr)) {
      object->Release();
    }
  }
  // Gives up the reference without releasing it.
  T* detach() { return std::exchange(m_object, nullptr); }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  void Hold() {
    if (m_object != nullptr) {
      m_object->AddRef();
    }
  }

  T* m_object = nullptr;
};

}  // namespace httplib
