// The cards of the subject-tool list, its entries, and virtual experiments.
//
// A subject tool (card kind 24) is put into the slide by the local question
// server, never through a placeholder; its thumbnail is a picture of the tool
// catalogue (an entry card's lies in the skin folder), read where it lies. The
// experiment entry (26) and the new-word entry (25) show, on a page of the
// item explorer, the chapter's virtual experiments or new-word cards, queried
// once per chapter and kept until the chapter changes. An experiment (23) shows its preview picture scaled to the card,
// inserts its lab file by command 1120 with the full picture, and opens the
// file in the lab player. Insert and preview of tools wait for the tool
// player's components. UI thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "resource/handler/cloud_resource_handler.h"

struct SEventRecord;

class CExperimentObjectModel;
class CSubjectToolModel;

// Whether the tool player's components are ready; when not, and the browser
// module is there, the teacher is told so.
bool ToolPlayerReady();

// The subject tool a handle holds, or null.
const CSubjectToolModel* SubjectToolOf(const ModelHandle<IModel>& held);
// The prefix followed by the tool key of the handle's tool, when it holds one.
std::wstring SubjectToolKey(const wchar_t* prefix, const ModelHandle<IModel>& held);
// Tells the handler's cards that the tool's picture is its file inside the folder; status 20 without a
// tool or without a file name inside the folder. Nothing is downloaded.
void ShowToolPicture(const CCloudResourceHandler& handler, const std::wstring& folder, const ModelHandle<IModel>& held);

class CCloudSubjectToolHandler : public CCloudResourceHandler {
 public:
  CCloudSubjectToolHandler() : CCloudSubjectToolHandler(L"CCloudSubjectToolHandler") {}

  // 1 asks the local server to insert the tool, 2 opens its preview.
  void OnButton(DuiLib::TNotifyUI& request) override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI&) override {}
  void BuildKey() override;

 protected:
  explicit CCloudSubjectToolHandler(const wchar_t* className) : CCloudResourceHandler(className) {}
};

// An entry card of the list: its click lists the models the platform relates
// to the current chapter on a page of the item explorer, and keeps them until
// the chapter changes; a change while the entry is the selected card on
// screen, in the list's subject, lists the new chapter at once.
class CCloudModelListEntryHandler : public CCloudSubjectToolHandler {
 public:
  static constexpr int kShowListButton = 15;
  static constexpr int kListCount = 500;
  struct SList {
    const wchar_t* className;
    int page;  // of the item explorer
    int listKind;  // the explorer's model list it shows as
    std::wstring (*query)(const std::wstring& chapter);
    bool (*decode)(const char* answer, std::vector<ModelHandle<IModel>>& models, int length);
    const wchar_t* subject;  // the subject whose chapter changes list again at once
  };

  explicit CCloudModelListEntryHandler(const SList& list);
  ~CCloudModelListEntryHandler() override;

  void OnClick(const std::wstring& text) override;
  void OnButton(DuiLib::TNotifyUI& request) override;

  bool HasList() const { return m_models.has_value(); }

 private:
  bool OnChapterChanged(SEventRecord* record);
  void OnListLoaded(void* argument);
  // The explorer's page with a card per model.
  void ShowList();

  const SList& m_list;
  std::optional<std::vector<ModelHandle<IModel>>> m_models;
};

// The chapter's virtual experiments, on page 2.
class CCloudExperimentObjectEntryHandler : public CCloudModelListEntryHandler {
 public:
  CCloudExperimentObjectEntryHandler();
};

// The chapter's new-word cards, on page 1.
class CCloudNewWordEntryHandler : public CCloudModelListEntryHandler {
 public:
  CCloudNewWordEntryHandler();
};

class CCloudExperimentObjectHandler : public CCloudResourceHandler {
 public:
  static constexpr int kLabKind = 10;
  static constexpr int kPreviewSize = 1200;
  static constexpr int kCardPictureWidth = 240;
  static constexpr int kCardPictureHeight = 180;

  CCloudExperimentObjectHandler() : CCloudResourceHandler(L"CCloudExperimentObjectHandler") {}

  // The click source only: the explorer that shows the experiments stays open.
  void OnClick(const std::wstring& text) override { CItemHandler::OnClick(text); }
  // 1 inserts, 4 opens the lab file in the lab player.
  void OnButton(DuiLib::TNotifyUI& request) override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI& request) override { InsertPlaceHolderAtCardSize(request); }
  bool OnPlaceHolderInserted(CByteStream& result) override;

 protected:
  void OnThumbnailLoaded(const CDownloadResult* thumbnail) override;

 private:
  static CExperimentObjectModel* ExperimentOf(const ModelHandle<IModel>& held);
  void OnLabPackageLoaded(void* argument);
  void OnExperimentDownloaded(void* argument);
};
