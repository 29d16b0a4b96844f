// A label whose text wraps over several lines.
#pragma once

#include "platform/dui/label_ui.h"
#include "platform/dui/render_engine.h"

namespace DuiLib {

class CTextUI : public CLabelUI {
 public:
  CTextUI() { m_uTextStyle = DT_WORDBREAK; }
  const wchar_t* GetClass() const override { return L"TextUI"; }
  void* GetInterface(const wchar_t* name) override {
    return std::wstring_view(name) == L"Text" ? this : CLabelUI::GetInterface(name);
  }
};

}  // namespace DuiLib
