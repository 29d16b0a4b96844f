// CTabLayoutPageUI: the page of cloud results of a search, sorted by kind.
// Tab 0 is an overview with up to four results of each of the five kinds
// (courseware, video, picture, Flash, audio) and a button per kind that shows
// all of it; tabs 1 to 5 show one kind twenty results a page with a pager.
// A later page is asked of the cloud by the page itself; a reply for an
// older request, or one that arrives after the page went, changes nothing.
// The owner that runs a search sets the keyword and the scope and hands the
// decoded first page of each kind to FillResults with `first` set.
// UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/stream/byte_stream.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "resource/explorer/tab_page_callback.h"

class CResourceItemUI;
struct CDownloadResult;

inline constexpr int kSearchKinds = 5;
inline constexpr int kSearchPageSize = 20;
// The scope of page requests: the platform, or the signed-in teacher's own resources.
inline constexpr int kSearchPlatform = 0;
inline constexpr int kSearchOwnResources = 100;

class CTabLayoutPageUI : public DuiLib::CVerticalLayoutUI {
 public:
  CTabLayoutPageUI();
  ~CTabLayoutPageUI() override;
  const wchar_t* GetClass() const override { return L"TabLayoutPageUI"; }
  void* GetInterface(const wchar_t* name) override;
  void DoInit() override;

  // Builds the tabs from their skin, once; a page whose skin fails stays empty.
  void Init();
  bool FillResults(int kindIndex, CByteStream& stream, int* total, bool first, bool cloudDrive);
  void FillSummary(int kindIndex, CByteStream& stream, bool cloudDrive);
  void UpdatePager(int total, int start, int kindIndex, bool first);
  void SelectTab(int tab);
  void HideTabView();
  void ShowTabView();
  CResourceItemUI* CreateItemFromSkin();

  void SetKeyword(const std::wstring& keyword) { m_keyword = keyword; }
  void SetScope(int scope) { m_scope = scope; }
  DuiLib::CTabLayoutUI* TabView() const { return m_tabView; }

 protected:
  struct SKindControls {
    DuiLib::COptionUI* button = nullptr;
    DuiLib::CContainerUI* pager = nullptr;
    DuiLib::CContainerUI* tab = nullptr;
    DuiLib::CContainerUI* content = nullptr;
    DuiLib::CContainerUI* overview = nullptr;
    DuiLib::CContainerUI* overviewContent = nullptr;
    DuiLib::CLabelUI* count = nullptr;
  };
  SKindControls* KindAt(int kindIndex);
  // A row of two cards: the row goes into `target`, the cards into the returned layout.
  static DuiLib::CContainerUI* AddRow(DuiLib::CContainerUI& target, int height, const wchar_t* name = nullptr);
  // The card in a plain 150-pixel box in the row; without a row the card goes.
  static void PlaceCard(DuiLib::CContainerUI* row, DuiLib::CControlUI* card);
  // A card from the item skin (parsed on the first call) through the page's callback, for the current kind.
  DuiLib::CControlUI* BuildItem(const wchar_t* skin);
  void ShowPagerBar(SKindControls& kind);
  void SetCountLabel(SKindControls& kind, int total);
  // The page the pager's button asks for turned into a window start; -1 when it asks for nothing.
  int TargetStart(const DuiLib::TNotifyUI& msg, int total) const;
  // Shows the window from `start` of the current tab's kind.
  virtual void TurnPage(int kindIndex, int start, int size, int total);

  CTabPageCallback m_callback;
  std::array<SKindControls, kSearchKinds> m_kinds;
  DuiLib::COptionUI* m_allButton = nullptr;
  DuiLib::CContainerUI* m_allTab = nullptr;
  DuiLib::CTabLayoutUI* m_tabView = nullptr;
  DuiLib::CDialogBuilder m_itemBuilder;
  int32_t m_kind = 0;

 private:
  bool OnPagerNotify(void* param);
  bool OnPageReply(uint32_t request, int kindIndex, const CDownloadResult* reply);
  bool OnSearchButton(void* param);
  bool OnShowAll(void* param);
  bool OnFocusNotify(void* param);
  void AddCloudCard(DuiLib::CContainerUI* row, CByteStream& stream, int kindIndex, bool cloudDrive);
  void AddPageButton(DuiLib::CContainerUI& pageIndex, int number, int kindIndex, bool selected);

  bool m_initialised = false;
  std::wstring m_keyword;
  uint32_t m_pageRequest = 0;
  int32_t m_pageTask = -1;
  int32_t m_scope = kSearchPlatform;
};
