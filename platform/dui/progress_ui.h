// A bar filled in proportion to its value between min and max ("min", "max",
// "value", "forecolor", "hor"); a fore image ("foreimage"), when set, is drawn
// over the filled part in place of the fore colour; a changed value sends "valuechanged" and fires
// OnValueChanged with the bar, also while the bar is in no window yet.
#pragma once

#include "platform/dui/label_ui.h"

namespace DuiLib {

class CProgressUI : public CLabelUI {
 public:
  const wchar_t* GetClass() const override { return L"ProgressUI"; }
  void* GetInterface(const wchar_t* name) override;
  int GetMinValue() const { return m_nMin; }
  void SetMinValue(int min);
  int GetMaxValue() const { return m_nMax; }
  void SetMaxValue(int max);
  int GetValue() const { return m_nValue; }
  // Kept within min and max.
  void SetValue(int value);
  void SetForeImage(const wchar_t* description) { m_sForeImage = description; Invalidate(); }
  const CDuiString& GetForeImage() const { return m_sForeImage; }
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;
  bool IsHorizontal() const { return m_bHorizontal; }
  // Where the filled part ends, along the bar.
  RECT FilledRect() const;

  CEventSource OnValueChanged;

 private:
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nValue = 0;
  bool m_bHorizontal = true;
  DWORD m_dwForeColor = 0xFF3C8CE6;
  CDuiString m_sForeImage;
};

}  // namespace DuiLib
