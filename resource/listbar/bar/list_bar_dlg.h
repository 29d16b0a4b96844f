// CListBarDlg: the narrow window of the side panel's main-control column that
// lists the four sources (cloud, school, local, the teacher's drive), each a
// header with its panels and category rows below it. It makes every list-bar
// control of its skin by class name and binds the bar's click handlers; a
// header's click expands its source and collapses the others; the first
// chapter announced arranges the sources (the cloud one open) and may open
// the first cloud category. It keeps the local catalogue the local rows count
// and the group explorer lists from. One per process, made on first use by
// the dock pane's main-control dialog; UI thread only. Its controls live as
// long as its window: when the window goes they go with it, and the bar
// itself, kept for the process, answers everything after as a bar without
// controls until a window is made again.
#pragma once

#include <memory>
#include <string>

#include "cloud/question/local_question_peers.h"
#include "core/events/event_delegate.h"
#include "platform/dui/window_impl_base.h"
#include "resource/explorer/list_bar_access.h"
#include "resource/listbar/local_catalogue.h"

namespace DuiLib {
class CListUI;
}
class CListBarCloudExpandButton;
class CListBarExpandButton;
class CListBarKobbinExpandButton;
class CListBarLocalExpandButton;
class CListBarSchoolExpandButton;
class CListBarSourceButton;
class CListBarSearchButton;
class CListBarUploadButton;
class CListBarLoginLayout;
class CListBarSchoolLoginLayout;
class CListBarSchoolChoseLayout;
class CListBarSelectChapterLayout;
class CListItemComponent;
class CMenuUI;

inline constexpr int kSelectChapterCommand = 220;

class CListBarDlg : public DuiLib::WindowImplBase, public IKobbinListBar, public IListBarAccess {
 public:
  static CListBarDlg* GetInstance(HWND parent);
  ~CListBarDlg() override;

  void OpenKobbinCategory(int kind) override;
  void ResetSearchButtons() override;
  void Refresh() override;
  void MarkCurrentItem(bool marked) override;
  void CollapseExpanded();
  // Set by the window that opens a course from a link, so the first chapter leaves the drive open.
  bool keepCloudDrive = false;

  int CurrentKind() const override { return m_currentKind; }
  CLocalCatalogue& Catalogue() { return m_catalogue; }
  bool IsVRInstalled() const { return m_vrInstalled; }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }

 protected:
  explicit CListBarDlg(HWND parent);
  const wchar_t* GetWindowClassName() const override { return L"ListBarDlg"; }
  UINT GetClassStyle() const override;
  void InitWindow() override;
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\RightBar.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  void OnFinalMessage(HWND window) override;

 private:
  struct SControlClass;
  static const SControlClass* FindControlClass(std::wstring_view className);

  // Click handlers, each a listener of the controls CreateControl binds them to.
  bool OnSourceExpandClick(void* msg);
  bool OnSearchButtonClick(void* msg);
  bool OnUploadClick(void* msg);
  bool OnLoginClick(void* msg);
  bool OnRegisterClick(void* msg);
  bool OnSchoolChoseClick(void* msg);
  bool OnSelectChapterClick(void* msg);
  bool OnLocalImportClick(void* msg);
  bool OnCloudSearchClick(void* msg);
  bool OnLocalSearchClick(void* msg);
  bool OnKobbinSearchClick(void* msg);
  bool OnCloudItemClick(void* msg);
  bool OnLocalItemClick(void* msg);
  bool OnLocalItemRClick(void* msg);
  bool OnKobbinItemClick(void* msg);
  bool OnKobbinItemRClick(void* msg);
  bool OnSchoolItemClick(void* msg);
  bool OnSchoolUploadClick(void* msg);
  // Event handlers.
  bool OnChapterChanged(SEventRecord* record);
  bool OnLoginStateChanged(SEventRecord* record);
  bool OnLogout(SEventRecord* record);
  bool OnLocalFileAdded(SEventRecord* record);
  bool OnImportLocalFiles(SEventRecord* record);
  bool OnShowKobbinUpload(SEventRecord* record);
  // Made on the first right click that needs it, owned by the main window, and kept.
  CMenuUI* ContextMenu();
  bool OnLocalFileChanged(SEventRecord* record);
  // The selected local row lists that category again, showing a file that came or changed.
  void ReopenSelectedLocal(const wchar_t* key);

  void BeginItemClick(void* msg);
  // A panel's or a header's click selects no category: the current kind becomes its code.
  void BeginPanelClick(int code);
  void EndPanelClick();
  // A category row's click: the action list of its section loses its selection.
  bool ItemClickBeside(void* msg, DuiLib::CListUI* actions);
  void PressedSourceOnly(CListBarSourceButton* kept);
  void ReleaseUploadButton();
  void HideEditStateWindows();
  void HideExplorers();
  void SearchIn(DuiLib::CListUI* list);
  void ClickFirstRow(DuiLib::CListUI* list);
  void ShowLocalCounts();
  static bool IsExpanded(CListBarExpandButton* button);
  static void ClearSelection(DuiLib::CListUI* list);
  CListItemComponent* SenderComponent(void* msg) const;
  // Deletes the controls of the window that went and forgets every pointer into them.
  void ReleaseControls();

  HWND m_parent;
  DuiLib::CListUI* m_cloudList = nullptr;
  DuiLib::CListUI* m_schoolList = nullptr;
  DuiLib::CListUI* m_localList = nullptr;
  DuiLib::CListUI* m_kobbinList = nullptr;
  DuiLib::CListUI* m_schoolUploadList = nullptr;
  DuiLib::CListUI* m_localImportList = nullptr;
  DuiLib::CListUI* m_kobbinUploadList = nullptr;
  CListBarSelectChapterLayout* m_chapterLayout = nullptr;
  CListBarLoginLayout* m_kobbinLogin = nullptr;
  CListBarSchoolLoginLayout* m_schoolLogin = nullptr;
  CListBarSchoolChoseLayout* m_schoolChose = nullptr;
  CListBarCloudExpandButton* m_cloud = nullptr;
  CListBarSchoolExpandButton* m_school = nullptr;
  CListBarLocalExpandButton* m_local = nullptr;
  CListBarKobbinExpandButton* m_kobbin = nullptr;
  CListBarSearchButton* m_search = nullptr;
  CListBarUploadButton* m_upload = nullptr;
  std::wstring m_chapterGuid;
  std::wstring m_chapterTitle;
  CLocalCatalogue m_catalogue;
  DuiLib::CControlUI* m_currentItem = nullptr;
  int m_currentKind = 0;
  bool m_chapterSeen = false;
  bool m_vrInstalled = false;
  std::unique_ptr<CMenuUI> m_menu;
};
