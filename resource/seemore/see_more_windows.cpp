#include "resource/seemore/see_more_windows.h"

#include <memory>

#include "app/tools/modal_window.h"
#include "platform/win/window.h"
#include "resource/seemore/see_more_3d_dialog_ui.h"
#include "resource/seemore/see_more_assets_dialog_ui.h"
#include "resource/seemore/see_more_dialog_ui.h"
#include "resource/seemore/see_more_vr_dialog_ui.h"

namespace {

void RunModal(DuiLib::CWindowWnd& window) {
  ShowModalOnMainWindow(window);
  if (window.GetHWND() != nullptr && IsWindow(window.GetHWND())) DestroyWindow(window.GetHWND());
}

}  // namespace

void CSeeMoreWindows::ShowSeeMore(int category) {
  if (!CSeeMoreDialogUI::Lists(category)) return;
  CSeeMoreDialogUI window(category);
  RunModal(window);
}

void CSeeMoreWindows::ShowSeeMoreAssets(int) {
  CSeeMoreAssetsDialogUI window;
  RunModal(window);
}

void CSeeMoreWindows::ShowSeeMore3D() {
  auto window = std::make_unique<CSeeMore3DDialogUI>();
  RunModal(*window);
}

void CSeeMoreWindows::ShowSeeMoreVR() {
  CSeeMoreVRDialogUI window;
  RunModal(window);
}

void InstallSeeMoreWindows() {
  static CSeeMoreWindows windows;
  SeeMoreWindowsSlot::Install(&windows);
}
