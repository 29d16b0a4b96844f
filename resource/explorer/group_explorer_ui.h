// CGroupExplorerUI: the wide pop-out panel of the side panel, beside the
// list bar. Its main area is a sliding tab layout; page 1 is the result list
// of a category's cards, filled from the list streams the list bar and the
// category rows hand it. It is the content of the side panel's group
// explorer column and sets that column's width itself. One per process,
// made on first use and kept; UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/account_panel_host.h"
#include "account/login/login_accounts_history_dlg.h"
#include "app/settings/local_resource_entry.h"
#include "platform/win/drop_files.h"
#include "resource/listbar/local_catalogue.h"
#include "core/events/event_delegate.h"
#include "platform/dui/delegate.h"
#include "resource/explorer/explorer_layouts.h"
#include "resource/explorer/list_bar_access.h"
#include "resource/explorer/list_entry_kinds.h"
#include "resource/explorer/resource_explorer_ui.h"

namespace DuiLib {
class CDialogBuilder;
}
class CLoginWindowUI;
class CResourceItemUI;
class CBaseItemUI;
class CMenuUI;
class CItemPageUI;
class CTabLayoutLocalPageUI;
namespace DuiLib {
class CProgressUI;
}
class CTabLayoutPageUI;

inline constexpr int kResultListPage = 1;
// Raised (sent) with the show flag first, before the panel shows or hides.
inline constexpr int32_t kGroupExplorerShownEvent = 1036;
// The events the panel follows.
inline constexpr int32_t kForgetCloudListEvent = 1001;
inline constexpr int32_t kItemExplorerShownEvent = 1037;
inline constexpr int32_t kDownloadCardsEvent = 1010;
inline constexpr int32_t kUploadCardEvent = 1012;
inline constexpr int32_t kOpenDriveCategoryEvent = 1013;
inline constexpr int32_t kDeleteCardEvent = 1014;
inline constexpr int32_t kCardDeletedEvent = 1015;
inline constexpr int32_t kRenameCardEvent = 1016;
inline constexpr int32_t kCardRenamedEvent = 1017;
inline constexpr int32_t kEditExercisesEvent = 1019;
// The packing dialog's state code while it packs from the panel: showing the panel then clears its flag.
inline constexpr int kPackingFromPanel = 1030;
// A paged cloud list of this many cards may have a next page.
inline constexpr int kCloudPageSize = 30;

// A file a search found among the teacher's own, by the catalogue category it is in.
struct SLocalSearchResult {
  std::wstring path;
  std::wstring name;
  std::wstring chapter;
  int type = 0;  // its file-type code
};
using LocalSearchResults = std::map<std::wstring, std::vector<SLocalSearchResult>>;
// Raised by the search side when its local results are in.
inline constexpr int32_t kLocalSearchResultsEvent = 1027;

// The pages of their own that some cloud rows list on instead of the result list, and their layers.
enum class ERowPage { kExperiments, kCloudTemplates, kSchoolTemplates, kNewWords };
enum class ERowPageLayer { kCards, kNetless, kResless };

class CGroupExplorerUI : public CResourceExplorerUI, public IAccountPanelHost {
 public:
  static CGroupExplorerUI* GetInstance();
  CGroupExplorerUI();
  ~CGroupExplorerUI() override;

