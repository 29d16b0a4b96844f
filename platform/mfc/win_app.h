// CWinApp: the one application object of the process. AfxWinMain runs it on
// the calling thread, which becomes the UI thread: InitInstance, then (unless
// it returned 0) the message loop, then ExitInstance, whose result is the
// process's exit code. The loop offers each message to PreTranslateMessage
// before dispatching it, ends on WM_QUIT, and quits at once when there is no
// main window; destroying the main window posts WM_QUIT with 0.
//
// The application owns its document templates. Constructing it makes it the
// object AfxGetApp returns until it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/command_line_info.h"
#include "platform/mfc/wnd.h"

class CDocTemplate;
class CDocument;

// The framework's standard command ids.
inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_APP_ABOUT = 0xE140;

class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance();
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* msg);

  // Arguments after the program name; AfxWinMain stores the process's own.
  void SetArguments(std::vector<std::wstring> arguments) { m_arguments = std::move(arguments); }
  const std::vector<std::wstring>& Arguments() const { return m_arguments; }
  void ParseCommandLine(CCommandLineInfo& info);
  BOOL ProcessShellCommand(CCommandLineInfo& info);

  void AddDocTemplate(CDocTemplate* docTemplate);  // takes ownership
  CDocTemplate* GetFirstDocTemplate() const;
  void OnFileNew();
  virtual CDocument* OpenDocumentFile(const wchar_t* path);

  void SetRegistryKey(const wchar_t* key) { m_strRegistryKey = key; }
  void LoadStdProfileSettings(UINT recentFileCount = 4) { m_nRecentFileCapacity = recentFileCount; }
  // Most recent first, without duplicates (compared without regard to case),
  // at most the count LoadStdProfileSettings gave.
  virtual void AddToRecentFileList(const wchar_t* path);
  const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }

  CWnd* m_pMainWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
  CString m_strRegistryKey;

 private:
  std::vector<std::wstring> m_arguments;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::vector<CString> m_recentFiles;
  UINT m_nRecentFileCapacity = 0;
  int m_nQuitCode = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// Runs the application object with the process's arguments; the exit code.
int AfxWinMain(int argc, char** argv);

// Takes one message from the thread's queue, offers it to the application's
// filter (or the window tree when there is no application) and dispatches it.
// FALSE on WM_QUIT, with its code in `quitCode`.
BOOL AfxPumpMessage(int* quitCode);

// What the frame layer needs beyond the plain window calls; always available here.
BOOL AfxOleInit();
void AfxEnableControlContainer();
BOOL AfxSocketInit();

// Called by a window object whose window is gone: the main window's end ends the loop.
void AfxWindowDestroyed(CWnd* window);
