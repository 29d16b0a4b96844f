// The modal preview dialog over the frame: one large picture of the current
// page of a resource, a strip of the resource's pages below it, the name and
// the file size, and buttons that page, open the picture full screen, and
// insert the page, the whole courseware or the picture. Five kinds:
//   1 the pages of a cloud courseware, 2 a group of cloud pictures,
//   3 the slides of a local presentation, 4 a group of local pictures,
//   5 the preview pictures of a VR resource, with its description and the
//     resource's own download, pause and insert (preview_dlg_vr.cpp).
// The opener sets the kind and the last shown size, calls one filling
// operation with its record, and runs the dialog modally.
//
// The strip's cards fetch or show their own picture and hand it to the
// dialog when the teacher clicks one (or the dialog sends the click); the
// big picture is fitted into 610 x 488. Courseware inserts go to the
// controller manager (1105) and come back as completions that are bound to
// the dialog's life: one that arrives after the dialog went is dropped, and
// never reaches the next dialog. A transfer the dialog waits for shows on its
// progress bar. Cancelling an insert asks the controller to
// undo one step (command 22) per inserted slide.
//
// At most one dialog is current (from InitWindow until it is destroyed); the
// full-screen window reaches its owner dialog only while it lives. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/preview_dialog.h"
#include "core/events/http_delegate.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/window_impl_base.h"
#include "resource/card/item_handler.h"
#include "resource/card/listener.h"
#include "resource/preview/control/life_bound_completion.h"

namespace DuiLib {
class CContainerUI;
class CLabelUI;
class CProgressUI;
}  // namespace DuiLib
class CByteStream;
class CGifAnimUI;
class CPreviewHolder;
class CPreviewItemUI;

class CPreviewDlgUI : public DuiLib::WindowImplBase, public IDownloadListener {
 public:
  enum EKind : int32_t { kCloudPages = 1, kCloudPictures = 2, kLocalPages = 3, kLocalPictures = 4, kVRResource = 5 };
  static constexpr int kStripStep = 126;
  static constexpr int kTitleWidthLimit = 590;
  static constexpr UINT kScrollWaitTimer = 0x5D01;
  static constexpr UINT kScrollWaitMs = 50;

  CPreviewDlgUI();
  ~CPreviewDlgUI() override;
  CPreviewDlgUI(const CPreviewDlgUI&) = delete;
  CPreviewDlgUI& operator=(const CPreviewDlgUI&) = delete;

  // The dialog between its InitWindow and its destruction; null otherwise.
  static CPreviewDlgUI* Current();

  // Left + 3, top, width - 6, height - 3 of the rectangle.
  static void PlaceWindowOverFrame(const RECT& frame, HWND window);
  void SetKind(int32_t kind) { m_kind = kind; }
  void SetLastShownFileSize(uint32_t size) { m_lastShownSize = size; }

  // Kind 1: {index, size, count, count x page picture address, title, identifier, courseware address}.
  void ShowCourseSubItem(CByteStream& record);
  // Kinds 2 and 4: {source list (8 bytes), index of the clicked card in it}.
  void ShowPhotoGroup(CByteStream& record);
  // Kind 3: {index, presentation path, count, count x (slide name, slide picture)}.
  void ShowLocalCourseSubItem(CByteStream& record);
  // Kind 5: {index, the handler (8 bytes), description, size, cached flag, count,
  // count x (title, identifier, address, access level, picture address)}.
  void ShowVRResource(CByteStream& record);
  void SetTitle(const std::wstring& title);
  void SetInsertButtonsVisible(bool visible);

  // A strip card's picture for the current page (empty when it could not be had).
  void OnPageImageReady(const std::wstring& path);
  void SetPageImage(const std::wstring& path);
  void ShowBigImage();
  void ShowFileSize(uint32_t size);
  std::wstring MakeScreenSizedCopy(const std::wstring& path) const;
  std::wstring MakeJpegCopy(const std::wstring& path) const;

  // The page steps the buttons, the full-screen window and its keys share.
  void PreviousPage();
  void NextPage();
  // What the tests and the full-screen window read.
  int32_t Kind() const { return m_kind; }
  int32_t CurrentIndex() const { return m_current; }
  int32_t InsertedSlides() const { return m_insertedSlides; }
  int StripCount() const;
  const std::wstring& ShownImage() const { return m_shownImage; }
  const std::wstring& CurrentImagePath() const { return m_currentImagePath; }
  int FirstPage() const { return m_firstPage; }
  int LastPage() const { return m_lastPage; }
  bool DescriptionExpanded() const { return m_descriptionExpanded; }

