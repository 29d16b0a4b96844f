// The container of one blackboard page: its background view (child 0), its
// drawing view (child 1), which the blackboard inserts, and a frame drawn
// round the page, which the container adds itself, hidden, as its last child.
#pragma once

#include "platform/dui/container_ui.h"

class CPanelViewUI;

class CPageContainerUI : public DuiLib::CContainerUI {
 public:
  CPageContainerUI();
  ~CPageContainerUI() override;

  void Init() override;
  void SetVisible(bool visible = true) override;

  CPanelViewUI* m_pPanelView = nullptr;
  DuiLib::CControlUI* m_pBackgroundView = nullptr;
  DuiLib::CControlUI* m_pFrame = nullptr;
};
