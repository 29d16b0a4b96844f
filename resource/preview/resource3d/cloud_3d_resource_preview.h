// The 3D and lab preview: the 3D resources and virtual labs of a side-panel
// list over the main frame (the super edit-state window, content tag 10):
// the current resource's preview picture fitted into the box with its name
// and size, previous and next, a strip of the list's own cards seven a
// group, insert of the resource on show through its card's handler, and a
// full preview that downloads the resource and starts what plays it.
//
// One instance for the process. It follows the current handler's download as
// one of its holders while its content lives and cancels it when it closes;
// the strip's cells share the panel cards' handlers. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/card/item_handler.h"
#include "resource/preview/control/preview_card_list.h"
#include "resource/preview/control/preview_pane.h"
#include "resource/preview/control/preview_picture_box.h"
#include "resource/preview/control/thumbnail_strip.h"

namespace DuiLib {
class CControlUI;
class CLabelUI;
}  // namespace DuiLib
class CCloud3DResourceModel;
class CPreviewHolder;
class CSuperEditStateWindow;

class CCloud3DResourcePreview : public CPreviewPane, public IDownloadListener {
 public:
  static constexpr int kContentTag = 10;
  static constexpr int kStripGroup = 7;
  static constexpr UINT_PTR kScrollWaitTimer = 0x5D10;
  static constexpr UINT kScrollWaitMs = 50;

  static CCloud3DResourcePreview* GetInstance();

  // The opener: the list's 3D cards in panel order and the one asked for.
  void Open(const std::vector<DuiLib::CControlUI*>& cards, int current);
  void Create();
  void SelectItem(int index, bool async);
  void Insert() override;
  // Downloads the resource and starts what plays it.
  void OpenFullPreview() override;
  void Close() override;

  void Notify(DuiLib::TNotifyUI& msg) override;

  // IDownloadListener: the resource's download through the current handler.
  void OnStart() override {}
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;

  int CurrentIndex() const { return m_current; }
  int ResourceType() const { return m_type; }
  const std::wstring& PicturePath() const { return m_picturePath; }
  const std::wstring& LocalFile() const { return m_localFile; }
  const CThumbnailStrip& Strip() const { return m_strip; }
  RECT PictureRect() const { return m_pictureBox.PictureRect(); }

 private:
  CCloud3DResourcePreview();

  void FindControls() override;
  void BindHostSources() override;
  void ForgetContent() override;
  void ScrollStrip(int direction) override { m_strip.Scroll(direction); }
  void UpdateNavigation();
  void FillStrip();
  void ScrollToCurrent();
  static void OnScrollWait(HWND window, UINT, UINT_PTR id, DWORD);
  void OnSelectItem(DuiLib::TNotifyUI& msg);
  uint32_t StartPicture(const CCloud3DResourceModel& model);
  void CancelPicture();
  bool OnPictureProgress(void* result);
  bool OnPictureDownloaded(void* result);
  void ShowPreviewPicture(const std::wstring& path);
  void ShowFileSize(int64_t size);
  void ReleaseCurrentHandler();
  void Step(int direction) override;

  CSuperEditStateWindow& m_host;
  std::unique_ptr<CPreviewHolder> m_holder;
  CPreviewCardList m_cards;
  CThumbnailStrip m_strip;
  int m_current = 0;
  int64_t m_shownSize = -1;
  int m_type = 0;
  IItemHandler* m_handler = nullptr;
  bool m_pendingSelection = false;
  bool m_launchAfterDownload = false;
  bool m_shown = false;
  std::wstring m_localFile;
  std::wstring m_picturePath;
  uint32_t m_pictureTask = 0;

  CPreviewPictureBox m_pictureBox;
  DuiLib::CControlUI* m_loadingGif = nullptr;
  DuiLib::CLabelUI* m_size = nullptr;
  DuiLib::CLabelUI* m_title = nullptr;
  DuiLib::CControlUI* m_previous = nullptr;
  DuiLib::CControlUI* m_next = nullptr;
  DuiLib::CControlUI* m_insert = nullptr;
};
