// Reference counting for objects that keep themselves alive until their last
// holder lets go (thread tasks until their completion has run, callbacks until
// the task is done with them), and weak references that notice when their
// object is gone.
#pragma once

#include <atomic>
#include <memory>

namespace util {

class RefCountedBase {
 public:
  void AddRef() const { m_count.fetch_add(1, std::memory_order_relaxed); }
  // True when this release was the last.
  bool ReleaseRef() const { return m_count.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  int RefCount() const { return m_count.load(); }

 protected:
  RefCountedBase() = default;
  ~RefCountedBase() = default;

 private:
  mutable std::atomic<int> m_count{0};
};

// Deletes the object through its virtual destructor on the last Release.
class RefCounted : public RefCountedBase {
 public:
  virtual ~RefCounted() = default;
  void Release() const {
    if (ReleaseRef()) {
      delete this;
    }
  }
};

// A counted reference: takes a reference on construction, gives it back on destruction.
template <typename T>
class scoped_refptr {
 public:
  scoped_refptr() = default;
  scoped_refptr(T* object) : m_object(object) {  // NOLINT: implicit like the pointers it replaces
    if (m_object != nullptr) m_object->AddRef();
  }
  scoped_refptr(const scoped_refptr& other) : scoped_refptr(other.m_object) {}
  scoped_refptr& operator=(scoped_refptr other) {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~scoped_refptr() {
    if (m_object != nullptr) m_object->Release();
  }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  T* m_object = nullptr;
};

template <typename T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(T* object, std::shared_ptr<std::atomic<bool>> valid) : m_object(object), m_valid(std::move(valid)) {}
  // Null once the object has been destroyed.
  T* get() const { return m_valid && m_valid->load() ? m_object : nullptr; }

 private:
  T* m_object = nullptr;
  std::shared_ptr<std::atomic<bool>> m_valid;
};

// The record shared by an object and its weak references: the object clears
// it when it is destroyed; the last holder frees it.
template <typename T>
class SupportsWeakPtr {
 public:
  WeakPtr<T> AsWeakPtr() { return WeakPtr<T>(static_cast<T*>(this), m_valid); }

 protected:
  SupportsWeakPtr() = default;
  ~SupportsWeakPtr() { InvalidateWeakPtrs(); }
  void InvalidateWeakPtrs() { m_valid->store(false); }

 private:
  std::shared_ptr<std::atomic<bool>> m_valid = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace util
