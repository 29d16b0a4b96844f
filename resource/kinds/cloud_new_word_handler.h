// A new-word card (card kinds 15 and 16): one word of a word set that the
// platform relates to the chapter. The card shows the word's picture, kept in
// the model for the insert, each word's under a cache name of its own. Its key names the word set and the word, so the
// words of one set keep handlers of their own. Insert, preview and showing in
// class wait for the tool player's components; fetching the card's package is
// not part of this build, so they stop there and say so in the log.
// UI thread only.
#pragma once

#include "resource/handler/cloud_resource_handler.h"

class CNewWordModel;

class CCloudNewWordHandler : public CCloudResourceHandler {
 public:
  static constexpr int kPictureSize = 160;

  CCloudNewWordHandler() : CCloudResourceHandler(L"CCloudNewWordHandler") {}

  // 1 insert, 2 preview, 12 show in class, 13 the preview's card.
  void OnButton(DuiLib::TNotifyUI& request) override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI& request) override;
  void BuildKey() override;

 protected:
  void OnThumbnailLoaded(const CDownloadResult* thumbnail) override;

 private:
  static CNewWordModel* WordOf(const ModelHandle<IModel>& held);
};
