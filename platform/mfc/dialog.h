// CDialog: a window that asks something and ends with a result code.
//
// DoModal makes the dialog an owned popup, disables its owner (the given
// parent, else the main window), runs a nested message loop on the calling
// thread until EndDialog, destroys the window, enables the owner again and
// returns the code EndDialog was given. A WM_QUIT that arrives meanwhile ends
// the dialog with -1 and is posted again for the outer loop. Create makes a
// modeless dialog instead: hidden, and a child of its parent when one is given.
// Both send WM_INITDIALOG, which runs OnInitDialog. In the dialog Tab moves
// the focus to the next tab stop, Return means OK and Escape Cancel, unless
// PreTranslateMessage is overridden.
#pragma once

#include "platform/mfc/wnd.h"
#include "platform/win/dialog_codes.h"

using INT_PTR = intptr_t;

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

  virtual INT_PTR DoModal();
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  void EndDialog(int result);

  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  BOOL PreTranslateMessage(MSG* msg) override;

  UINT GetTemplateId() const { return m_nIDTemplate; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
  bool m_bModal = false;
  bool m_bEnded = false;
  int m_nModalResult = -1;
};
