// CResourceExplorerUI: the common base of the side panel's pop-out explorers:
// a window with a title, a count, a card area, a loading overlay, an offline
// ("netless") layer and a slider of tab pages. The group explorer lists a
// category's cards; the item explorer lists the parts of one card. Each
// explorer is a singleton kept for the life of the process, hosted by one of
// the side panel's inner dialogs. UI thread only.
#pragma once

#include <vector>

#include "core/helpers/model.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/window_impl_base.h"

class CGifAnimUI;
class CGrowVerticalLayoutUI;
class CSliderTabLayoutUI;

// Any explorer hides itself on this message; who sends it is the sender's business.
inline constexpr UINT kHideExplorerMessage = 1524;
// The model lists an explorer shows as tiles on a page of their own.
inline constexpr int kNewWordTiles = 3;
inline constexpr int kExperimentTiles = 4;

// An explorer takes the keyboard from the slides, whatever the host; the one that closes gives it back.
void GiveTheHostTheForeground();

class CResourceExplorerUI : public DuiLib::WindowImplBase {
 public:
  ~CResourceExplorerUI() override = default;

  virtual void ShowWindow(bool show, bool takeFocus);
  // Swaps the card area for the netless layer; netless shows the window with a count of 0.
  virtual void SetNetless(bool netless);
  // `mode` is the category (group explorer) or the fill mode (item explorer).
  virtual void FillCards(int mode, CByteStream* list, void* extra, int flag) = 0;

  void SetCountText(int count);
  void ClearCountText();
  void SetTitle(const wchar_t* text);
  DuiLib::CDuiString GetTitleText() const;
  void StartLoading();
  void StopLoading();
  void SetTopVisible(bool show);
  // A model list as tiles of the list's size on its page (1 new words, 2 experiments), and the count;
  // the page's "resless_lay" shows for an empty list. Other kinds fill nothing.
  void ShowListState(int kind, const std::vector<ModelHandle<IModel>>& models);
  bool IsShown() const { return m_bShown; }
  bool IsNetless() const { return m_bNetless; }
  bool IsLoading() const { return m_bLoading; }
  CGrowVerticalLayoutUI* Content() const { return m_pContent; }
  CSliderTabLayoutUI* Pages() const { return m_pTabLayout; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CResourceExplorerUI"; }
  UINT GetClassStyle() const override;
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\Explorer\\ResourceExplorer.xml"; }
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  // The controls of page 0 come from inside `container` instead of the whole window.
  void FindPageControls(DuiLib::CContainerUI* container);
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }

  CSliderTabLayoutUI* m_pTabLayout = nullptr;
  CGrowVerticalLayoutUI* m_pContent = nullptr;
  DuiLib::CControlUI* m_pCount = nullptr;
  DuiLib::CControlUI* m_pTitle = nullptr;
  CGifAnimUI* m_pLoading = nullptr;
  DuiLib::CControlUI* m_pBody = nullptr;
  DuiLib::CControlUI* m_pMask = nullptr;
  DuiLib::CControlUI* m_pBackground = nullptr;
  DuiLib::CControlUI* m_pNetless = nullptr;
  DuiLib::CControlUI* m_pRefresh = nullptr;
  bool m_bNetless = false;
  bool m_bLoading = false;
  bool m_bShown = false;
};
