#include "misc/guide/guide_window_opener.h"

#include "misc/guide/guide_dialog_ui.h"

// A guide that opened itself and is still out of sight, or only a notice, is
// not open to the teacher: her opening shows it over the frame.
bool CGuideWindowOpener::IsGuideWindowOpen() {
  const CGuideDialogUI* guide = CGuideDialogUI::Existing();
  return guide != nullptr && guide->GetHWND() != nullptr && guide->IsShownInFull();
}

void CGuideWindowOpener::ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) {
  CGuideDialogUI::GetInstance()->Open(frame, mode, rect, prepare);
}
