// One collapsible subject of the subject tool view: a header option on the
// side of the tool column ("left_opt" or "right_opt") over the body "view"
// with the subject's type groups. A selected header expands the section to
// its groups' height; a collapsed one shows only its header. UI thread only.
#pragma once

#include <string>

#include "platform/dui/container_ui.h"

namespace DuiLib {
class COptionUI;
}

class CSubjectContainerUI : public DuiLib::CContainerUI {
 public:
  const wchar_t* GetClass() const override { return L"SubjectContainerUI"; }
  void Init() override;
  void SetTitle(const std::wstring& title);
  const std::wstring& Title() const { return m_title; }
  void SetSide(bool left);
  // The first section starts expanded.
  void Expand();
  void ApplyBannerImages();
  void SetLast(bool last) { m_bLast = last; }
  bool IsLast() const { return m_bLast; }
  DuiLib::CContainerUI* Body() const { return m_pBody; }
  bool IsExpanded() const;

 private:
  bool OnOptionNotify(void* message);
  void ApplyExpansion(DuiLib::COptionUI* option);

  std::wstring m_title;
  bool m_bLast = false;
  DuiLib::COptionUI* m_pLeftOption = nullptr;
  DuiLib::COptionUI* m_pRightOption = nullptr;
  DuiLib::CContainerUI* m_pBody = nullptr;
};