  void ShowWindow(bool show, bool takeFocus) override;
  virtual void SetNetlessVisible(bool netless);
  void FillCards(int category, CByteStream* list, void* extra, int noAutoClick) override;
  int ShowCloudList(int category, const DuiLib::CDelegate* loadMore, CByteStream* list, bool append, bool force);
  void ShowSeeMoreBar(int category, bool hasMore);
  void ShowReslessState(bool show);
  void HideItemExplorerForCategory();
  // Files the shell hands over for upload; nothing when the upload panel was never built.
  void AddUploadFiles(const std::vector<std::wstring>& files, const std::vector<std::wstring>& folders);
  // The local categories (51 to 61): the list stream holds the entry count, the
  // catalogue key and the title; the extra one, when given, the two chapter keys.
  void ShowLocalCategory(int category, CByteStream* list, CByteStream* extra, bool noAutoClick);
  // The catalogue the list bar keeps; the local categories show nothing without it.
  void SetLocalCatalogue(CLocalCatalogue* catalogue) { m_pCatalogue = catalogue; }
  CLocalCatalogue* LocalCatalogue() const { return m_pCatalogue; }
  void OpenImportDialog();
  // False when nothing is imported: no file fits the category, or an import runs already.
  bool StartImport(const std::vector<std::wstring>& paths);
  bool IsImporting() const;
  // An import still running stops after its current file and shows nothing when it ends.
  void StopImport();
  // The service statement in place of the register pane.
  void ShowStatement();
  // The saved accounts under the login pane's name field; nothing when none is saved.
  void ShowSavedAccountsDropDown();
  void HideSavedAccountsDropDown();
  bool SavedAccountsShown() const { return m_savedAccountsShown; }
  CLoginAccountsHistoryDlg& SavedAccountsDropDown() { return m_savedAccounts; }
  // The search side hands over each search's local results and its words.
  void SetLocalSearchResults(LocalSearchResults results, const std::wstring& keyword);
  void ShowLocalSearchResults();
  void UpdateSearchResultHeader();
  // Whether the last search found files of the teacher's own, shown above the cloud's results.
  bool ShowsLocalSearchResults() const { return m_localResultsPresent; }
  // The hot words offered when a search finds nothing at all: two rows of four; none while her own files show.
  void ShowSearchFailCommands(const std::vector<std::wstring>& words);
  void HideSearchFailCommands();
  // The width of the side panel's column that hosts the panel.
  void SetPanelWidth(int width);
  // The subject tools' page (null when the skin lacks it), and showing it at the tools' width without the slide.
  DuiLib::CContainerUI* SubjectToolPage();
  void ShowSubjectToolPage();

  // A row's own page: with no list it shows the cards it holds; with one it lists the entries (after the
  // shown ones when appending) and, when more pages may follow, ends with the grow button bound to `grow`.
  // An empty page shows its no-resources layer.
  void ShowRowPage(ERowPage page, CByteStream* list, const DuiLib::CDelegate* grow, bool morePages, bool append);
  // The page after a list that failed or could not be read: its no-network layer with the retry.
  void ShowRowPageNetless(ERowPage page);
  void ShowExperimentPage(CByteStream* list, const DuiLib::CDelegate* grow, bool morePages, bool append);
  void ShowCloudTemplatePage(CByteStream* list, const DuiLib::CDelegate* grow, bool morePages, bool append);
  // Fills the template page without showing it: the answer came after the teacher had moved on.
  void AddCloudTemplateCards(CByteStream* list, const DuiLib::CDelegate* grow, bool morePages, bool append);
  // The school library's templates.
  void ShowTemplatePage(CByteStream* list, const DuiLib::CDelegate* grow, bool morePages, bool append);
  // New words come in one page.
  void ShowNewWordPage(CByteStream* list);
  DuiLib::CContainerUI* RowPageCards(ERowPage page);
  DuiLib::CControlUI* RowPageLayer(ERowPage page, ERowPageLayer layer);
  // The page's index in the sliding pages, -1 when the skin lacks it.
  int RowPageIndex(ERowPage page);

