#include "misc/startup/phone_connection_dialog.h"

#include "core/events/event_bus.h"
#include "misc/startup/qr_code_dialog_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

void CPhoneConnectionDialog::ShowPhoneConnection(const RECT& frame) {
  CQRCodeDialogUI& dialog = *CQRCodeDialogUI::GetInstance();
  if (dialog.GetHWND() == nullptr) {
    dialog.Create(CEventBus::GetInstance()->MainWindow(), L"QRCodeWindow", WS_POPUP | WS_VISIBLE, 0);
  }
  MoveWindow(dialog.GetHWND(), frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
}

void InstallPhoneConnectionDialog() {
  static CPhoneConnectionDialog dialog;
  PhoneConnectionServicesSlot::Install(&dialog);
}
