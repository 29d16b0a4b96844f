// Videos (kind 2) and audio (kind 5, the video flag cleared by the card
// factory) share one handler: the file is inserted in place of a placeholder
// (commands 1102 and 1103), previewed by opening it with the desktop's
// player, and a video's card shows the poster of the list answer.
#pragma once

#include "resource/handler/cloud_resource_handler.h"

class CCloudVideoHandler : public CCloudResourceHandler {
 public:
  static constexpr int kVideoKind = 2;
  static constexpr int kAudioKind = 5;

  CCloudVideoHandler() : CCloudResourceHandler(L"CCloudVideoHandler") {}

  // Identifier, title, address, the poster (videos only), MD5 text, item text.
  void ReadFrom(CByteStream& stream) override;
  // Identifier, title, address, the poster (videos only), item text.
  void WriteTo(CByteStream& stream) const override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI& request) override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;
  bool OnDeleteResult(const CDownloadResult& result) override;

  bool IsVideo() const { return m_settings.videoFlag; }
  int Kind() const { return IsVideo() ? kVideoKind : kAudioKind; }

 private:
  std::wstring m_thumbnailUrl;
};

class CCloudFlashHandler : public CCloudResourceHandler {
 public:
  static constexpr int kKind = 4;

  CCloudFlashHandler() : CCloudResourceHandler(L"CCloudFlashHandler") {}

  // Identifier, title, address, poster, MD5 text, item text.
  void ReadFrom(CByteStream& stream) override;
  void WriteTo(CByteStream& stream) const override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI& request) override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;
  bool OnDeleteResult(const CDownloadResult& result) override;

 private:
  std::wstring m_thumbnailUrl;
};

// Whether the player module of a kind is there (asking the frame to fetch it when not).
bool EnsurePlayerModule(int kind);
