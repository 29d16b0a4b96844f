// The dialog a teacher's phone scans to connect: the connection address (with
// the code phones log on with) as a QR picture, laid over the window that
// asked for it. While its window exists the Bluetooth radio keeper keeps the
// radios discoverable; a radio change (1023) or a new presentation id (1056)
// draws the picture afresh into a new file and removes the one before, and a
// phone that logs on (1048 with 1) closes it, as does its close button.
//
// UI thread only. GetInstance gives the frame's one dialog, made on first
// use; the instance is forgotten when the dialog closes itself, so the next
// request makes a new one. A dialog deletes itself once its window is gone
// (also when its owner closes it), its last picture with it.
#pragma once

#include <string>

#include "account/client/private_temp_file.h"
#include "core/events/event_delegate.h"
#include "platform/dui/window_impl_base.h"

class CQRCodeDialogUI : public DuiLib::WindowImplBase {
 public:
  static CQRCodeDialogUI* GetInstance();
  // The shared instance when there is one, else null; never makes one.
  static CQRCodeDialogUI* Existing();

  CQRCodeDialogUI();
  ~CQRCodeDialogUI() override;
  CQRCodeDialogUI(const CQRCodeDialogUI&) = delete;
  CQRCodeDialogUI& operator=(const CQRCodeDialogUI&) = delete;

  // The picture shown now; empty before the window is made or when no code could be drawn.
  std::wstring QrCodeFile() const { return m_qrFile.Current(); }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"QRCodeDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"QRCode\\QRCode.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  void OnFinalMessage(HWND window) override;

 private:
  void Refresh();
  void CloseItself();
  bool OnConnectionDataChanged(SEventRecord* record);
  bool OnPhoneConnected(SEventRecord* record);

  CPrivateTempFile m_qrFile{L"PavletQRCode_", L".png"};
  HWND m_owner = nullptr;
};
