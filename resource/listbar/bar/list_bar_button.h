// The list bar's skinned buttons. CListBarButton routes its clicks to its
// listener and draws its "normalshadow" over itself while the group explorer
// is open (event 1036). CListBarExpandButton is a source's header: it shows
// or hides its section, draws "selectedimage" while expanded, and a tip icon
// in the "tipPos" box (x, y, width, height; 55,10,34,17 unless given), placed
// relative to the button. UI thread only.
#pragma once

#include <vector>

#include "core/events/event_delegate.h"
#include "platform/dui/button_ui.h"
#include "resource/listbar/bar/list_bar_notifier.h"

class CListBarButton : public TListBarNotifier<DuiLib::CButtonUI, false> {
 public:
  CListBarButton();
  ~CListBarButton() override;

  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;

  bool IsShadowShown() const { return m_shadowShown; }
  const DuiLib::CDuiString& ShadowImage() const { return m_shadow; }

 protected:
  // The shadow over what the button drew, while the explorer is open.
  void PaintShadow(HDC hDC);

 private:
  bool OnExplorerShown(SEventRecord* record);

  DuiLib::CDuiString m_shadow;
  bool m_shadowShown = false;
};

class CListBarExpandButton : public CListBarButton {
 public:
  CListBarExpandButton() { kind = -1; }

  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;

  void AddSectionControl(DuiLib::CControlUI* control) { m_section.push_back(control); }
  const std::vector<DuiLib::CControlUI*>& SectionControls() const { return m_section; }
  bool IsExpanded() const { return m_expanded; }
  void SetExpanded(bool expanded);

  // Where the tip icon goes, in window coordinates: the tip box moved by the button's position.
  RECT TipBox() const;
  RECT LogoPadding() const { return m_logoPadding; }
  int LogoWidth() const { return m_logoWidth; }
  int LogoHeight() const { return m_logoHeight; }
  const DuiLib::CDuiString& NormalIcon() const { return m_normalIcon; }
  DWORD TextColour() const { return m_textColour; }
  DWORD ExpandedTextColour() const { return m_expandedTextColour; }

 private:
  std::vector<DuiLib::CControlUI*> m_section;
  DuiLib::CDuiString m_expandedImage;
  DuiLib::CDuiString m_normalIcon;
  DuiLib::CDuiString m_tipIcon;
  int m_logoWidth = 0;
  int m_logoHeight = 0;
  RECT m_logoPadding{};
  RECT m_tipPos{55, 10, 34, 17};
  bool m_expanded = false;
  DWORD m_textColour = 0;
  DWORD m_expandedTextColour = 0;
};
