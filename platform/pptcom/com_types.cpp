#include "platform/pptcom/com_types.h"

VARIANT VARIANT::I4(int32_t value) {
  VARIANT v;
  v.vt = VT_I4;
  v.llVal = value;
  return v;
}

VARIANT VARIANT::Int(int32_t value) {
  VARIANT v = I4(value);
  v.vt = VT_INT;
  return v;
}

VARIANT VARIANT::I8(int64_t value) {
  VARIANT v;
  v.vt = VT_I8;
  v.llVal = value;
  return v;
}

VARIANT VARIANT::R4(float value) {
  VARIANT v;
  v.vt = VT_R4;
  v.dblVal = value;
  return v;
}

VARIANT VARIANT::Bool(bool value) {
  VARIANT v;
  v.vt = VT_BOOL;
  v.llVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT VARIANT::Bstr(std::wstring value) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = std::move(value);
  return v;
}

VARIANT VARIANT::Dispatch(IDispatchPtr value) {
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = std::move(value);
  return v;
}

VARIANT VARIANT::Missing() {
  VARIANT v;
  v.vt = VT_ERROR;
  return v;
}

bool operator==(const VARIANT& a, const VARIANT& b) {
  return a.vt == b.vt && a.llVal == b.llVal && a.dblVal == b.dblVal && a.bstrVal == b.bstrVal &&
         a.pdispVal == b.pdispVal;
}

HRESULT IDispatch::GetIDsOfNames(const std::wstring&, DISPID* dispid) {
  if (dispid) *dispid = -1;
  return DISP_E_UNKNOWNNAME;
}

HRESULT GetDispatchPropertyByName(const IDispatchPtr& object, const std::wstring& name, VARIANT* result) {
  if (!object || !result) return E_POINTER;
  DISPID dispid = -1;
  HRESULT hr = object->GetIDsOfNames(name, &dispid);
  if (FAILED(hr)) return hr;
  std::vector<VARIANT> none;
  return object->Invoke(dispid, DISPATCH_PROPERTYGET, none, result);
}
