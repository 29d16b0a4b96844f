// A UNO type, held in a cell of its own that starts as void.
#pragma once

#include <string>

#include "unowrap/wrapper_base.h"

namespace UNO {

class CORVENU_EXPORT CType : public UNOWrapperBase {
 public:
  CType(const CType& other);
  // cell: pointer to a cell holding a type description reference.
  explicit CType(const void* cell);
  ~CType() override;

  std::wstring GetTypeName() const;
  bool operator==(const CType& other) const;
  bool operator!=(const CType& other) const { return !(*this == other); }
  CType& operator=(const CType& other);
  // Null leaves the type as it is.
  void SetReference(void* cell) override;
};

}  // namespace UNO
