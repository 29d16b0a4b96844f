#include "platform/pptcom/com_runtime.h"

#include <cwchar>
#include <memory>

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

namespace {

// The application object of the host that find gives, or the error for none.
HRESULT ApplicationOf(const CLSID& clsid, std::shared_ptr<PowerPoint::CPresentationHost> (*find)(), HRESULT none,
                      IDispatchPtr* object) {
  if (!object) return E_POINTER;
  object->reset();
  if (!(clsid == PowerPoint::CLSID_Application)) return REGDB_E_CLASSNOTREG;
  auto host = find();
  if (!host) return none;
  *object = host->Application().AsDispatch();
  return S_OK;
}

}  // namespace

HRESULT CoCreateInstance(const CLSID& clsid, void*, DWORD, IDispatchPtr* object) {
  return ApplicationOf(clsid, &PowerPoint::CPresentationHost::Running, REGDB_E_CLASSNOTREG, object);
}

HRESULT OleRun(const IDispatchPtr& object) { return object ? S_OK : E_POINTER; }

HRESULT GetActiveObject(const CLSID& clsid, void*, IDispatchPtr* object) {
  return ApplicationOf(clsid, &PowerPoint::CPresentationHost::Active, MK_E_UNAVAILABLE, object);
}

HRESULT TerminateServer(const IDispatchPtr& object) {
  if (!object) return E_POINTER;
  auto host = PowerPoint::CPresentationHost::Active();
  if (!host || !(PowerPoint::_Application::FromDispatch(object) == host->Application())) return RPC_E_DISCONNECTED;
  host->Disconnect();
  return S_OK;
}
