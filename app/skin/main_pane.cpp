#include "app/skin/main_pane.h"

#include "app/skin/explorer_dlgs.h"
#include "app/skin/main_control_dlg.h"
#include "core/log/log.h"
#include "platform/win/window_placement.h"

namespace {

CMainPane* g_mainPane = nullptr;

template <typename TDialog>
std::unique_ptr<CPanelInnerDlg> MakeDialog() {
  return std::make_unique<TDialog>();
}

// The order the dialogs are made in; the pane places them by their own order.
using DialogMaker = std::unique_ptr<CPanelInnerDlg> (*)();
const DialogMaker kCreationOrder[] = {&MakeDialog<CItemExplorerDlg>, &MakeDialog<CGroupExplorerDlg>,
                                      &MakeDialog<CMainControlDlg>};

}  // namespace

BEGIN_MESSAGE_MAP(CMainPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMainPane::~CMainPane() {
  if (g_mainPane == this) {
    g_mainPane = nullptr;
  }
}

CMainPane* CMainPane::GetMainPane() { return g_mainPane; }

int CMainPane::OnCreate(CREATESTRUCT* create) {
  g_mainPane = this;
  if (CDockablePane::OnCreate(create) == -1) {
    return -1;
  }
  for (DialogMaker make : kCreationOrder) {
    std::unique_ptr<CPanelInnerDlg> dialog = make();
    if (!dialog->Create(this)) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMainPane: an inner dialog could not be created");
      return -1;
    }
    int order = dialog->GetOrder();
    inners[order] = std::move(dialog);
  }
  if (CPanelInnerDlg* mainControl = GetInner(0)) {
    mainControl->ShowWindow(SW_SHOW);
  }
  return 0;
}

void CMainPane::OnDestroy() {
  if (g_mainPane == this) {
    g_mainPane = nullptr;
  }
  CDockablePane::OnDestroy();
}

void CMainPane::OnSize(UINT kind, int cx, int cy) {
  CDockablePane::OnSize(kind, cx, cy);
  RECT client;
  GetClientRect(&client);
  int x = client.right;
  for (const auto& [order, dialog] : inners) {
    if (!dialog->IsShown()) {
      continue;
    }
    int width = dialog->GetWidth();
    x -= width;
    dialog->MoveWindow(x, 0, width, client.bottom);
  }
}

void CMainPane::RecalcLayout() {
  CWnd* frame = GetParent();
  if (!m_hWnd || !frame) {
    return;
  }
  int width = 0;
  for (const auto& [order, dialog] : inners) {
    if (dialog->IsShown()) {
      width += dialog->GetWidth();
    }
  }
  RECT own;
  GetWindowRect(&own);
  frame->ScreenToClient(&own);
  m_nWidth = width;
  m_nHeight = own.bottom - own.top;
  RECT client;
  frame->GetClientRect(&client);
  SetWindowPos(nullptr, client.right - width, own.top, width, m_nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  frame->PostMessage(WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

CPanelInnerDlg* CMainPane::GetInner(int order) const {
  auto found = inners.find(order);
  return found == inners.end() ? nullptr : found->second.get();
}

void CMainPane::OnRestore() {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMainPane OnRestore 调用");
  Invalidate();
  for (const auto& [order, dialog] : inners) {
    if (dialog->IsWindowVisible()) {
      dialog->RefreshInner();
    }
  }
}
