// The side panel's 3D pages. CCloud3DResourceWindowUI: a block of combos, one per top 3D category with
// its sub-categories as items (rows of four), above a paged grid of 3D cards
// that lists the chosen category's resources or, while none is chosen, the
// current chapter's.
//
// The page sends its own three requests (categories, first page, next page),
// each bound to the page's life, and only the latest first page may fill the
// grid. It catches up once each time it is shown again (its first paint, and
// the first paint after the explorer shows it again), never on the repaints
// its own loading causes.
//
// CCloud3DResCommonWindowUI, the teaser: for the subject of the selected
// course path (one of eight), a random run of five cards of the subject's
// general 3D list; the list is asked once per subject and drawn from again
// when the same subject comes back. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_delegate.h"
#include "platform/dui/vertical_layout_ui.h"
#include "resource/explorer/explorer_pages.h"

class CGifAnimUI;
class CLabelMultiUI;
class C3DCategoryNode;
class C3DCategoryTree;
class CAssetsLayout;
class CByteStream;
struct CDownloadResult;
namespace DuiLib {
class CComboUI;
struct TEventUI;
}  // namespace DuiLib

class CCloud3DResourceWindowUI : public DuiLib::CVerticalLayoutUI, public IExplorerPageShownAgain {
 public:
  static constexpr int kPageSize = 30;
  static constexpr int kCombosARow = 4;
  static constexpr int kRowHeight = 30;

  CCloud3DResourceWindowUI();
  ~CCloud3DResourceWindowUI() override;
  void DoInit() override;

  virtual bool Refresh(SEventRecord* record);
  void LoadCategories();
  void RequestResources();
  void RequestNextPage();
  bool OnPagePainted(void* param);
  void OnShownAgain() override { m_catchUp = true; }

  CAssetsLayout* Grid() const { return m_grid; }
  const std::vector<DuiLib::CComboUI*>& Combos() const { return m_combos; }
  bool CategoriesLoaded() const { return m_categoriesLoaded; }
  const std::wstring& SelectedCode() const { return m_selectedCode; }
  int Page() const { return m_page; }
  int Total() const { return m_total; }
  bool IsListPending() const { return m_listTask != 0; }
  bool IsNextPagePending() const { return m_nextPageTask != 0; }
  bool IsCategoryPending() const { return m_categoryTask != 0; }

 private:
  enum class ERequest { kCategories, kList, kNextPage };
  uint32_t Send(ERequest kind, const std::wstring& url, bool (CCloud3DResourceWindowUI::*answer)(const CDownloadResult&));
  void Cancel(ERequest kind);
  std::wstring Query(int offset) const;

  bool OnCategoriesReply(const CDownloadResult& reply);
  bool OnResourcesReply(const CDownloadResult& reply);
  bool OnNextPageReply(const CDownloadResult& reply);
  void BuildCategoryCombos(C3DCategoryNode* first);
  static void FillComboItems(DuiLib::CComboUI& combo, C3DCategoryNode& node);
  bool OnComboItemSelect(void* param);
  bool OnComboEvent(void* param);
  void ResetOtherCombos(const DuiLib::CComboUI* chosen);
  void ResetAllCombos();
  static void ShowComboAtRest(DuiLib::CComboUI& combo);
  void ShowGridNetless();
  void SetSeeMore(bool shown);

  CAssetsLayout* m_grid = nullptr;  // belongs to "content" once added
  DuiLib::CContainerUI* m_guide = nullptr;
  DuiLib::CControlUI* m_seeMore = nullptr;
  std::vector<DuiLib::CComboUI*> m_combos;
  bool m_categoriesLoaded = false;
  std::wstring m_selectedCode;
  std::wstring m_lastChapter;
  C3DCategoryNode* m_currentTop = nullptr;
  std::unique_ptr<C3DCategoryTree> m_tree;
  std::unique_ptr<CByteStream> m_list;
  bool m_failed = false;
  int m_page = 0;
  int m_total = 0;
  uint32_t m_listTask = 0;
  uint32_t m_nextPageTask = 0;
  uint32_t m_categoryTask = 0;
  uint32_t m_serial[3] = {0, 0, 0};  // the latest request of each kind
  bool m_built = false;
  bool m_catchUp = true;
};

class CCloud3DResCommonWindowUI : public DuiLib::CVerticalLayoutUI {
 public:
  static constexpr int kShown = 5;
  static constexpr int32_t kListLimit = 100;
  using RandomSource = std::function<unsigned()>;

  CCloud3DResCommonWindowUI();
  ~CCloud3DResCommonWindowUI() override;
  void DoInit() override;

  bool OnChapterChanged(SEventRecord* record);
  void LoadResources();
  // The cards of a decoded list: at most five consecutive items ending before
  // a random index, the first five when it comes out at five or less.
  void ShowRandomResources(CByteStream& list);
  void SetRandomSource(RandomSource random) { m_random = std::move(random); }
  bool IsPending() const { return m_task != 0; }
  DuiLib::CContainerUI* Content() const { return m_content; }
  DuiLib::CControlUI* Resless() const { return m_resless; }
  DuiLib::CControlUI* Netless() const { return m_netless; }

 private:
  bool OnResourcesReply(const CDownloadResult& reply);
  void StopLoading();
  void ShowEmpty();

  DuiLib::CContainerUI* m_content = nullptr;
  DuiLib::CControlUI* m_loading = nullptr;
  CGifAnimUI* m_loadingGif = nullptr;
  DuiLib::CControlUI* m_netless = nullptr;
  DuiLib::CContainerUI* m_resless = nullptr;
  DuiLib::CControlUI* m_reslessBlock = nullptr;
  uint32_t m_task = 0;
  uint32_t m_serial = 0;
  std::wstring m_lastWord;
  std::unique_ptr<CByteStream> m_cached;
  RandomSource m_random;
  bool m_built = false;
};
