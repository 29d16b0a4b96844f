// Creating the presentation application the way automation clients do: look
// the class up by its name, create (or attach to) the running instance, run it
// and ask for its application interface. The instance is the one
// CPresentationHost::Install made available; without it creation fails with
// REGDB_E_CLASSNOTREG, as on a machine where the host is not installed.
#pragma once

#include "platform/pptcom/com_types.h"

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_SPEED_OVER_MEMORY = 0x8;
inline constexpr DWORD CLSCTX_ALL = 0x17;

// Every thread may join; the host needs nothing per thread.
HRESULT CoInitializeEx(void* reserved, DWORD coInit);
void CoUninitialize();
HRESULT CLSIDFromProgID(const wchar_t* progId, CLSID* clsid);
HRESULT CoCreateInstance(const CLSID& clsid, void* outer, DWORD context, IDispatchPtr* object);
HRESULT OleRun(const IDispatchPtr& object);
// The running server's object, without starting one: MK_E_UNAVAILABLE when none runs.
HRESULT GetActiveObject(const CLSID& clsid, void* reserved, IDispatchPtr* object);
// Ends the server process behind an object, as ending the process a caller
// started does; every object of that server is disconnected afterwards.
HRESULT TerminateServer(const IDispatchPtr& object);
