// Common base of the exported value classes: each owns one holder of an office
// value (an any, a type cell, a property value record) that it creates in its
// constructors and frees in its destructor. They make no office calls.
#pragma once

#include "unowrap/interface.h"

namespace UNO {

class CORVENU_EXPORT UNOWrapperBase {
 public:
  virtual bool IsValid();
  // The holder itself, valid while the wrapper lives.
  virtual void* GetReference();
  // Copies a raw value of the wrapper's kind into the holder.
  virtual void SetReference(void* raw) = 0;
  virtual ~UNOWrapperBase();

 protected:
  explicit UNOWrapperBase(void* holder) : m_holder(holder) {}
  UNOWrapperBase(const UNOWrapperBase&) = delete;
  UNOWrapperBase& operator=(const UNOWrapperBase&) = delete;

  void* m_holder;
};

}  // namespace UNO
