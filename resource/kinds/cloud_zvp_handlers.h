// Interactive courseware of the platform, in its two formats. The first
// ("zvp", kinds 9 and 110) is a web package the courseware service packs on
// request: the card's button (4) or its drop fetches it through
// CZvpDownloader, unpacks it beside the archive on the unpack worker and
// shows its "main.xml" in the course player's page (kind 4). The second
// ("zvf/cw-x", kinds 11 and 112) is one presentation pack: the button (6) or
// the drop fetches it like any asset and the main window opens it under the
// courseware's title, as a downloaded courseware opens. Nothing is put on a
// slide. A failed download or unpack tells the teacher; a result arriving
// after the card list was replaced or hidden is dropped. UI thread only.
#pragma once

#include <string>

#include "resource/handler/cloud_resource_handler.h"

class CCloudZvpHandler : public CCloudResourceHandler {
 public:
  static constexpr int kPlayButton = 4;
  static constexpr int kPlayerPage = 4;
  static constexpr int kDriveCourseware = 102;

  explicit CCloudZvpHandler(const wchar_t* className = L"CCloudZvpHandler") : CCloudResourceHandler(className) {}

  // Title, identifier, address, MD5, file size, the page pictures (dropped), access level, item text.
  void ReadFrom(CByteStream& stream) override;
  void WriteTo(CByteStream&) const override {}
  void OnButton(DuiLib::TNotifyUI& request) override;
  // Fetches and shows (or opens) the courseware; nothing while a download runs.
  void InsertAt(DuiLib::TNotifyUI& request) override;
  void LoadThumbnail(const std::wstring&) override {}
  bool OnDeleteResult(const CDownloadResult& result) override;

  int FileSize() const { return m_fileSize; }
  // The course player's address of an unpacked package's "main.xml".
  static std::wstring PlayerAddress(const std::wstring& mainXml);

 protected:
  virtual int ActingButton() const { return kPlayButton; }
  virtual void StartDownload();
  // Whether the result still belongs to the card the teacher pressed, and that card is shown.
  bool StillWanted(const CInvokeParamer& parameters) const;

 private:
  void OnZvpPackageReady(CInvokeParamer& parameters);
  void OnPackageUnpacked(int exitCode, const std::wstring& folder);

  int m_fileSize = 0;
};

class CCloudZvpXHandler : public CCloudZvpHandler {
 public:
  static constexpr int kOpenButton = 6;

  CCloudZvpXHandler() : CCloudZvpHandler(L"CCloudZvpXHandler") {}

 protected:
  int ActingButton() const override { return kOpenButton; }
  void StartDownload() override;

 private:
  void OnZvpXFileReady(CInvokeParamer& parameters);
};
