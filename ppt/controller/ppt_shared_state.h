// What every controller, the event sink and the main frame share about the one
// presentation host: its windows, whether it started and is embedded, its
// version, and what the program itself is doing to it right now. Each value is
// an atomic word read and written from any thread; the call lock serialises
// every controller's calls into the host, across threads and host kinds.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/win/win_types.h"

enum PPTAction : int {
  PPTActionNone = 0,
  PPTActionNew = 1,
  PPTActionOpen = 2,
  PPTActionInsertControl = 3,
  PPTActionExport = 4,
  PPTActionPack = 5,
};

extern std::recursive_mutex g_csPPTController;
extern std::atomic<int> g_nPPTAction;
extern std::atomic<HWND> g_hPPTWnd;
extern std::atomic<HWND> g_hPPTHostWnd;
extern std::atomic<HWND> g_hSlideShowWnd;
extern std::atomic<bool> g_bPPTEmbedded;
extern std::atomic<bool> g_bPPTStartFailed;
extern std::atomic<float> g_fOfficeVersion;
extern std::atomic<DWORD> g_dwLastNewTick;
// The running show: its slide count and the slide shown, kept by the event sink.
extern std::atomic<int> g_nShowSlideCount;
extern std::atomic<int> g_nShowSlideIndex;
// Set by an open so that the monitor watches the host again.
extern std::atomic<bool> g_bPPTMonitorArmed;
// Set when start-up itself made the first, still untouched, presentation.
extern std::atomic<bool> g_bStartupDocumentCreated;
// Set by the office suite's controller whenever it makes a new document, so the
// phones' next thumbnail sync can bring that document's window state up once.
extern std::atomic<bool> g_bOfficeDocumentCreated;

// The "GUID" tag of the presentation last opened, created or activated.
std::wstring GetCurrentPresentationGuid();
void SetCurrentPresentationGuid(const std::wstring& guid);

// Office version code of g_fOfficeVersion: 1001 unknown or not attached, -1
// Office97, 0 2003, 1 2007, 2 2010, 3 2013, 4 2016, 1000 the office suite.
int GetOfficeVersionType();