  // IDownloadListener: the VR resource's transfer, through the holder the dialog is among the handler's cards.
  void OnStart() override {}
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"PreviewDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Preview\\Preview.xml"; }
  void InitWindow() override;
  void OnFinalMessage(HWND window) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;

 private:
  // What the strip's cards tell: the card's place and its picture.
  class CStripOwner : public IPreviewDialog {
   public:
    explicit CStripOwner(CPreviewDlgUI& dialog) : m_dialog(dialog) {}
    void Run(const SPreviewRequest&) override {}
    void SetCurrentIndex(int32_t index) override { m_dialog.m_current = index; }
    void SetDescription(const std::wstring& picturePath) override { m_dialog.OnPageImageReady(picturePath); }

   private:
    CPreviewDlgUI& m_dialog;
  };
  // A strip card's page: its number in the resource, its picture or address, its name.
  struct SPage {
    int32_t number = 0;
    std::wstring picture;
    std::wstring name;
  };

  void FindControls();
  bool HasRequiredControls() const;
  void StartLoading();
  void StopLoading();
  void ShowPagesControls(int insertText);
  void ShowPictureControls();
  CPreviewItemUI* AddStripCard(bool local, const std::wstring& path, const std::wstring& courseware);
  CPreviewItemUI* StripCard(int index) const;
  void SelectCurrentCard(bool sendClick, bool async);
  void StartScrollWait();
  void OnScrollWait();
  void MovePage(int step);
  void ScrollStrip(int step);
  void OpenFullScreen();

  // Actions (preview_dlg_actions.cpp).
  void OnInsertPage();
  void OnInsertAll();
  void OnCancelInsert();
  void InsertPicture();
  void InsertCloudPages();
  bool OnCoursewareFetched(void* result);
  void InsertLocalPages(const std::wstring& path);
  bool OnLocalPagesInserted(CByteStream& completion);
  friend class CLifeBoundCompletion<CPreviewDlgUI>;
  void SetInsertButtonsEnabled(bool enabled);
  bool OnCoursewareProgress(void* result);
  void ShowProgress(float fraction);

  // The VR resource (preview_dlg_vr.cpp).
  void HoldVRHandler(IItemHandler* handler);
  void LeaveVRHandler();
  IItemHandler* LiveVRHandler() const;
  void ShowDescription(const std::wstring& description);
  void ToggleDescription();
  void ShowVRButtons(bool insert, bool download, bool pause);
  void PressVRButton(WPARAM code);
  void OnInsertVR();
  void OnDownloadVR();
  void OnPauseVR();

  CStripOwner m_stripOwner{*this};
  DuiLib::CDialogBuilder m_stripBuilder;
  std::shared_ptr<CPreviewDlgUI*> m_life;
  int32_t m_kind = 0;
  int32_t m_current = 0;
  int m_firstPage = 1;
  int m_lastPage = -1;
  uint32_t m_lastShownSize = 1;
  int32_t m_insertedSlides = 0;
  int m_screenWidth = 0;
  int m_screenHeight = 0;
  bool m_scrollWaiting = false;
  std::vector<SPage> m_pages;
  std::wstring m_localPath;
  std::wstring m_localFileName;
  std::wstring m_courseTitle;
  std::wstring m_courseIdentifier;
  std::wstring m_courseAddress;
  uint32_t m_coursewareTask = 0;
  CHttpDelegate<CPreviewDlgUI> m_coursewareFetched{this, &CPreviewDlgUI::OnCoursewareFetched};
  CHttpDelegate<CPreviewDlgUI> m_coursewareProgress{this, &CPreviewDlgUI::OnCoursewareProgress};
  IItemHandler* m_vrHandler = nullptr;
  SListenerRef m_vrHandlerLife;
  std::unique_ptr<CPreviewHolder> m_vrHolder;
  bool m_descriptionExpanded = false;
  std::wstring m_pageImagePath;
  std::wstring m_currentImagePath;
  std::wstring m_shownImage;

  DuiLib::CLabelUI* m_name = nullptr;
  DuiLib::CLabelUI* m_fileSize = nullptr;
  DuiLib::CLabelUI* m_downloadCount = nullptr;
  DuiLib::CControlUI* m_bigLayout = nullptr;
  DuiLib::CControlUI* m_bigLayout2 = nullptr;
  DuiLib::CContainerUI* m_strip = nullptr;
  DuiLib::CControlUI* m_big = nullptr;
  DuiLib::CControlUI* m_bigError = nullptr;
  DuiLib::CControlUI* m_play = nullptr;
  DuiLib::CControlUI* m_insertAll = nullptr;
  DuiLib::CControlUI* m_pageLeft = nullptr;
  DuiLib::CControlUI* m_pageRight = nullptr;
  DuiLib::CControlUI* m_fullScreen = nullptr;
  DuiLib::CControlUI* m_insertPage = nullptr;
  DuiLib::CControlUI* m_cancelInsert = nullptr;
  CGifAnimUI* m_loading = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  DuiLib::CControlUI* m_placeHolder = nullptr;
  DuiLib::CControlUI* m_rightLayout = nullptr;
  DuiLib::CControlUI* m_buttonPadding = nullptr;
  DuiLib::CControlUI* m_descriptionBox = nullptr;
  DuiLib::CControlUI* m_descriptionLayer = nullptr;
  DuiLib::CLabelUI* m_description = nullptr;
  DuiLib::CControlUI* m_expandedLayer = nullptr;
  DuiLib::CLabelUI* m_expandedDescription = nullptr;
  DuiLib::CControlUI* m_expandButton = nullptr;
  DuiLib::CControlUI* m_insertVR = nullptr;
  DuiLib::CControlUI* m_downloadVR = nullptr;
  DuiLib::CControlUI* m_pauseVR = nullptr;
};
