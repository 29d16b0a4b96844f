// The downloader of what a courseware consists of: the presentation file
// (download kind 2) and the pictures of its slides, 240 pixels for card
// thumbnails (kind 1) and 1200 pixels (kind 3). It is an asset download with
// three differences: the teacher's access is checked first, and a refusal
// ends with the first flag set, as she has been told already; an address that
// is no plain web address goes into the courseware's own cache folder; and,
// since the cache shares one transfer of a file among every owner that asks
// for it, cancel and pause only detach this downloader while others wait.
#pragma once

#include "resource/download/asset_downloader.h"

class CCourseDownloader : public CAssetDownloader {
 public:
  static constexpr int kThumbnailDownload = 1;
  static constexpr int kPresentationDownload = 2;
  static constexpr int kLargePictureDownload = 3;

  explicit CCourseDownloader(SAssetRequest request) : CAssetDownloader(std::move(request)) {}

  bool Start() override;
  void Cancel() override;
  void Pause() override;
  // Attaches anew through Start, which finds the transfer, or the file, in the cache.
  void Resume() override;
  // The picture size is not copied: the download kind fixes it.
  ITransfer* Clone() override;

  // The resource kind the download manager shows: 1 courseware for the file, 3 picture for the slides.
  int GetKind() const override;
  bool IsDetached() const { return m_detached; }

 private:
  bool IsPicture() const;
  std::wstring WebPictureName() const;
  void DetachFromTransfer();

  bool m_detached = false;
};
