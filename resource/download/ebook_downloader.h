// The downloader of an e-book card: it fetches the package's catalog, then
// its page list, picks the pages of the chapter the teacher is on, keeps
// their image addresses in order and ends with the first page's picture at
// 160 pixels, the card's cover. One step runs at a time, each started by the
// end of the one before; a failed step ends the download with its status: 12
// for a catalog or page list that failed or names no page of the chapter,
// 12000 for a step that could not be queued. A page list that cannot be read
// is deleted, so that the next attempt fetches it again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resource/download/ebook_package.h"
#include "resource/download/resource_downloader.h"

class CEBookDownloader : public CResourceDownloader {
 public:
  static constexpr int kPackageFileKind = 19;
  static constexpr int kCoverKind = 3;
  static constexpr int kCoverSize = 160;
  static constexpr int kUnreadableStatus = 12;
  static constexpr int kStepNotQueuedStatus = 12000;

  CEBookDownloader(std::wstring address, std::wstring identifier, std::wstring title, std::wstring md5)
      : m_address(std::move(address)), m_identifier(std::move(identifier)), m_title(std::move(title)),
        m_md5(std::move(md5)) {}
  ~CEBookDownloader() override;

  bool Start() override;
  // Ends the running step's transfer and tells of the stop.
  void Cancel() override;
  // Tells of the pause at once and again once the running step's transfer has stopped.
  void Pause() override;
  // Continues the paused step's transfer from what it has.
  void Resume() override;
  // The four texts only.
  ITransfer* Clone() override;

  int GetKind() const override { return 17; }
  std::wstring GetTitle() const override { return m_title; }
  std::wstring GetIdentifier() const override { return m_identifier; }
  // The page image addresses of the chapter, in order; filled before the cover is fetched.
  const std::vector<std::wstring>& Pages() const { return m_pages; }

 private:
  // A step's good result with its task cleared; null when the download ended (stopped, or the step failed).
  const CDownloadResult* StepResult(void* argument, uint32_t& task);
  bool OnCatalogDownloaded(void* argument);
  bool OnPageListDownloaded(void* argument);
  bool OnPaused(void*);
  uint32_t FetchPackageFile(const wchar_t* relative, bool (CEBookDownloader::*completion)(void*));
  uint32_t RunningTask() const;
  // Ends the download with the status and the parameters.
  void EndWith(int status);

  std::wstring m_address;
  std::wstring m_identifier;
  std::wstring m_title;
  std::wstring m_md5;
  uint32_t m_catalogTask = 0;
  uint32_t m_pageListTask = 0;
  uint32_t m_coverTask = 0;
  bool m_paused = false;
  bool m_cancelled = false;
  EBookChapters m_chapters;
  std::vector<std::wstring> m_pages;
};

// Where the cache keeps a page image of the book fetched at full size (the
// package's "resources" folder, the file name taking "_1200" before its
// extension); empty when the address names no single file there.
std::wstring EBookPagePath(const std::wstring& identifier, const std::wstring& pageAddress);

// The downloader of the page images of an e-book's chapter at full size
// (1200 pixels), one after the other into the book's package folder of the
// cache, with its progress over the whole chapter; it ends with the last
// page's result, or with status 10 at the first page that fails or cannot be
// queued, and at once with status 10 for a chapter without pages.
class CEBookChapterDownloader : public CResourceDownloader {
 public:
  static constexpr int kPageKind = 20;
  static constexpr int kPageSize = 1200;

  CEBookChapterDownloader(std::wstring identifier, std::wstring title, std::wstring md5,
                          std::vector<std::wstring> pages, int kind = 17)
      : m_identifier(std::move(identifier)), m_title(std::move(title)), m_md5(std::move(md5)),
        m_pages(std::move(pages)), m_kind(kind) {}

  bool Start() override;
  void Cancel() override;
  void Pause() override;
  void Resume() override;
  // The texts, kind and access level; the pages are the handler's to give again.
  ITransfer* Clone() override;

  int GetKind() const override { return m_kind; }
  std::wstring GetTitle() const override { return m_title; }
  std::wstring GetIdentifier() const override { return m_identifier; }
  size_t CurrentPage() const { return m_index; }

 private:
  bool FetchPage();
  bool OnPageProgress(void* argument);
  bool OnPageDone(void* argument);
  bool OnPaused(void*);
  void EndWith(int status);

  std::wstring m_identifier;
  std::wstring m_title;
  std::wstring m_md5;
  std::vector<std::wstring> m_pages;
  int m_kind;
  size_t m_index = 0;
  uint32_t m_taskId = 0;
};
