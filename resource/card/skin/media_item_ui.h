// The old-family cards of one cloud medium each: picture, Flash, audio and
// video. They differ only in data (their row of SMediaKind: pictures, the
// resource kind, captions, statistics, the local-list download) and in how a
// downloaded file enters the presentation, so one base carries the buttons,
// the drop, the open, the download into the local list (event 1011) and the
// 240-pixel thumbnail of the picture and video cards.
//
// Every fetch a card starts is detached when the card goes, so no answer
// reaches a gone card. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dui/delegate.h"
#include "resource/card/skin/card_mask.h"
#include "resource/card/skin/cloud_item_ui.h"

struct SMediaKind {
  const wchar_t* picture;
  const wchar_t* icon;
  int32_t kind;
  int secondButtonText;
  int32_t insertStatistic;
  int32_t openStatistic;  // 0: none
  int32_t localSize;      // the rendition the local list keeps
  int32_t localCategory;  // the first argument of event 1011
  bool hasThumbnail;
};

// The table's rows.
extern const SMediaKind kPhotoCardKind;
extern const SMediaKind kFlashCardKind;
extern const SMediaKind kMusicCardKind;
extern const SMediaKind kVideoCardKind;

inline constexpr int32_t kDownloadedToLocalEvent = 1011;

class CMediaItemUI : public CCloudItemUI {
 public:
  explicit CMediaItemUI(const SMediaKind& kind);
  ~CMediaItemUI() override;
  void DoInit() override;
  std::optional<std::wstring> GetButtonText(int index) const override;
  void OnToolbarButton(int index, DuiLib::TNotifyUI& notify) override;
  void OnDrop() override;
  void OnItemClick(DuiLib::TNotifyUI& notify) override;
  void OnDownloaded(int mode, const std::wstring& path) override;
  void DownloadToLocal() override;

  const SMediaKind& Kind() const { return m_kind; }
  bool IsLoadingThumbnail() const { return m_mask.IsShown(); }

 protected:
  // Puts the downloaded file into the current slide.
  virtual void Insert(const std::wstring& path) = 0;
  // The second button's action: open the file by default.
  virtual void OnSecondButton();
  virtual void LoadThumbnail();
  // Starts the thumbnail's fetch (by default the 240-pixel picture of
  // ThumbnailAddress); its id, 0 when it did not start.
  virtual uint32_t StartThumbnail(const CHttpDelegateBase& completion);
  virtual void OnThumbnailMissing() {}
  // Told the fetched thumbnail's file before the card shows it.
  virtual void OnThumbnailLoadedAt(const std::wstring&) {}
  virtual std::wstring ThumbnailAddress() const { return GetPath(); }
  // Starts the download into the local list; its id, 0 when it did not start.
  virtual uint32_t StartLocalDownload(const CHttpDelegateBase& progress, const CHttpDelegateBase& completion);
  bool OnThumbnailLoaded(void* record);
  void StopLoading() { m_mask.Stop(); }
 private:
  void ForgetThumbnail();
  bool OnDownloadToLocalCompleted(void* record);

  const SMediaKind& m_kind;
  CCardMask m_mask;
  uint32_t m_thumbnailId = 0;
  uint32_t m_localId = 0;
  std::wstring m_localTitle;
};

class CPhotoItemUI : public CMediaItemUI {
 public:
  CPhotoItemUI() : CMediaItemUI(kPhotoCardKind) {}
  const wchar_t* GetClass() const override { return L"PhotoItemUI"; }
  void OnItemClick(DuiLib::TNotifyUI& notify) override;

  // Fired with the card when its body is clicked; the preview window listens
  // for the cards of its photo strip.
  DuiLib::CEventSource OnItemClicked;

 protected:
  CPhotoItemUI(const SMediaKind& kind) : CMediaItemUI(kind) {}
  void Insert(const std::wstring& path) override;
  void OnSecondButton() override;
  void OnThumbnailMissing() override;
};

class CFlashItemUI : public CMediaItemUI {
 public:
  CFlashItemUI() : CMediaItemUI(kFlashCardKind) {}
  const wchar_t* GetClass() const override { return L"FlashItemUI"; }

 protected:
  void Insert(const std::wstring& path) override;
};

class CMusicItemUI : public CMediaItemUI {
 public:
  CMusicItemUI() : CMediaItemUI(kMusicCardKind) {}
  const wchar_t* GetClass() const override { return L"MusicItemUI"; }

 protected:
  void Insert(const std::wstring& path) override;
};

class CVideoItemUI : public CMediaItemUI {
 public:
  CVideoItemUI() : CMediaItemUI(kVideoCardKind) {}
  const wchar_t* GetClass() const override { return L"VideoItemUI"; }
  // The cloud record and then the address of the video's preview picture.
  void SetData(CByteStream& stream) override;

 protected:
  void Insert(const std::wstring& path) override;
  std::wstring ThumbnailAddress() const override { return m_thumbnailAddress; }

 private:
  std::wstring m_thumbnailAddress;
};

// The audio card's insert size and the placeholder of a picture that could not be fetched.
inline constexpr int kInsertedAudioWidth = 200;
inline constexpr int kInsertedAudioHeight = 120;
inline constexpr const wchar_t* kNoImagePicture = L"RightBar\\Item\\item_bg_image_none.png";

// The insert posters' manager, or null when there is none: then nothing is inserted.
class CPPTControllerManager;
CPPTControllerManager* InsertManager();
void ReportStatistic(int32_t eventId);
