// Courseware of the platform (kind 1), presentation templates (8) and the
// teacher's cloud-drive courseware (102). The card's one button inserts the
// courseware's slides in place of a download placeholder (command 1105), or,
// for drive courseware and while the office suite is the host (which has no
// slide import), downloads the file, names it after its title and has the
// main window open it. A click lists its slides as page cards in the item
// explorer; each page card's handler inserts its own slide. The downloads go
// through CCourseDownloader.
#pragma once

#include <string>
#include <vector>

#include "resource/download/course_downloader.h"
#include "resource/handler/cloud_resource_handler.h"

// A courseware list record: title, identifier, address, MD5 text, file size, a
// counted list of page pictures, access level, item text.
struct SCoursewareRecord {
  std::wstring title;
  std::wstring identifier;
  std::wstring address;
  std::wstring md5;
  int fileSize = 0;
  std::vector<std::wstring> pages;
  int accessLevel = 0;
  std::wstring itemText;

  static SCoursewareRecord Read(CByteStream& stream);
};

class CCloudCourseHandler : public CCloudResourceHandler {
 public:
  static constexpr int kCourseButton = 5;
  static constexpr int kPagesTitleText = 7001;
  static constexpr int kSlidesInsertedEvent = 1105;

  explicit CCloudCourseHandler(const wchar_t* className = L"CCloudCourseHandler") : CCloudResourceHandler(className) {}

  // Title, identifier, address, MD5, file size, the page pictures, access level, item text.
  void ReadFrom(CByteStream& stream) override;
  // Title, identifier, address, the page pictures, access level, item text.
  void WriteTo(CByteStream& stream) const override;
  // Lists the page cards in the item explorer.
  void OnClick(const std::wstring& text) override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  // A placeholder at the drop point in the thumbnail's size, or the open road.
  void InsertAt(DuiLib::TNotifyUI& request) override;
  // The first page's picture, 240 pixels.
  void LoadThumbnail(const std::wstring& text) override;
  bool CanRelease() const override;
  bool OnDeleteResult(const CDownloadResult& result) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;

  // Posts the download's slides into the placeholder's place (command 1105).
  virtual void InsertSlides(CInsertParamer& parameters);
  // Every courseware download of the family ends here; it deletes the parameters.
  void OnCourseFileReady(CInvokeParamer& parameters);

  const std::vector<std::wstring>& Pages() const { return m_pages; }
  const std::wstring& FirstPage() const { return m_firstPage; }
  const std::wstring& DisplayTitle() const { return m_displayTitle; }
  int FileSize() const { return m_fileSize; }
  int SlidesInFlight() const { return m_slidesInFlight; }
  int AccessLevel() const { return m_accessLevel; }
  // Whether a finished download is opened as a presentation of its own rather than inserted.
  bool OpensInsteadOfInserting() const;

 protected:
  // The slides an insert takes: first and last, -1 for the courseware's last.
  virtual std::pair<int, int> SlideRange() const { return {1, -1}; }
  SAssetRequest CourseRequest(int downloadKind, const std::wstring& address) const;
  // Starts a courseware download that the cards follow and the registry lists.
  void StartCourseDownload(SAssetRequest request, IBaseParamer* parameters);
  void StartOpenDownload();
  void StartCourseThumbnail(SAssetRequest request);
  bool OnSlidesInserted(CByteStream& answer);

  std::vector<std::wstring> m_pages;
  std::wstring m_firstPage;
  std::wstring m_displayTitle;
  int m_fileSize = 0;

 private:
  void InsertRoad(CInsertParamer* insert);
  void OpenRoad(CInvokeParamer& parameters);

  int m_slidesInFlight = 0;
};
