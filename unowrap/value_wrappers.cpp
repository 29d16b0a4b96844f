// The exported value classes over the office runtime's own value types.
#include <climits>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <typelib/typedescription.h>

#include "unowrap/any.h"
#include "unowrap/property_value.h"
#include "unowrap/type.h"
#include "unowrap/uno_text.h"

namespace UNO {
namespace {

namespace css = com::sun::star;
using css::uno::Any;

Any& HeldAny(void* holder) { return *static_cast<Any*>(holder); }
css::uno::Type& HeldType(void* holder) { return *static_cast<css::uno::Type*>(holder); }
css::beans::PropertyValue& HeldProperty(void* holder) { return *static_cast<css::beans::PropertyValue*>(holder); }

css::beans::PropertyState ToOfficeState(PropertyState state) {
  switch (state) {
    case DEFAULT_VALUE: return css::beans::PropertyState_DEFAULT_VALUE;
    case AMBIGUOUS_VALUE: return css::beans::PropertyState_AMBIGUOUS_VALUE;
    default: return css::beans::PropertyState_DIRECT_VALUE;
  }
}

}  // namespace

bool UNOWrapperBase::IsValid() { return m_holder != nullptr; }

void* UNOWrapperBase::GetReference() { return m_holder; }

UNOWrapperBase::~UNOWrapperBase() = default;

// CType: the cell is the runtime's type object, one type description reference.

CType::CType(const CType& other) : UNOWrapperBase(new css::uno::Type()) {
  SetReference(const_cast<CType&>(other).GetReference());
}

CType::CType(const void* cell) : UNOWrapperBase(new css::uno::Type()) { SetReference(const_cast<void*>(cell)); }

CType::~CType() { delete &HeldType(m_holder); }

std::wstring CType::GetTypeName() const { return ToWide(HeldType(m_holder).getTypeName()); }

bool CType::operator==(const CType& other) const { return HeldType(m_holder) == HeldType(other.m_holder); }

CType& CType::operator=(const CType& other) {
  if (this != &other) {
    SetReference(other.m_holder);
  }
  return *this;
}

void CType::SetReference(void* cell) {
  if (cell) {
    HeldType(m_holder) = *static_cast<css::uno::Type*>(cell);
  }
}

// CAny

CAny::CAny() : UNOWrapperBase(new Any()) {}
CAny::CAny(const void* rawAny) : CAny() { SetReference(const_cast<void*>(rawAny)); }
CAny::CAny(short value) : UNOWrapperBase(new Any(sal_Int16(value))) {}
CAny::CAny(int value) : UNOWrapperBase(new Any(sal_Int32(value))) {}
CAny::CAny(long value)
    : UNOWrapperBase(value >= INT32_MIN && value <= INT32_MAX ? new Any(sal_Int32(value)) : new Any(sal_Int64(value))) {}
CAny::CAny(float value) : UNOWrapperBase(new Any(value)) {}
CAny::CAny(double value) : UNOWrapperBase(new Any(value)) {}
CAny::CAny(bool value) : UNOWrapperBase(new Any(value)) {}
CAny::CAny(wchar_t) : CAny() {}
CAny::CAny(const CAny& other) : UNOWrapperBase(new Any(HeldAny(other.m_holder))) {}
CAny::CAny(const std::wstring& text) : UNOWrapperBase(new Any(ToOUString(text))) {}
CAny::CAny(long long value) : UNOWrapperBase(new Any(sal_Int64(value))) {}

CAny::~CAny() { delete &HeldAny(m_holder); }

CType CAny::GetType() {
  css::uno::Type type = cppu::UnoType<Any>::get();
  return CType(&type);
}

CType CAny::GetValueType() const {
  css::uno::Type type = HeldAny(m_holder).getValueType();
  return CType(&type);
}

bool CAny::HasValue() const { return HeldAny(m_holder).hasValue(); }

void CAny::Clear() { HeldAny(m_holder).clear(); }

CAny& CAny::operator=(const CAny& other) {
  if (this != &other) {
    SetReference(other.m_holder);
  }
  return *this;
}

void CAny::SetReference(void* rawAny) {
  if (rawAny && rawAny != m_holder) {
    HeldAny(m_holder) = *static_cast<Any*>(rawAny);
  }
}

// CPropertyValue

CPropertyValue::CPropertyValue() : UNOWrapperBase(new css::beans::PropertyValue()) {}

CPropertyValue::CPropertyValue(std::wstring name, int handle, CAny value, PropertyState state)
    : UNOWrapperBase(new css::beans::PropertyValue(ToOUString(name), handle, HeldAny(value.GetReference()),
                                                   ToOfficeState(state))) {}

CPropertyValue::CPropertyValue(const CPropertyValue& other)
    : UNOWrapperBase(new css::beans::PropertyValue(HeldProperty(other.m_holder))) {}

CPropertyValue::~CPropertyValue() { delete &HeldProperty(m_holder); }

CPropertyValue& CPropertyValue::operator=(const CPropertyValue& other) {
  if (this != &other) {
    SetReference(other.m_holder);
  }
  return *this;
}

void CPropertyValue::SetReference(void* rawPropertyValue) {
  if (rawPropertyValue && rawPropertyValue != m_holder) {
    HeldProperty(m_holder) = *static_cast<css::beans::PropertyValue*>(rawPropertyValue);
  }
}

}  // namespace UNO
