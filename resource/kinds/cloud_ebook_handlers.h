// E-books related to the chapter the teacher is on (kind 17). The e-book
// card's picture is the first page of the chapter, fetched by
// CEBookDownloader, which also leaves the chapter's page addresses with the
// handler; one e-book has a handler per chapter. The card's click lists the
// pages as page cards in the item explorer; its insert button (5), or its
// drop, puts a placeholder and the chapter's pages, fetched at full size one
// after the other, become slides in its place (command 1119).
//
// A page card's handler shows the page's small picture, inserts its page
// alone (buttons 1 and 5, or the drop), opens the e-book preview over the
// page cards of its list (2, and its click) and fetches the page at full size
// for that preview (13). Failures take the placeholder away and tell the
// teacher once; a result for a presentation gone is dropped. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cloud/model/ebook_model.h"
#include "resource/handler/cloud_resource_handler.h"

class CCloudEBookHandler : public CCloudResourceHandler {
 public:
  static constexpr int kInsertButton = 5;
  static constexpr int32_t kPagesInsertedEvent = 1119;

  explicit CCloudEBookHandler(const wchar_t* className = L"CCloudEBookHandler") : CCloudResourceHandler(className) {}
  ~CCloudEBookHandler() override;

  // Title, identifier, description, address, MD5 text.
  void ReadFrom(CByteStream& stream) override;
  void WriteTo(CByteStream& stream) const override;
  // Lists the chapter's pages in the item explorer.
  void OnClick(const std::wstring& text) override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  // A placeholder at the drop point in the card picture's size.
  void InsertAt(DuiLib::TNotifyUI& request) override { InsertPlaceHolderAtCardSize(request); }
  // The chapter's first page, and its page addresses.
  void LoadThumbnail(const std::wstring& text) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;
  // Class name, identifier, current chapter.
  void BuildKey() override;

  const std::vector<std::wstring>& Pages() const { return m_pages; }
  const std::wstring& Description() const { return m_description; }
  const std::vector<std::unique_ptr<CEbookModel>>& PageModels() const { return m_pageModels; }

 protected:
  void OnThumbnailLoaded(const CDownloadResult* thumbnail) override;
  // Posts command 1119 with the pages' files into the placeholder's place; false when no file could be named.
  bool InsertPages(const std::vector<std::wstring>& files, const CInsertParamer& parameters) const;

  std::wstring m_description;
  std::vector<std::wstring> m_pages;

 private:
  void OnPagesDownloaded(CInsertParamer& parameters);

  std::vector<std::unique_ptr<CEbookModel>> m_pageModels;
};

class CCloudEBookSubHandler : public CCloudEBookHandler {
 public:
  static constexpr int kPageInsertButton = 1;
  static constexpr int kPreviewButton = 2;
  static constexpr int kFullPageButton = 13;
  static constexpr int32_t kPreviewOpenedEvent = 1303;

  CCloudEBookSubHandler() : CCloudEBookHandler(L"CCloudEBookSubHandler") {}

  // Index, title, identifier, address, access level, page address, MD5 text.
  void ReadFrom(CByteStream& stream) override;
  void WriteTo(CByteStream& stream) const override;
  // Opens the preview.
  void OnClick(const std::wstring& text) override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  void LoadThumbnail(const std::wstring& text) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;
  // Class name, page address.
  void BuildKey() override;

  int PageIndex() const { return m_pageIndex; }
  const std::wstring& PageAddress() const { return m_pageAddress; }

 private:
  void OpenPreview();
  void FetchFullPage();
  void OnPageDownloaded(CInsertParamer& parameters);
  SAssetRequest PageRequest(int kind, int size) const;

  int m_pageIndex = 0;
  std::wstring m_pageAddress;
};
