#include "platform/pptcom/com_runtime.h"

#include <cwchar>
#include <memory>

#include "platform/pptcom/application.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/pptcom/tag_store.h"
#include "platform/win/last_error.h"
#include "platform/win/registry.h"

HRESULT CoInitializeEx(void*, DWORD) { return S_OK; }

void CoUninitialize() {}

namespace {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" as the GUID it writes.
bool ParseClassId(const std::wstring& text, CLSID* clsid) {
  unsigned int data1 = 0, data2 = 0, data3 = 0, bytes[8] = {};
  wchar_t closing = 0;
  if (text.size() != 38 ||
      std::swscanf(text.c_str(), L"{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%lc", &data1, &data2, &data3, &bytes[0],
                   &bytes[1], &bytes[2], &bytes[3], &bytes[4], &bytes[5], &bytes[6], &bytes[7], &closing) != 12 ||
      closing != L'}') {
    return false;
  }
  clsid->Data1 = data1;
  clsid->Data2 = static_cast<WORD>(data2);
  clsid->Data3 = static_cast<WORD>(data3);
  for (int i = 0; i < 8; ++i) clsid->Data4[i] = static_cast<BYTE>(bytes[i]);
  return true;
}

// Other classes are those registered as HKCR\<name>\CLSID, as installers write them.
HRESULT RegisteredClassId(const wchar_t* progId, CLSID* clsid) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, (std::wstring(progId) + L"\\CLSID").c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return CO_E_CLASSSTRING;
  }
  wchar_t text[64] = {};
  DWORD type = 0;
  DWORD size = sizeof(text) - sizeof(wchar_t);
  const LONG read = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS && type == REG_SZ && ParseClassId(text, clsid) ? S_OK : CO_E_CLASSSTRING;
}

}  // namespace

HRESULT CLSIDFromProgID(const wchar_t* progId, CLSID* clsid) {
  if (!progId || !clsid) return E_POINTER;
  const std::wstring name = PowerPoint::ToLowerInvariant(progId);
  // The versioned names ("PowerPoint.Application.16") name the same class.
  if (name != L"powerpoint.application" && name.rfind(L"powerpoint.application.", 0) != 0) {
    return RegisteredClassId(progId, clsid);
  }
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
