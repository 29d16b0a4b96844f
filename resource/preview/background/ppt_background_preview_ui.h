// The slide-background preview: the backgrounds of the side panel one at a
// time over the main frame (the super edit-state window, content tag 2) with
// their title and size, fetched through their handler, and applied to the
// current slide or to every slide through the presentation layer's commands.
// A current-slide apply puts a placeholder picture on the slide first and
// takes it away once it is in, then sets that slide's background.
//
// One instance for the process, made under a lock; it closes when the
// current chapter changes (event 1001). The handler it follows reports the
// fetch to it only while its content lives. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_delegate.h"
#include "core/stream/byte_stream.h"
#include "resource/card/item_handler.h"
#include "resource/preview/control/preview_pane.h"
#include "resource/preview/full/image_full_preview_listener.h"

namespace DuiLib {
class CContainerUI;
class CLabelUI;
}  // namespace DuiLib
class CPreviewHolder;
class CSuperEditStateWindow;

class CPPTBackgroundPreviewUI : public CPreviewPane, public IDownloadListener, public IImageFullPreviewListener {
 public:
  static constexpr int kContentTag = 2;
  static constexpr int kFetchButton = 13;
  static constexpr int32_t kChapterChangedEvent = 1001;

  struct SBackgroundEntry {
    std::wstring title;
    int32_t size = 0;
    IItemHandler* handler = nullptr;
    CStyleItemUI* card = nullptr;
  };

  static CPPTBackgroundPreviewUI* GetInstance();
  ~CPPTBackgroundPreviewUI() override;

  void ClearItems();
  // {title, size, handler, card}: what the record lacks reads empty or 0.
  void AddItem(CByteStream& record);
  std::wstring GetResourceId() const { return m_resourceId; }
  void SetCurrentItem(size_t index);
  void ShowImage(const std::wstring& path);
  void SetButtonsEnabled(bool enabled);
  void InsertCurrent();
  void InsertAll();
  void OnPrevious();
  void OnNext();
  // The background on show over the whole monitor; stepping there keeps this window as it is.
  void OpenFullPreview() override;

  void Notify(DuiLib::TNotifyUI& msg) override;

  // IDownloadListener: the fetch of the current background.
  void OnStart() override {}
  void OnResult(const CDownloadResult&) override {}
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult&) override { EndLoading(); }

  // IImageFullPreviewListener
  void OnFullPreviewPrevious() override { OnPrevious(); }
  void OnFullPreviewNext() override { OnNext(); }
  void OnFullPreviewClosed() override { m_fullScreen = false; }

  const std::vector<SBackgroundEntry>& Entries() const { return m_entries; }
  size_t CurrentIndex() const { return m_current; }
  const std::wstring& PicturePath() const { return m_picturePath; }
  IItemHandler* CurrentHandler() const { return m_handler; }

 private:
  CPPTBackgroundPreviewUI();

  void Create();
  void FindControls() override;
  void BindHostSources() override;
  void ForgetContent() override;
  // The buttons disabled and the window hidden.
  void Close() override;
  void Step(int direction) override;
  void Insert() override { InsertCurrent(); }
  void EndLoading();
  void FitPicture();
  void LeaveHandler();
  bool OnImageAreaSize(void*);
  bool OnCardDestroyed(void* card);
  bool OnChapterChanged(SEventRecord*);
  bool OnPlaceholderInserted(CByteStream& result);

  CSuperEditStateWindow& m_host;
  std::unique_ptr<CPreviewHolder> m_holder;
  std::vector<SBackgroundEntry> m_entries;
  size_t m_current = 0;
  std::wstring m_resourceId;
  IItemHandler* m_handler = nullptr;
  std::wstring m_picturePath;
  SIZE m_pictureSize{};  // read once per picture, not at every size event
  bool m_fullScreen = false;

  DuiLib::CControlUI* m_loading = nullptr;
  DuiLib::CContainerUI* m_imageArea = nullptr;
  DuiLib::CControlUI* m_image = nullptr;
  DuiLib::CLabelUI* m_name = nullptr;
  DuiLib::CLabelUI* m_size = nullptr;
  DuiLib::CControlUI* m_insert = nullptr;
  DuiLib::CControlUI* m_insertAll = nullptr;
  DuiLib::CControlUI* m_restore = nullptr;
};
