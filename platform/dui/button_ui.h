// A label that can be pressed: hot, pushed and disabled looks ("normalimage",
// "hotimage", "pushedimage", "disabledimage", "hottextcolor") and "click"
// sent when the button is released over itself. Under the pointer an enabled
// button shows the hand, unless "cursor" is "false" (a button that reads as
// text, such as a card's chapter line).
#pragma once

#include "platform/dui/label_ui.h"

namespace DuiLib {

class CButtonUI : public CLabelUI {
 public:
  CButtonUI();
  const wchar_t* GetClass() const override { return L"ButtonUI"; }
  void* GetInterface(const wchar_t* name) override;
  UINT GetButtonState() const { return m_uButtonState; }
  const CDuiString& GetNormalImage() const { return m_sNormalImage; }
  const CDuiString& GetHotImage() const { return m_sHotImage; }
  void SetNormalImage(const wchar_t* image) {
    m_sNormalImage = image;
    Invalidate();
  }
  bool Activate() override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoEvent(TEventUI& event) override;
  void PaintStatusImage(HDC hDC) override;
  void PaintText(HDC hDC) override;

 protected:
  UINT m_uButtonState = 0;
  CDuiString m_sNormalImage;
  CDuiString m_sHotImage;
  CDuiString m_sPushedImage;
  CDuiString m_sDisabledImage;
  DWORD m_dwHotTextColor = 0;
  bool m_bHandCursor = true;
};

}  // namespace DuiLib
