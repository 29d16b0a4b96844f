// The panels a source shows until it can list: the drive's and the school's
// login (log in, register), the school choice and the chapter choice. A
// panel button's click writes its action code into the panel's kind and
// fires the list the list bar window put its handler in.
#pragma once

#include "core/events/event_delegate.h"
#include "resource/listbar/bar/list_bar_layout.h"

inline constexpr int kLoginPageCode = 170;
inline constexpr int kRegisterPageCode = 171;
inline constexpr int kSchoolChoicePageCode = 173;

class CListBarPanel : public CListBarLayout {
 public:
  void DoInit() override;
  // The second listener list: register (login panels) or choice (school choice).
  DuiLib::CEventSource secondListeners;

 protected:
  struct SPanelButton {
    const wchar_t* name;
    int code;  // 0: the chapter button, which passes its notification and leaves the kind
    bool second;
  };
  virtual std::vector<SPanelButton> Buttons() const = 0;

 private:
  bool OnButton(const SPanelButton& button, void* msg);
};

class CListBarLoginLayout : public CListBarPanel {
 public:
  CListBarLoginLayout();
  ~CListBarLoginLayout() override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;
  bool IsShadowShown() const { return m_shadowShown; }

 protected:
  std::vector<SPanelButton> Buttons() const override;

 private:
  bool OnExplorerShown(SEventRecord* record);
  DuiLib::CDuiString m_shadow;
  bool m_shadowShown = false;
};

class CListBarSchoolLoginLayout : public CListBarPanel {
 protected:
  std::vector<SPanelButton> Buttons() const override;
};

class CListBarSchoolChoseLayout : public CListBarPanel {
 protected:
  std::vector<SPanelButton> Buttons() const override;
};

class CListBarSelectChapterLayout : public CListBarPanel {
 public:
  CListBarSelectChapterLayout() { kind = -1; }

 protected:
  std::vector<SPanelButton> Buttons() const override;
};
