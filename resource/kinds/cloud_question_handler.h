// Questions (kind 6) and interactive questions (kind 7) of the platform and
// of the teacher's cloud drive. A card's insert button, once the local
// question player is unpacked, puts a placeholder; the question package is
// downloaded and unpacked by the question downloaders and inserted in the
// placeholder's place as an embedded page (command 1121), straight for a
// drive question and through the local question server's copy otherwise
// (the server started when it does not run; without it the placeholder goes
// and the teacher is told).
// Its download button only fetches the package. When the insert worker
// publishes a local picture of an inserted question, the cards of that
// question show it.
#pragma once

#include <string>

#include "core/events/event_delegate.h"
#include "resource/download/question_downloader.h"
#include "resource/handler/cloud_resource_handler.h"

class CCloudQuestionHandler : public CCloudResourceHandler {
 public:
  static constexpr int kInsertButton = 1;
  static constexpr int kPreviewButton = 2;
  static constexpr int kDownloadButton = 14;
  static constexpr int kPlayerNotReadyText = 123000;
  static constexpr int kPictureChangedEvent = 1040;
  static constexpr int kInsertedEvent = 1106;

  explicit CCloudQuestionHandler(const wchar_t* className = L"CCloudQuestionHandler");
  ~CCloudQuestionHandler() override;

  // Title, identifier, description, question type, preview address, package location, last update, item text.
  void ReadFrom(CByteStream& stream) override;
  // The same eight texts, then this handler.
  void WriteTo(CByteStream& stream) const override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  // A placeholder at the drop point in the card's picture size.
  void InsertAt(DuiLib::TNotifyUI& request) override { InsertPlaceHolderAtCardSize(request); }
  void LoadThumbnail(const std::wstring& text) override;
  bool OnDeleteResult(const CDownloadResult& result) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;
  // The key: class name, last update, identifier.
  void BuildKey() override;

  // The insert download's end; it deletes the parameters.
  void OnQuestionDownloaded(CInsertParamer& parameters);
  // Event 1040: the identifier of an inserted question and a local picture of it.
  bool OnQuestionThumbnailChanged(SEventRecord* record);

  std::wstring GetQuestionType() const { return m_questionType; }
  const std::wstring& PreviewAddress() const { return m_previewAddress; }
  const std::wstring& PackageLocation() const { return m_packageLocation; }
  const std::wstring& Description() const { return m_description; }

 protected:
  virtual CQuestionDownloader* NewDownloader() const;
  // The folder of the default preview address.
  virtual const wchar_t* PreviewFolder() const { return L"questions/"; }
  // The page the insert embeds, from the unpacked package's folder.
  virtual std::wstring PagePath(const std::wstring& folder) const { return folder; }
  virtual int DriveCategory() const { return 107; }
  // The question preview over this list's cards of the same kind, on this one.
  void OpenPreview();

 private:
  // Whether the local question player is unpacked; a press while it is not tells the teacher when the browser is there.
  bool PlayerReady() const;
  // The package's page as an embedded page in the placeholder's place.
  void InsertPage(const CInsertParamer& parameters) const;
  void StartDownloadOnly();

  std::wstring m_previewAddress;
  std::wstring m_description;
  std::wstring m_questionType;
  std::wstring m_packageLocation;
};

class CCloudInteractQuestionHandler : public CCloudQuestionHandler {
 public:
  CCloudInteractQuestionHandler() : CCloudQuestionHandler(L"CCloudInteractQuestionHandler") {}

 protected:
  CQuestionDownloader* NewDownloader() const override;
  const wchar_t* PreviewFolder() const override { return L"coursewareobjects/"; }
  std::wstring PagePath(const std::wstring& folder) const override { return folder + L"/main.xml"; }
  int DriveCategory() const override { return 108; }
};
