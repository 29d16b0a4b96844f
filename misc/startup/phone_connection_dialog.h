// The frame's phone-connection command answered by the QR-code dialog: the
// frame's one dialog, made when the teacher first asks, owned by the main
// window and laid over the rectangle the frame gives. UI thread only.
#pragma once

#include "app/services/owners/phone_connection_services.h"

class CPhoneConnectionDialog : public IPhoneConnectionServices {
 public:
  void ShowPhoneConnection(const RECT& frame) override;
};

// Start-up: the frame's command reaches the dialog from now on.
void InstallPhoneConnectionDialog();
