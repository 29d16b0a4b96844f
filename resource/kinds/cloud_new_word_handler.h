// A new-word card (card kinds 15 and 16): one word of a word set that the
// platform relates to the chapter. The card shows the word's picture, kept in
// the model for the insert, each word's under a cache name of its own. Its key
// names the word set and the word, so the words of one set keep handlers of
// their own, yet they share one package: the download that one of them
// finishes completes the cards of the others too.
//
// The package is a courseware object fetched through the platform's archive
// service. An insert puts a placeholder up, downloads the package and puts the
// word's picture in its place with the word-card event text as its link
// (command 1117); showing the card in class opens the word-card window with
// the card's page; the preview button opens the word-card preview over the
// list's new-word cards, and the preview's fetch (13) hands it the card's page
// once the package is in. Insert, showing and the preview wait for the tool
// player's components.
// UI thread only.
#pragma once

#include <optional>
#include <string>

#include "resource/handler/cloud_resource_handler.h"

class CNewWordModel;

class CCloudNewWordHandler : public CCloudResourceHandler {
 public:
  static constexpr int kPictureSize = 160;

  CCloudNewWordHandler() : CCloudResourceHandler(L"CCloudNewWordHandler") {}

  // 1 insert, 2 preview, 12 show in class, 13 the preview's card.
  void OnButton(DuiLib::TNotifyUI& request) override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI& request) override { InsertPlaceHolderAtCardSize(request); }
  bool OnPlaceHolderInserted(CByteStream& result) override;
  void OnDownloaded(const CDownloadResult& final) override;
  void BuildKey() override;

  // The link text of the inserted picture for the package folder; nothing
  // without a model or when a value of the model cannot travel in it.
  std::optional<std::wstring> BuildWordCardEvent(const std::wstring& folder) const;
  // The word-card page's JSON for the package folder and scene; empty without a model.
  std::string BuildWordCardJson(const std::wstring& folder, const std::wstring& scene) const;

 protected:
  void OnThumbnailLoaded(const CDownloadResult* thumbnail) override;

 private:
  static CNewWordModel* WordOf(const ModelHandle<IModel>& held);
  // The word's package, followed by the cards, ending in the parameters' completion.
  void StartCardDownload(IBaseParamer* parameters);
  void OnWordCardDownloaded(void* argument);
  void OnClassCardLoaded(void* argument);
  void OpenPreview();
  void OnPreviewCardLoaded(void* argument);
};