  // The full-page layouts (the account panes, search, upload, asset pages):
  // the pane of the layout, or null when its skin or class is missing.
  DuiLib::CControlUI* ShowLayout(EExplorerLayout layout);
  // `keepView` leaves the page, width and title as they are.
  void ShowLoginLayout(int keepView);
  // Starts the login pane's password login with what its fields hold (the first saved account's, as the pane
  // filled them); without the pane nothing starts.
  void LoginWithThePanesFields();
  // A phone's login hand-over, given to the login pane; the view does not change.
  void PassPhoneLogin(CByteStream& handover);
  static void AccountTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);

  // The account panes' host.
  HWND GetHostWindow() const override { return m_hWnd; }
  TIMERPROC GetTimerProcedure() const override { return &AccountTimerProc; }
  void HideExplorers() override;
  void RefreshListBar() override;
  int CurrentPage() const override;
  bool IsPanelVisible() const override;
  void HidePanel() override { ShowWindow(false, true); }

  int CurrentCategory() const { return m_currentCategory; }
  // The cards' context menu, null until a card first asked for it.
  CMenuUI* CardMenuWindow() const { return m_pMenu.get(); }
  // The next FillCards builds its category afresh, even the one shown now.
  void ResetCategory() { m_currentCategory = -1; }
  // Fired with the notification when the panel's close or the search window's close is clicked.
  DuiLib::CEventSource closeListeners;
  int CloudListKind() const { return m_cloudListKind; }
  void SetItemType(int type) { m_itemType = type; }
  // The list bar stores itself here when its window is made; null takes it out.
  void SetListBar(IListBarAccess* listBar) { m_pListBar = listBar; }
  IListBarAccess* ListBar() const { return m_pListBar; }
  // After an account change: the bar repaints, its search buttons clear and its current row is marked again.
  void ResetListBar();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CGroupExplorerUI"; }
  void InitWindow() override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void SwitchTo(const SExplorerLayout& layout);
  void SwitchToRowPage(ERowPage page);
  void AddRowPageCards(ERowPage page, CByteStream* list, const DuiLib::CDelegate* grow, bool morePages, bool append);
  void ShowRowPageLayer(ERowPage page, ERowPageLayer layer);
  DuiLib::CControlUI* PaneOf(const SExplorerLayout& layout);
  void PreparePane(EExplorerLayout layout, DuiLib::CControlUI* pane, bool fresh);
  bool OnEnter(DuiLib::CControlUI* focused);
  bool OnTab(DuiLib::CControlUI* focused);
  void FinishLogin();
  void LayOutFrameNow();
  struct SNotifyRow;
  static const std::vector<SNotifyRow>& NotifyRows();
  void OnRefreshClick(DuiLib::TNotifyUI& msg);
  void OnSearchRefreshClick(DuiLib::TNotifyUI& msg);
  void OnAccountFieldChanged(DuiLib::TNotifyUI& msg);
  void ForwardTabSwitch(DuiLib::TNotifyUI& msg);
  void OnCloseClick(DuiLib::TNotifyUI& msg);
  void OnImportClick(DuiLib::TNotifyUI& msg);
  void OnStatementClick(DuiLib::TNotifyUI& msg);
  void OnFolderSearchBack(DuiLib::TNotifyUI& msg);
  void OnDropDownClick(DuiLib::TNotifyUI& msg);
  void OnDropUpClick(DuiLib::TNotifyUI& msg);
  bool OnSavedAccountsClosed(void* param);
  bool OnSavedAccountChosen(void* param);
  bool OnSavedAccountsEmptied(void* param);
  void OnCancelImportClick(DuiLib::TNotifyUI& msg);
  void OnSearchWindowClose(DuiLib::TNotifyUI& msg);
  void OnClearButtonClick(DuiLib::TNotifyUI& msg);
  void OnLoginClick(DuiLib::TNotifyUI& msg);
  void OnRefreshCheckCode(DuiLib::TNotifyUI& msg);
  void OnBackToLogin(DuiLib::TNotifyUI& msg);
  void OnRegisterClick(DuiLib::TNotifyUI& msg);
  void OnChangePasswordClick(DuiLib::TNotifyUI& msg);
  void OnSendPhoneCode(DuiLib::TNotifyUI& msg);
  void OnGoRegister(DuiLib::TNotifyUI& msg);
  void OnRecoveryStep(DuiLib::TNotifyUI& msg);
  void OnForgetPassword(DuiLib::TNotifyUI& msg);
  void OnSeeMore(DuiLib::TNotifyUI& msg);
  void OnSeeMoreVR(DuiLib::TNotifyUI& msg);
  void OnSortAscending(DuiLib::TNotifyUI& msg);
  void OnSortDescending(DuiLib::TNotifyUI& msg);
  void OnHouseType(DuiLib::TNotifyUI& msg);
  void OnHomeFurnishing(DuiLib::TNotifyUI& msg);
  void SortCards(bool ascending);
  void RestoreSavedSelection(CLoginWindowUI& login);
  static const std::vector<std::pair<int32_t, bool (CGroupExplorerUI::*)(SEventRecord*)>>& CardEvents();
  CResourceItemUI* CloudCardAt(const SEventRecord& record);
  CResourceItemUI* CardAt(const SEventRecord& record);
  bool OnDownloadCards(SEventRecord* record);
  bool OnUploadCard(SEventRecord* record);
  bool OnOpenDriveCategory(SEventRecord* record);
  bool OnEditExercises(SEventRecord* record);
  bool OnDeleteCard(SEventRecord* record);
  bool OnCardDeleted(SEventRecord* record);
  bool OnRenameCard(SEventRecord* record);
  bool OnCardRenamed(SEventRecord* record);
  bool OnForgetCloudList(SEventRecord* record);
  bool OnItemExplorerShown(SEventRecord* record);
  DuiLib::CControlUI* Build(const wchar_t* skinFile);
  DuiLib::CControlUI* CreateCloudCard();
  DuiLib::CControlUI* CreateLocalCard();
  void FillCloudCategory(int workingKind, bool templates, bool cloudDrive, CByteStream* list, bool noAutoClick);
  // A new-style card of the kind whose handler reads its record next; none when the factory refuses the kind.
  void AddFactoryCard(int factoryKind, const SListEntryHead& head, CByteStream& list, int sidePadding);
  void AddOldStyleCard(CByteStream& list);
  void SelectFirstCard(bool click);
  void SetAcceptFiles(bool accept);
  int ShowLocalEntries(int category, std::vector<SLocalResourceEntry> entries, bool noAutoClick);
  bool OnCreatePagerCard(void* request);
  DuiLib::CControlUI* AddImportView();
  bool SetupImportLayouts();
  void ForgetImportView();
  void OnImportStep();
  void OnImportDone();
  void OnDropFiles(HDROP drop);
  bool OnLocalSearchResults(SEventRecord* record);
  void CreateQuestionWindow();
  bool OnQuestionContentSize(void* content);
  void OnRightButtonUp(LPARAM lParam);
  CMenuUI* CardMenu();
  void OpenCardMenu(const std::vector<const wchar_t*>& entries, const DuiLib::TNotifyUI& msg, int index, bool cloud);
  void ShowCloudCardMenu(DuiLib::TNotifyUI& msg);
  void ShowLocalCardMenu(DuiLib::TNotifyUI& msg);
  CBaseItemUI* LocalCardAt(int index) const;
  void DeleteLocalCard(int index);
  bool DeleteLocalFile(const std::wstring& path);
  void ShowLocalCategoryAgain(int count);
  void RenameLocalCard(int index);
  bool RenameLocalFile(const std::wstring& newName, const std::wstring& path);
  bool OnSavedLocally(SEventRecord* record);
  void PlaceLocalResults(DuiLib::CContainerUI& section, DuiLib::CContainerUI* content,
                         const std::vector<SLocalSearchResult>& entries);
  bool OnShowAllLocalResults(void* param);
  void AddHotWord(DuiLib::CContainerUI& row, const std::wstring& word, int position);
  void SlideIn(DuiLib::CContainerUI& commands, DuiLib::CContainerUI& row, int rowIndex);
  bool OnHotWordClick(void* param);
  DuiLib::CControlUI* SearchFailWindowOnShow();
  void OnSearchHistoryRowEnter(DuiLib::TNotifyUI& msg);
  void OnSearchHistoryRowLeave(DuiLib::TNotifyUI& msg);
  void OnSearchHistoryRowClick(DuiLib::TNotifyUI& msg);
  void ShowControl(const wchar_t* name, bool show);

  std::map<std::wstring, std::unique_ptr<DuiLib::CDialogBuilder>> m_builders;
  DuiLib::CContainerUI* m_pResless = nullptr;
  // The search result pages the skins made; the tree owns them.
  CTabLayoutPageUI* m_pCloudTabPage = nullptr;
  CTabLayoutLocalPageUI* m_pLocalTabPage = nullptr;
  int m_currentCategory = -1;
  int m_cloudListKind = -1;
  int m_itemType = 50000;
  IListBarAccess* m_pListBar = nullptr;
  CByteStream* m_pLastCloudList = nullptr;
  bool m_bRebuildCloudList = false;
  bool m_bReload3D = false;
  CLocalCatalogue* m_pCatalogue = nullptr;
  std::unique_ptr<CItemPageUI> m_pPager;
  std::unique_ptr<CMenuUI> m_pMenu;
  CLoginAccountsHistoryDlg m_savedAccounts;
  bool m_savedAccountsShown = false;
  bool m_savedAccountsWired = false;
  HWND m_questionWindow = nullptr;
  std::wstring m_categoryKey;
  std::wstring m_chapterKey1;
  std::wstring m_chapterKey2;
  int m_importCategory = -1;
  int m_importDone = 0;
  int m_importTotal = 0;
  bool m_importSorting = false;
  DuiLib::CControlUI* m_pEmptyLayout = nullptr;
  DuiLib::CControlUI* m_pImportLayout = nullptr;
  DuiLib::CControlUI* m_pTipLabel = nullptr;
  DuiLib::CControlUI* m_pProgressLabel = nullptr;
  DuiLib::CProgressUI* m_pImportProgress = nullptr;
  LocalSearchResults m_localResults;
  std::wstring m_searchKeyword;
  int m_localResultCount = 0;
  bool m_localResultsPresent = false;
  int m_hotWordRowWidth = 0;
  int m_widestHotWordRow = 0;
  bool m_searchHistoryRowHovered = false;
};
