#include "platform/pptcom/com_runtime.h"

#include <cwchar>

#include "platform/pptcom/application.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/pptcom/tag_store.h"

HRESULT CoInitializeEx(void*, DWORD) { return S_OK; }

void CoUninitialize() {}

HRESULT CLSIDFromProgID(const wchar_t* progId, CLSID* clsid) {
  if (!progId || !clsid) return E_POINTER;
  const std::wstring name = PowerPoint::ToLowerInvariant(progId);
  // The versioned names ("PowerPoint.Application.16") name the same class.
  if (name != L"powerpoint.application" && name.rfind(L"powerpoint.application.", 0) != 0) return CO_E_CLASSSTRING;
  *clsid = PowerPoint::CLSID_Application;
  return S_OK;
}

HRESULT CoCreateInstance(const CLSID& clsid, void*, DWORD, IDispatchPtr* object) {
  if (!object) return E_POINTER;
  object->reset();
  if (!(clsid == PowerPoint::CLSID_Application)) return REGDB_E_CLASSNOTREG;
  auto host = PowerPoint::CPresentationHost::Running();
  if (!host) return REGDB_E_CLASSNOTREG;
  *object = host->Application().AsDispatch();
  return S_OK;
}

HRESULT OleRun(const IDispatchPtr& object) { return object ? S_OK : E_POINTER; }
