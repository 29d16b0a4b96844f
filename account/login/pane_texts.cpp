#include "account/login/pane_texts.h"

#include "app/controls/edit_clear_ui.h"
#include "net/download_result.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"

namespace account_login {

std::wstring TextWithNumber(int id, int number) { return DuiLib::CLanguage::Format(id, {number}).Str(); }

void ShowTipText(CEditClearUI& edit) {
  edit.SetText(edit.GetTipText().c_str());
  edit.UpdateClearButton();
}

void FocusWithAllSelected(CEditClearUI& edit) {
  edit.SetFocus();
  edit.SetSelAll();
}

bool TransferFailed(const void* downloadResult) {
  const auto* reply = static_cast<const CDownloadResult*>(downloadResult);
  return !reply || reply->code != 0;
}

void HideShownTips(std::span<DuiLib::CLabelUI* const> tips) {
  for (DuiLib::CLabelUI* tip : tips) {
    if (tip && tip->IsVisible()) tip->SetVisible(false);
  }
}

int MeasureTextWidth(DuiLib::CLabelUI& label, const std::wstring& text, int maxWidth) {
  DuiLib::CPaintManagerUI* manager = label.GetManager();
  if (!manager) return 0;
  // The top of 60 is where the welcome tip's box began; only the width is read.
  RECT box{0, 60, maxWidth, 60};
  DuiLib::CRenderEngine::DrawText(manager->GetPaintDC(), manager, box, text.c_str(), 0, label.GetFont(),
                                  DuiLib::DT_CALCRECT | DuiLib::DT_WORDBREAK | DuiLib::DT_NOPREFIX |
                                      DuiLib::DT_EDITCONTROL);
  return box.right - box.left;
}

}  // namespace account_login
