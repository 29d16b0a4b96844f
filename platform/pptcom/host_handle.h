// The base of every automation wrapper: a shared reference to one host object.
// A default-constructed wrapper is null, like an empty interface pointer; every
// member called through it throws _com_error(E_POINTER). Copies share the object.
#pragma once

#include <memory>

#include "platform/pptcom/com_types.h"

namespace PowerPoint {

namespace detail {
struct HostObject;
}

class CHostHandle {
 public:
  explicit operator bool() const { return m_object != nullptr; }
  friend bool operator==(const CHostHandle& a, const CHostHandle& b) { return a.m_object == b.m_object; }
  // The object as a late-bound dispatch (what events and OLEFormat.Object carry).
  IDispatchPtr AsDispatch() const;
  const std::shared_ptr<detail::HostObject>& Object() const { return m_object; }

 protected:
  CHostHandle() = default;
  explicit CHostHandle(std::shared_ptr<detail::HostObject> object) : m_object(std::move(object)) {}

  std::shared_ptr<detail::HostObject> m_object;
};

// Declares the constructors every wrapper has: null, and onto a host object.
#define ORVA_HOST_WRAPPER(Name)   \
  Name() = default;               \
  explicit Name(std::shared_ptr<detail::HostObject> object) : CHostHandle(std::move(object)) {}

}  // namespace PowerPoint
