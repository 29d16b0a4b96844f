// A custom web tool of the subject-tool catalogue (card kind 35): a packed web
// page named by the catalogue's option text (its address) and MD5 text. Insert
// puts a placeholder on the slide, downloads the package, and inserts its
// entry page on the current slide by command 1124 (the placeholder always
// goes); preview downloads and unpacks it. The package unpacks next to its
// file once it matches its MD5, and the entry page must lie inside the
// unpacked folder. Its thumbnail is a skin picture. Both wait for the tool
// player's components. UI thread only.
#pragma once

#include <string>

#include "resource/handler/cloud_resource_handler.h"

class CSubjectToolModel;

class CCloudCustomWebToolHandler : public CCloudResourceHandler {
 public:
  static constexpr int kKind = 35;

  CCloudCustomWebToolHandler() : CCloudResourceHandler(L"CCloudCustomWebToolHandler") {}

  void OnButton(DuiLib::TNotifyUI& request) override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI& request) override { InsertPlaceHolderAtCardSize(request); }
  bool OnPlaceHolderInserted(CByteStream& result) override;
  void BuildKey() override;

  // A new, unstarted download of the model's package with these parameters, the cards and the handler listening.
  CAssetDownloader* CreateWebToolDownloader(IBaseParamer* parameters);
  // The entry page of a downloaded package, inside its folder; empty when the model names none there.
  std::wstring EntryFileOf(const std::wstring& package) const;

 private:
  void OnWebToolDownloaded(void* argument);
  void OnWebToolPreviewLoaded(void* argument);
  // Calls `ready` with the entry page once the package is unpacked and has it; tells the teacher otherwise.
  void WithUnpackedEntry(const std::wstring& package, std::function<void(const std::wstring& entry)> ready);
};
