// The automation vocabulary the presentation host speaks: result codes,
// tri-state values, variants and the dispatch interface through which events,
// embedded controls and by-name property reads travel.
//
// Objects are shared through std::shared_ptr: holding a pointer is holding a
// reference, dropping it is the release. Nothing here is thread-bound; the host
// serialises access to its own state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The drawing layer defines the one GUID layout; the frame meets both layers.
#include "platform/gfx/guid.h"
#include "platform/win/win_types.h"

using HRESULT = int32_t;
using DISPID = int32_t;
using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;

inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT MK_E_UNAVAILABLE = static_cast<HRESULT>(0x800401E3);
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3);
inline constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108);
// The host's own failure code; its text comes with the error's description.
inline constexpr HRESULT HOST_E_FAIL = static_cast<HRESULT>(0x80048240);

// Office tri-state values.
inline constexpr int32_t msoTrue = -1;
inline constexpr int32_t msoFalse = 0;
inline constexpr int32_t msoCTrue = 1;
inline constexpr int32_t msoTriStateMixed = -2;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,  // an argument left out
  VT_BOOL = 11,
  VT_I8 = 20,
  VT_INT = 22,
};

using IID = GUID;

class IDispatch;
using IDispatchPtr = std::shared_ptr<IDispatch>;

// One value of any automation type. Only the member named by vt is meaningful.
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  int64_t llVal = 0;  // VT_I2, VT_I4, VT_INT, VT_I8 and VT_BOOL (-1/0) all live here
  double dblVal = 0;  // VT_R4 and VT_R8
  std::wstring bstrVal;
  IDispatchPtr pdispVal;

  static VARIANT I4(int32_t value);
  static VARIANT Int(int32_t value);
  static VARIANT I8(int64_t value);
  static VARIANT R4(float value);
  static VARIANT Bool(bool value);
  static VARIANT Bstr(std::wstring value);
  static VARIANT Dispatch(IDispatchPtr value);
  static VARIANT Missing();

  bool IsMissing() const { return vt == VT_ERROR || vt == VT_EMPTY; }
  int32_t AsInt() const { return static_cast<int32_t>(vt == VT_R4 || vt == VT_R8 ? dblVal : llVal); }
  float AsFloat() const { return vt == VT_R4 || vt == VT_R8 ? static_cast<float>(dblVal) : static_cast<float>(llVal); }
  friend bool operator==(const VARIANT& a, const VARIANT& b);
};

// Late-bound access to an object: by dispatch id, or by name through
// GetIDsOfNames first. Arguments come first to last; a callee may write back
// into them (by-reference parameters such as an event's cancel flag).
class IDispatch : public std::enable_shared_from_this<IDispatch> {
 public:
  virtual ~IDispatch() = default;
  virtual HRESULT GetIDsOfNames(const std::wstring& name, DISPID* dispid);
  virtual HRESULT Invoke(DISPID dispid, WORD flags, std::vector<VARIANT>& args, VARIANT* result) = 0;
};

// Convenience for a by-name property read, as automation clients do it.
HRESULT GetDispatchPropertyByName(const IDispatchPtr& object, const std::wstring& name, VARIANT* result);
