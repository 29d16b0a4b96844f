// Small option and button controls of the program's skins and code-built
// panels: options that keep a text of their own (the guide's choices), a
// button with an extra icon, and a button with state icons and a badge.
#pragma once

#include <string>

#include "platform/dui/button_ui.h"
#include "platform/dui/option_ui.h"

// Configured in code only: skin attributes are ignored.
class CAutoResizeOptionUI : public DuiLib::COptionUI {
 public:
  const wchar_t* GetClass() const override { return L"AutoResizeOptionUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t*, const wchar_t*) override {}
  void SetTextString(const std::wstring& text) { m_text = text; }
  std::wstring GetTextString() const { return m_text; }

 private:
  std::wstring m_text;
};

// Shows at most 40 characters of its caption, and a mark that more was cut.
class CAutoHideOptionUI : public DuiLib::COptionUI {
 public:
  const wchar_t* GetClass() const override { return L"AutoHideOptionUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetText(const wchar_t* text) override;
  void SetStoredText(const std::wstring& text) { m_text = text; }
  std::wstring GetStoredText() const { return m_text; }

 private:
  std::wstring m_text;
};

// "iconimage" drawn at "iconPos" (x, y, width, height from the corner); the pointer stays an arrow.
class CButtonExUI : public DuiLib::CButtonUI {
 public:
  const wchar_t* GetClass() const override { return L"ButtonExUI"; }
  void* GetInterface(const wchar_t* name) override;
  void DoEvent(DuiLib::TEventUI& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;

 private:
  DuiLib::CDuiString m_iconImage;
  RECT m_iconPos{};  // x, y, width, height
};

// A state icon centred across the button (the hot one wins over the pushed
// one) and a badge icon at "tipPos".
class CIconButtonUI : public DuiLib::CButtonUI {
 public:
  const wchar_t* GetClass() const override { return L"IconButtonUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;
  DWORD GetStoredTextColor() const { return m_textColor; }
  DWORD GetPushedTextColor() const { return m_pushedTextColor; }
  // The state icon that shows now, or null.
  const DuiLib::CDuiString* CurrentIcon() const;

 private:
  DuiLib::CDuiString m_normalIcon;
  DuiLib::CDuiString m_hotIcon;
  DuiLib::CDuiString m_pushedIcon;
  DuiLib::CDuiString m_tipIcon;
  SIZE m_iconSize{};
  RECT m_iconPadding{};
  RECT m_tipPos{55, 10, 34, 17};  // x, y, width, height
  DWORD m_textColor = 0;
  DWORD m_pushedTextColor = 0;
};
