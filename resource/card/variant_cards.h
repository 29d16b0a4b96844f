// Three refinements of the resource card: the model card (the caller already
// holds the resource's model), the shadow card (drawn in a shadow frame while
// the item explorer shows) and the VR card (start and pause buttons for
// content that must be downloaded before it opens).
#pragma once

#include "core/events/event_delegate.h"
#include "resource/card/resource_item_ex_ui.h"

class CResourceModelItemUI : public CResourceItemExUI {
 public:
  using CResourceItemExUI::CResourceItemExUI;
  void DoInit() override;
};

class CShadowItemUI : public CResourceItemExUI {
 public:
  explicit CShadowItemUI(ComponentPtr chain);
  ~CShadowItemUI() override;
  void DoInit() override;
  void PaintStatusImage(HDC hDC) override;
  bool HandleEvent(DuiLib::TEventUI& event) override;
  bool ShowsShadow() const { return m_shadow; }

  // Passes the list answer on to the card's handler (the explorers fill cards this way).
  static void ForwardToHandler(CStyleItemUI* card, CByteStream& stream);

 protected:
  bool OnItemSelected(void* notify) override;

 private:
  bool OnItemExplorerShown(SEventRecord* record);

  DuiLib::CControlUI* m_shadowContent = nullptr;
  bool m_shadow = false;
};

class CVRItemExUI : public CResourceItemExUI {
 public:
  using CResourceItemExUI::CResourceItemExUI;
  void DoInit() override;
  void ShowProgress(bool show) override;
  bool HandleNotify(DuiLib::TNotifyUI& notify) override;
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;

 private:
  void ShowButtons(bool first, bool start, bool pause);

  DuiLib::CControlUI* m_first = nullptr;
  DuiLib::CControlUI* m_start = nullptr;
  DuiLib::CControlUI* m_pause = nullptr;
  DuiLib::CControlUI* m_emptyTip = nullptr;
};
