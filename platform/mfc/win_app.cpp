#include "platform/mfc/win_app.h"

#include <algorithm>

#include "platform/mfc/doc_template.h"
#include "platform/win/ui_thread.h"
#include "platform/win/utf8.h"

namespace {

CWinApp* g_application = nullptr;

}  // namespace

CWinApp::CWinApp() {
  if (!g_application) {
    g_application = this;
  }
}

CWinApp::~CWinApp() {
  // Frames go before the templates, so their views leave the documents first.
  // The loop is over by now: forgetting the main window first keeps its end
  // from posting a quit that the next loop on this thread would take.
  CWnd* mainWindow = m_pMainWnd;
  m_pMainWnd = nullptr;
  if (mainWindow && mainWindow->m_hWnd) {
    mainWindow->DestroyWindow();
  }
  m_templates.clear();
  if (g_application == this) {
    g_application = nullptr;
  }
}

int CWinApp::ExitInstance() { return m_nQuitCode; }

int CWinApp::Run() {
  if (!m_pMainWnd) {
    PostQuitMessage(0);
  }
  while (AfxPumpMessage(&m_nQuitCode)) {
  }
  return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  if (CWnd::WalkPreTranslateTree(main, msg)) {
    return TRUE;
  }
  // A message of a window outside the main window's tree (a popup of its own)
  // still gets the main window's look last.
  CWnd* target = CWnd::FromHandle(msg->hwnd);
  if (main && target && target->GetTopLevelParent() != m_pMainWnd) {
    return m_pMainWnd->PreTranslateMessage(msg);
  }
  return FALSE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) { info.ParseArguments(m_arguments); }

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      return OpenDocumentFile(nullptr) != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
      return TRUE;
  }
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
  if (docTemplate) {
    m_templates.emplace_back(docTemplate);
  }
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
  return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CWinApp::OnFileNew() { OpenDocumentFile(nullptr); }

CDocument* CWinApp::OpenDocumentFile(const wchar_t* path) {
  CDocTemplate* docTemplate = GetFirstDocTemplate();
  return docTemplate ? docTemplate->OpenDocumentFile(path) : nullptr;
}

void CWinApp::AddToRecentFileList(const wchar_t* path) {
  if (!path || !*path || m_nRecentFileCapacity == 0) {
    return;
  }
  std::erase_if(m_recentFiles, [path](const CString& known) { return known.CompareNoCase(path) == 0; });
  m_recentFiles.insert(m_recentFiles.begin(), CString(path));
  if (m_recentFiles.size() > m_nRecentFileCapacity) {
    m_recentFiles.resize(m_nRecentFileCapacity);
  }
}

CWinApp* AfxGetApp() { return g_application; }
CWnd* AfxGetMainWnd() { return g_application ? g_application->m_pMainWnd : nullptr; }
HINSTANCE AfxGetInstanceHandle() { return g_application ? g_application->m_hInstance : nullptr; }

int AfxWinMain(int argc, char** argv) {
  CWinApp* application = AfxGetApp();
  if (!application) {
    return -1;
  }
  orva::win::MarkUiThread();
  std::vector<std::wstring> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.push_back(orva::win::FromUtf8(argv[i]));
  }
  application->SetArguments(std::move(arguments));
  if (!application->InitInstance()) {
    return application->ExitInstance();
  }
  return application->Run();
}

BOOL AfxPumpMessage(int* quitCode) {
  MSG msg;
  BOOL got = GetMessage(&msg, nullptr, 0, 0);
  if (got == 0) {
    *quitCode = static_cast<int>(msg.wParam);
    return FALSE;
  }
  if (got < 0) {
    return TRUE;
  }
  CWinApp* application = AfxGetApp();
  BOOL handled = application ? application->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg);
  if (!handled) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return TRUE;
}

BOOL AfxOleInit() { return TRUE; }
void AfxEnableControlContainer() {}
BOOL AfxSocketInit() { return TRUE; }

void AfxWindowDestroyed(CWnd* window) {
  if (g_application && g_application->m_pMainWnd == window) {
    g_application->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
}
