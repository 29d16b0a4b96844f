// A named property value {Name, Handle, Value, State}, for clients that have no
// office headers; the frame's Dispatch takes arrays of these.
#pragma once

#include <string>

#include "unowrap/any.h"

namespace UNO {

enum PropertyState {
  DIRECT_VALUE = 0,
  DEFAULT_VALUE = 1,
  AMBIGUOUS_VALUE = 2,
};

class CORVENU_EXPORT CPropertyValue : public UNOWrapperBase {
 public:
  CPropertyValue();
  // A state outside the three is stored as a direct value.
  CPropertyValue(std::wstring name, int handle, CAny value, PropertyState state);
  CPropertyValue(const CPropertyValue& other);
  ~CPropertyValue() override;

  CPropertyValue& operator=(const CPropertyValue& other);
  // Copies a raw property value record into the holder.
  void SetReference(void* rawPropertyValue) override;
};

}  // namespace UNO
