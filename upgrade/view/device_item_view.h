// Shows one device in its row of the device list: address, installed and
// target versions, state text, a progress bar while the package is on its way,
// and a message with the result or the reason of a failure (also its tooltip).
// The row's controls belong to the row; a control the row lacks is skipped.
#pragma once

#include <string>

#include "platform/dui/control_ui.h"
#include "upgrade/model/data_interfaces.h"

namespace DuiLib {
class CLabelUI;
class CProgressUI;
}  // namespace DuiLib

inline constexpr DWORD kTextBlack = 0xFF000000;
inline constexpr DWORD kTextRed = 0xFFFF0000;

void SetControlText(DuiLib::CControlUI* control, const std::string& text);

class DeviceItemView : public IRefreshItemView {
 public:
  explicit DeviceItemView(DuiLib::CControlUI* row);
  ~DeviceItemView() override;

  void Refresh(IData*) override {}
  void RefreshItem(DeviceItemData* item) override;

  static const char* StateTextKey(int32_t state);
  static const char* GetErrorText(int32_t errorCode);

 private:
  void ShowState(int32_t state);
  void ShowProgress(int32_t state, int32_t progress);
  void ShowMessage(int32_t state, bool online, int32_t errorCode);

  DuiLib::CControlUI* m_pIp = nullptr;
  DuiLib::CControlUI* m_pStudentVersion = nullptr;
  DuiLib::CControlUI* m_pTargetVersion = nullptr;
  DuiLib::CLabelUI* m_pMessage = nullptr;
  DuiLib::CControlUI* m_pState = nullptr;
  DuiLib::CProgressUI* m_pProgress = nullptr;
};
