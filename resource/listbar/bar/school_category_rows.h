// The categories of the teacher's school library. Every query carries the
// school of the teacher's first library authorisation; while there is none
// (nobody signed in, or no library) the rows ask nothing, so the public
// catalogue never shows as the school's.
#pragma once

#include <cstdint>

#include "resource/listbar/bar/cloud_category_rows.h"

class CListSchoolListedItem : public CListSchoolItem {
 public:
  using Builder = CListCloudListedItem::Builder;
  using TotalBuilder = std::wstring (*)(const std::wstring& chapter, const std::wstring& words, int64_t owner);
  using Decoder = CListCloudListedItem::Decoder;

  CListSchoolListedItem(int rowKind, Builder builder, TotalBuilder total, Decoder decoder)
      : m_kind(rowKind), m_builder(builder), m_total(total), m_decoder(decoder) {}

  void DoInit() override;
  bool OnLoginChanged(SEventRecord* record) override;
  bool Decode(const char* reply, int length, CByteStream* list) override;
  std::wstring BuildQueryUrl(const std::wstring& chapter, const std::wstring& words, const wchar_t* third, int offset,
                             int limit, int owner) override;
  // The school whose library the rows list; 0 for none.
  static int64_t SchoolId();

 protected:
  bool CanAsk() const override { return SchoolId() != 0; }

 private:
  int m_kind;
  Builder m_builder;
  TotalBuilder m_total;
  Decoder m_decoder;
};

class CListSchoolCourseItem : public CListSchoolListedItem {
 public:
  CListSchoolCourseItem();
};

class CListSchoolQuestionItem : public CListSchoolListedItem {
 public:
  CListSchoolQuestionItem();
};

class CListSchoolCoursewareObjectsItem : public CListSchoolListedItem {
 public:
  CListSchoolCoursewareObjectsItem();
};

class CListSchool3DResourceItem : public CListSchoolListedItem {
 public:
  CListSchool3DResourceItem();
};

// The school's presentation templates, the same for every chapter: a chapter change only counts them again.
// They list on the panel's school template page.
class CListSchoolPPTTemplateItem : public TOwnPageRow<CListSchoolListedItem, ERowPage::kSchoolTemplates> {
 public:
  CListSchoolPPTTemplateItem();
  bool OnChapterChanged(SEventRecord* record) override;
};

// The school's multimedia: its images, audio, video and Flash counted together, in the chapter and in all; the
// click opens the school's assets page, which lists them itself.
class CListSchoolAssetsItem : public CListSchoolItem {
 public:
  void DoInit() override;
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
  bool OnChapterChanged(SEventRecord* record) override;
  bool OnLoginChanged(SEventRecord* record) override;
  bool OnListAnswer(void*) override { return true; }
  bool Decode(const char*, int, CByteStream*) override { return false; }
  std::wstring BuildQueryUrl(const std::wstring&, const std::wstring&, const wchar_t*, int, int, int) override {
    return {};
  }

 protected:
  std::vector<std::wstring> TotalCountUrls() const override { return CurrentCountUrls(L""); }
  std::vector<std::wstring> CurrentCountUrls(const std::wstring& chapter) const override;
  bool CanAsk() const override { return CListSchoolListedItem::SchoolId() != 0; }
};
