// A value of any UNO type, for clients that have no office headers.
#pragma once

#include <string>

#include "unowrap/type.h"

namespace UNO {

class CORVENU_EXPORT CAny : public UNOWrapperBase {
 public:
  CAny();
  explicit CAny(const void* rawAny);
  CAny(short value);
  CAny(int value);
  // UNO "long" when the value fits 32 bits, else "hyper", so no value is cut.
  CAny(long value);
  CAny(float value);
  CAny(double value);
  CAny(bool value);
  CAny(wchar_t value);  // stays empty
  CAny(const CAny& other);
  CAny(const std::wstring& text);
  CAny(long long value);
  ~CAny() override;

  static CType GetType();
  CType GetValueType() const;
  bool HasValue() const;
  void Clear();
  CAny& operator=(const CAny& other);
  // Copies the given raw any unless it is the held one.
  void SetReference(void* rawAny) override;
};

}  // namespace UNO
