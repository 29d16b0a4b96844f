// The old-family cards of a cloud question and of an interactive question (a
// courseware object). Both are picture cards whose item is an archive that
// the question or courseware-object archive service prepares, downloads and
// unpacks; the card then inserts it as a web control (button 0, drop),
// shows it in the course player on page 3 and tells the add-question window
// (button 1), or keeps it in the local list (event 1011). They differ only
// in data, one row of SQuestionKind each. A card that goes detaches from its
// archive job, which goes on for any other caller. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resource/card/skin/media_item_ui.h"

class CZVCloudArchiveManager;

struct SQuestionKind {
  int32_t downloadKind;  // the kind button and drop downloads name
  int32_t contentKind;
  CZVCloudArchiveManager* (*archives)();
  const wchar_t* picture;  // empty: the picture card's own
  const wchar_t* cefPathFile;  // the file of the unpacked folder the web control opens; empty: the folder
  std::vector<const wchar_t*> mainPageNames;  // the first found in the main-page address ends the delete's folder
  bool dropsCachedPackageInDriveList;
  bool toastsWhenLocalDownloadCannotStart;
  bool marksPagesReportable;
  int32_t localCategory;
  const wchar_t* localFile;  // the file the local list keeps; empty: the folder
};

extern const SQuestionKind kQuestionCardKind;
extern const SQuestionKind kCoursewareObjectCardKind;

class CCloudQuestionItemUI : public CPhotoItemUI {
 public:
  ~CCloudQuestionItemUI() override;
  void DoInit() override;
  // Title, identifier, two kept texts, picture address, main-page address, reference.
  void SetData(CByteStream& stream) override;
  void OnItemClick(DuiLib::TNotifyUI& notify) override;
  void OnToolbarButton(int index, DuiLib::TNotifyUI&) override { StartDownload(index, m_question.downloadKind, 0); }
  void OnDrop() override { StartDownload(0, m_question.downloadKind, 0); }
  void StartDownload(int mode, int kind, int size) override;
  void OnDownloaded(int mode, const std::wstring& path) override;
  void DownloadToLocal() override;

  const std::wstring& MainPageAddress() const { return m_mainPage; }

 protected:
  explicit CCloudQuestionItemUI(const SQuestionKind& question);
  std::wstring DeleteTarget() const override;
  void OnThumbnailMissing() override {}

 private:
  // Starts the archive job with this completion; false when none was made.
  bool StartArchive(const CHttpDelegateBase& completion);
  void DropCachedPackage() const;
  bool OnLocalArchive(void* record);
  bool KeepLocally(const std::wstring& path) const;

  const SQuestionKind& m_question;
  std::wstring m_title;
  std::wstring m_text3;
  std::wstring m_text4;
  std::wstring m_mainPage;
  bool m_archiveStarted = false;
};

class CQuestionItemUI : public CCloudQuestionItemUI {
 public:
  CQuestionItemUI() : CCloudQuestionItemUI(kQuestionCardKind) {}
  const wchar_t* GetClass() const override { return L"QuestionItemUI"; }
};

class CCoursewareObjectsItemUI : public CCloudQuestionItemUI {
 public:
  CCoursewareObjectsItemUI() : CCloudQuestionItemUI(kCoursewareObjectCardKind) {}
  const wchar_t* GetClass() const override { return L"CoursewareObjectsItemUI"; }
};

// Sets every existing "reportable" attribute of the page elements (the
// children of the first "pages" element) in the file to "true". False, the
// file left as it was, when it cannot be read, has no "pages" or cannot be saved.
bool MarkPagesReportable(const std::wstring& mainXml);
