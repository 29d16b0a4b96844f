// The rest of the caption set-up: the hidden auxiliary windows and the first
// update check.
#include "app/frame/main_frame.h"
#include "app/services/auxiliary_windows.h"
#include "app/services/frame_services.h"

namespace {

struct SAuxiliaryWindow {
  IFloatWindow& (*window)();
  const wchar_t* name;
};

template <typename Slot>
IFloatWindow& WindowOf() {
  return Slot::Get();
}

// In the order they are made; the module download window shares the update tip's name.
const SAuxiliaryWindow kAuxiliaryWindows[] = {
    {&WindowOf<QuestionTopStateWindowSlot>, L"QuestionTopStateWindow"},
    {&WindowOf<SubjectToolTopStateWindowSlot>, L"SubjectToolTopStateWindow"},
    {&WindowOf<SuperEditStateWindowSlot>, L"SuperEditStateWindow"},
    {&WindowOf<NormalEditStateWindowSlot>, L"NormalEditStateWindow"},
    {&WindowOf<FullPreviewWindowSlot>, L"FullPreviewWindow"},
    {&WindowOf<UpdateTipDialogSlot>, L"UpdateTipDialog"},
    {&WindowOf<ModularityDownloadWindowSlot>, L"UpdateTipDialog"},
};

}  // namespace

void CMainFrame::CreateAuxiliaryWindows() {
  for (const SAuxiliaryWindow& auxiliary : kAuxiliaryWindows) {
    if (auxiliary.window().GetHWND() == nullptr) auxiliary.window().Create(m_hWnd, auxiliary.name, WS_POPUP, 0);
  }
}

void CMainFrame::StartFirstUpdateCheck() {
  if (!KyrApkUpdaterSlot::Get().CheckDownApk()) UpdateSlot::Get().CheckForUpdate();
}
