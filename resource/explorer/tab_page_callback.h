// The item-skin callback of the search result pages: it makes the
// old-family card class of the page's current card kind when a card skin
// names "ResourceItem" (cloud kinds) or "LocalItem" (local kind indexes), and
// the animated picture. Any other name or kind makes nothing.
#pragma once

#include <cstdint>

#include "platform/dui/dialog_builder.h"

class CTabPageCallback : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  void SetKind(int32_t kind) { m_kind = kind; }
  int32_t Kind() const { return m_kind; }

 private:
  int32_t m_kind = 0;
};
