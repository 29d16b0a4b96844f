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
#include <string>
#include <vector>

#include "resource/preview/control/card_preview.h"
#include "resource/preview/control/thumbnail_strip.h"

class CCloud3DResourceModel;

class CCloud3DResourcePreview : public CCardPreview {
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
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;

  int ResourceType() const { return m_type; }
  const std::wstring& LocalFile() const { return m_localFile; }
  const CThumbnailStrip& Strip() const { return m_strip; }

 private:
  CCloud3DResourcePreview();

  void FindControls() override;
  void ForgetContent() override;
  void SelectCurrent() override { SelectItem(m_current, true); }
  // Only while it shows: the strip's cells share the panel cards' handlers.
  bool HearsReports() const override { return HasContent() && m_shown; }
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

  CThumbnailStrip m_strip;
  int64_t m_shownSize = -1;
  int m_type = 0;
  IItemHandler* m_handler = nullptr;
  bool m_launchAfterDownload = false;
  bool m_shown = false;
  std::wstring m_localFile;
  uint32_t m_pictureTask = 0;

  DuiLib::CControlUI* m_loadingGif = nullptr;
  DuiLib::CLabelUI* m_size = nullptr;
  DuiLib::CControlUI* m_previous = nullptr;
  DuiLib::CControlUI* m_next = nullptr;
};
