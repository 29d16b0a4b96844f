#include "misc/guide/guide_window_opener.h"

#include "misc/guide/guide_dialog_ui.h"

bool CGuideWindowOpener::IsGuideWindowOpen() {
  const CGuideDialogUI* guide = CGuideDialogUI::Existing();
  return guide != nullptr && const_cast<CGuideDialogUI*>(guide)->GetHWND() != nullptr;
}

void CGuideWindowOpener::ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) {
  CGuideDialogUI::GetInstance()->Open(frame, mode, rect, prepare);
}
