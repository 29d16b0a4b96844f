// The two ends of a list loaded a batch at a time. CTileWithButtonLayoutUI is a
// tile grid whose last tile is a more box (a button and a loading animation);
// CGrowVerticalLayoutUI is a vertical list whose last row is a "show more"
// button that turns into a loading animation while the next batch loads.
// Both fire an event on their button's click; the owning window loads the
// batch, adds it before the last row and switches the loading state off.
#pragma once

#include <functional>

#include "platform/dui/button_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/dui/vertical_layout_ui.h"

class CGifAnimUI;

class CTileWithButtonLayoutUI : public DuiLib::CTileLayoutUI {
 public:
  void SetPos(RECT rc, bool needInvalidate = true) override;
  // Removing the more box with the tiles forgets it, so no later layout reaches a box that is gone.
  bool RemoveAt(int index) override;
  void RemoveAll() override;
  void AddMoreButton();
  void AddMoreButtonEx();
  void AddMoreButtonEx2();
  void AddMoreButtonEx3();
  // The more box's loading part shown and turning while its next batch loads.
  void StartLoading();
  void StopLoading();
  DuiLib::CContainerUI* MoreContainer() const { return m_moreContainer; }
  DuiLib::CControlUI* LoadingPanel() const { return m_loadingPanel; }

  DuiLib::CEventSource OnMoreClick;

 private:
  struct SMoreBoxShape;
  void BuildMoreBox(const SMoreBoxShape& shape);
  bool OnMoreButtonNotify(void* param);
  void PlaceMoreBox(const RECT& inner);
  void ForgetMoreBox();

  DuiLib::CContainerUI* m_moreContainer = nullptr;
  DuiLib::CVerticalLayoutUI* m_moreButtonPanel = nullptr;
  DuiLib::CButtonUI* m_moreButton = nullptr;
  DuiLib::CVerticalLayoutUI* m_loadingPanel = nullptr;
  CGifAnimUI* m_loadingGif = nullptr;
};

class CGrowVerticalLayoutUI : public DuiLib::CVerticalLayoutUI, public DuiLib::IDialogBuilderCallback {
 public:
  SIZE OnResolveSortSize() const { return SIZE{0, GetItemCount()}; }
  // The items without the grow row.
  int GetItemCount() const;
  void RemoveAll() override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;

  // Reorders the items, equal ones kept in order; the grow row stays last.
  void SortItems(const std::function<bool(DuiLib::CControlUI*, DuiLib::CControlUI*)>& before);
  void CreateGrowButton();
  void RemoveGrowButton();
  void SetGrowing();
  void ClearGrowing();
  void UpdateGrowText();
  DuiLib::CControlUI* GrowRow() const { return m_growRow; }

  DuiLib::CEventSource OnGrow;

 private:
  bool OnGrowButtonNotify(void* param);
  void ForgetGrowRow();

  DuiLib::CControlUI* m_growRow = nullptr;
  DuiLib::CControlUI* m_growLay = nullptr;
  DuiLib::CControlUI* m_btnLay = nullptr;
  CGifAnimUI* m_growingGif = nullptr;
  DuiLib::CControlUI* m_growButton = nullptr;
};
