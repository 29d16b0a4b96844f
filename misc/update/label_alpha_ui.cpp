#include "misc/update/label_alpha_ui.h"

#include <cwchar>

#include "platform/dui/render_engine.h"

void* CLabelAlphaUI::GetInterface(const wchar_t* name) {
  if (std::wcscmp(name, L"LabelAlpha") == 0) return this;
  return CLabelUI::GetInterface(name);
}

void CLabelAlphaUI::PaintText(HDC hDC) {
  const DuiLib::CDuiString text = GetText();
  if (m_effect.enabled || text.IsEmpty() || !IsEnabled() || m_pManager == nullptr) return;
  RECT box = TextBox();
  DuiLib::CRenderEngine::DrawText(hDC, m_pManager, box, text.GetData(), kTextColor, m_iFont,
                                  DuiLib::DT_SINGLELINE | DuiLib::DT_VCENTER | DuiLib::DT_CENTER);
}
