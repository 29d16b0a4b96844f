// The phone-pen window: a drawing view over the show for a phone's pen.
// Nothing opens its window (phone pen strokes are drawn on the external
// panel), so its shown flag stays false for the phone commands that read it;
// the tool bar's close still closes it and frees the phone pen's controller.
#pragma once

#include "classroom/ink/panel_view_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/window_impl_base.h"

class CMobilePenViewUI : public DuiLib::WindowImplBase {
 public:
  static CMobilePenViewUI& GetInstance();

  void Close();
  bool IsShown() const { return m_bShown; }
  CPanelViewUI* GetPanelView() const { return m_pPanelView; }

  // GDI order, as the phone names it.
  uint32_t m_dwPenColor = 0xEA3744;
  int m_nMode = kPanelPen;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CMobilePenViewUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ScreenTool\\MobilePenView.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  CMobilePenViewUI() = default;
  DuiLib::CContainerUI* m_pLayoutBg = nullptr;
  CPanelViewUI* m_pPanelView = nullptr;
  bool m_bShown = false;
};
