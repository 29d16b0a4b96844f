// A label whose text wraps over several lines: "multiline", whatever its
// value, breaks lines at words and, for a word wider than the box, inside it;
// with "showhtml" its markup (colours, fonts) wraps the same way.
#pragma once

#include "platform/dui/label_ui.h"

class CLabelMultiUI : public DuiLib::CLabelUI {
 public:
  const wchar_t* GetClass() const override { return L"LabelMultiUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
};
