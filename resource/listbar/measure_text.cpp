#include "resource/listbar/measure_text.h"

#include "platform/dui/render_engine.h"

void MeasureText(DuiLib::CControlUI* control, HDC dc, int font, RECT& rect, const wchar_t* text) {
  if (!control || !control->GetManager() || !text) return;
  DuiLib::CRenderEngine::DrawText(dc, control->GetManager(), rect, text, 0, font,
                                  DuiLib::DT_CALCRECT | DuiLib::DT_WORDBREAK | DuiLib::DT_NOPREFIX | DuiLib::DT_EDITCONTROL);
}
