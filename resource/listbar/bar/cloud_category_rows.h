// The category rows of the cloud source. Questions, interactive questions
// and virtual experiments follow the source row as it stands; the 3D row opens the cloud
// 3D page, whose own window lists it, and follows the rights level its
// queries depend on. The assets, VR and courseware rows sum several counts
// (images, audio, video and Flash; VR resources and VR courses; coursewares
// and e-books, or the content source's lessons) and open their own pages;
// the assets and VR totals are kept for 12 hours under the row's key.
#pragma once

#include <string>

#include "app/settings/setting_keys.h"
#include "resource/listbar/bar/list_cloud_item.h"
#include "resource/listbar/bar/own_page_row.h"

namespace DuiLib {
class CContainerUI;
}

// A row whose list and counts come from one builder pair and one decoder.
class CListCloudListedItem : public CListCloudItem {
 public:
  using Builder = std::wstring (*)(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                   int32_t count, int32_t userId, int64_t organisationId);
  using TotalBuilder = std::wstring (*)();
  using Decoder = bool (*)(const char* reply, CByteStream* stream, int length);

  CListCloudListedItem(int rowKind, Builder builder, TotalBuilder total, Decoder decoder)
      : m_kind(rowKind), m_builder(builder), m_total(total), m_decoder(decoder) {}

  void DoInit() override;
  bool Decode(const char* reply, int length, CByteStream* list) override;
  std::wstring BuildQueryUrl(const std::wstring& chapter, const std::wstring& words, const wchar_t* third, int offset,
                             int limit, int owner) override;

 protected:
  std::wstring TotalQuery() const { return m_total(); }

 private:
  int m_kind;
  Builder m_builder;
  TotalBuilder m_total;
  Decoder m_decoder;
};

class CListCloudQuestionItem : public CListCloudListedItem {
 public:
  CListCloudQuestionItem();
};

class CListCloudCoursewareObjectsItem : public CListCloudListedItem {
 public:
  CListCloudCoursewareObjectsItem();
};

// New-word cards of the chapter, all in one page of 200, on the panel's new-word page.
class CListCloudNewWordItem : public TOwnPageRow<CListCloudListedItem, ERowPage::kNewWords> {
 public:
  CListCloudNewWordItem();
  int GetPageSize() const override { return 200; }
};

// Presentation templates: the same for every chapter, so the queries are built once; a chapter change only
// asks the current count again. They list on the panel's template page, which an answer that comes after
// the teacher moved on fills all the same.
class CListCloudPPTTemplateItem : public TOwnPageRow<CListCloudItem, ERowPage::kCloudTemplates> {
 public:
  void DoInit() override;
  bool OnChapterChanged(SEventRecord* record) override;
  bool Decode(const char* reply, int length, CByteStream* list) override;
  std::wstring BuildQueryUrl(const std::wstring& chapter, const std::wstring& words, const wchar_t* third, int offset,
                             int limit, int owner) override;

 protected:
  void OnListUnshown(CByteStream* page, CGrowVerticalLayoutUI* grow) override;

 private:
  void BuildQueries();
};

// Virtual experiments: the chapter's against the whole catalogue's, listed a page at a time on the panel's
// experiment page.
class CListCloudExperimentObjectItem : public TOwnPageRow<CListCloudListedItem, ERowPage::kExperiments> {
 public:
  CListCloudExperimentObjectItem();
};

class CListCloud3DResourceItem : public CListCloudListedItem {
 public:
  CListCloud3DResourceItem();
  ~CListCloud3DResourceItem() override;

  void DoInit() override;
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
  bool OnLoginChanged(SEventRecord* record) override;
  // Event 1047: the count the 3D page's own list found, shown as the chapter's.
  bool OnListCountEvent(SEventRecord* record);
  int RightsLevel() const { return m_rightsLevel; }

 protected:
  void OnCurrentCountAnswer(const SCountAnswer& answer) override;

 private:
  int m_rightsLevel = 0;
};

// A row that sums several counts and lists nothing itself.
class CListCloudSummedItem : public CListCloudItem {
 public:
  bool OnChapterChanged(SEventRecord* record) override;
  bool OnListAnswer(void*) override { return true; }
  bool Decode(const char*, int, CByteStream*) override { return false; }
  std::wstring BuildQueryUrl(const std::wstring&, const std::wstring&, const wchar_t*, int, int, int) override {
    return {};
  }
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
  void RefreshCurrentCount(const std::wstring& chapter) override;

 protected:
  // Opens the row's page in the group explorer.
  virtual void OpenPage() = 0;
  // The total kept under the row's key in section Data.
  const SSettingKey* RowCacheKey();

 private:
  SSettingKey m_cacheKey{L"Data", L"", L""};
};

class CListCloudAssetsItem : public CListCloudSummedItem {
 public:
  void DoInit() override;
  void RefreshTotalCounts() { RefreshTotalCount(); }

 protected:
  std::vector<std::wstring> TotalCountUrls() const override;
  std::vector<std::wstring> CurrentCountUrls(const std::wstring& chapter) const override;
  const SSettingKey* TotalCacheKey() override { return RowCacheKey(); }
  bool CountsOnWorker() const override { return false; }
  void OpenPage() override;
};

class CListCloudVRResourceItem : public CListCloudSummedItem {
 public:
  void DoInit() override;
  bool OnChapterChanged(SEventRecord* record) override;
  bool OnLoginChanged(SEventRecord* record) override;
  // A forced refresh asks the platform whatever the cache holds.
  void RefreshTotalCount(int force = 0) override;
  int RightsLevel() const { return m_rightsLevel; }

 protected:
  std::vector<std::wstring> TotalCountUrls() const override;
  std::vector<std::wstring> CurrentCountUrls(const std::wstring&) const override { return TotalCountUrls(); }
  const SSettingKey* TotalCacheKey() override { return m_ignoreCache ? nullptr : RowCacheKey(); }
  bool CountsOnWorker() const override { return false; }
  void OpenPage() override;

 private:
  bool m_shownContentSource = false;
  bool m_ignoreCache = false;
  int m_rightsLevel = 0;
};

class CListCloudCourseItem : public CListCloudSummedItem {
 public:
  void DoInit() override;
  void OnItemClick(DuiLib::TNotifyUI& msg) override;

 protected:
  std::vector<std::wstring> TotalCountUrls() const override;
  std::vector<std::wstring> CurrentCountUrls(const std::wstring& chapter) const override;
  bool CurrentFromContentSource() const override;
  CountReader CountReaderOf(int which) const override;
  void OpenPage() override;
};

// The tools of the teacher's subject from the local tool catalogue: nothing is asked of the platform. The page
// fills once per subject; its counts are the subject's tool cards and the catalogue's tools with an editor.
class CListCloudSubjectToolItem : public CListCloudItem {
 public:
  void DoInit() override;
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
  bool OnChapterChanged(SEventRecord* record) override;
  bool OnListAnswer(void*) override { return true; }
  bool Decode(const char*, int, CByteStream*) override { return false; }
  std::wstring BuildQueryUrl(const std::wstring&, const std::wstring&, const wchar_t*, int, int, int) override {
    return {};
  }
  void FillToolList(const std::wstring& subjectCode);
  void ShowResless(bool show);
  bool OnWatchMoreEvent(void* param);
  // Its counts come from the catalogue, never from the platform.
  void RefreshTotalCount(int) override {}
  void RefreshCurrentCount(const std::wstring&) override {}

 private:
  DuiLib::CContainerUI* m_toolList = nullptr;
  DuiLib::CContainerUI* m_resless = nullptr;
  std::wstring m_subjectCode;
};
