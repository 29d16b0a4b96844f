// The source headers of the list bar and its free-standing buttons. A source
// header's click toggles its section: Expand shows the panel that the source
// needs first (the chapter choice, the drive's login) or its lists, by the
// state of the moment, then the list bar's listener runs. The search and
// upload buttons draw their icon in the logo box and a pressed shadow while
// selected.
#pragma once

#include "resource/listbar/bar/list_bar_button.h"

class CListBarSourceButton : public CListBarExpandButton {
 public:
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
  virtual void Expand(bool expand) = 0;

 protected:
  // Shows a section control when expanding, hides it when collapsing; a list loses its selection first.
  static void ShowSectionControl(DuiLib::CControlUI* control, bool expand);
  static void HideSectionControl(DuiLib::CControlUI* control);
  // Shows the panel named `panel` alone, or everything but the panel.
  void ShowPanelOrRest(const wchar_t* panel, bool panelOnly, bool expand);
  void Finish(bool expand) { SetExpanded(expand); }
};

class CListBarCloudExpandButton : public CListBarSourceButton {
 public:
  void Expand(bool expand) override;
};

class CListBarKobbinExpandButton : public CListBarSourceButton {
 public:
  void Expand(bool expand) override;
};

class CListBarLocalExpandButton : public CListBarSourceButton {
 public:
  void Expand(bool expand) override;
};

class CListBarSchoolExpandButton : public CListBarSourceButton {
 public:
  void Expand(bool expand) override;
};

class CListBarToolButton : public CListBarExpandButton {
 public:
  explicit CListBarToolButton(int code) { kind = code; }
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;
  bool IsSelected() const { return m_selected; }
  void SetSelected(bool selected);

 private:
  DuiLib::CDuiString m_selectedShadow;
  bool m_selected = false;
};

class CListBarSearchButton : public CListBarToolButton {
 public:
  CListBarSearchButton() : CListBarToolButton(172) {}
  bool ClearSelected(void*) {
    SetSelected(false);
    return true;
  }
};

class CListBarUploadButton : public CListBarToolButton {
 public:
  CListBarUploadButton() : CListBarToolButton(101) {}
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
};
