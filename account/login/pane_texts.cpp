#include "account/login/pane_texts.h"

#include "app/controls/edit_clear_ui.h"

namespace account_login {

void ShowTipText(CEditClearUI& edit) {
  edit.SetText(edit.GetTipText().c_str());
  edit.UpdateClearButton();
}

void FocusWithAllSelected(CEditClearUI& edit) {
  edit.SetFocus();
  edit.SetSelAll();
}

}  // namespace account_login
