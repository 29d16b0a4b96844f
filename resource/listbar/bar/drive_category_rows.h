// The categories of the teacher's drive: courseware, questions and
// interactive questions list like any drive row; the assets row sums its
// images, audio, video and Flash and opens the drive's assets page. Each row
// knows the kinds and local file types it answers for, so a change on the
// drive reaches the right row. The queries carry the signed-in user's id,
// and a row asks nothing while nobody is signed in.
#pragma once

#include <vector>

#include "resource/listbar/bar/list_kobbin_item.h"

class CListKobbinListedItem : public CListKobbinItem {
 public:
  using Builder = std::wstring (*)(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                   int32_t count, int32_t userId, int64_t organisationId);
  using Decoder = bool (*)(const char* reply, CByteStream* stream, int length);

  CListKobbinListedItem(int rowKind, std::vector<int> accepted, Builder builder, Decoder decoder, CountReader reader)
      : m_kind(rowKind), m_accepted(std::move(accepted)), m_builder(builder), m_decoder(decoder), m_reader(reader) {}

  void DoInit() override;
  bool OnLoginChanged(SEventRecord* record) override;
  bool Accepts(int resourceKind) const override;
  bool Decode(const char* reply, int length, CByteStream* list) override;
  std::wstring BuildQueryUrl(const std::wstring& chapter, const std::wstring& words, const wchar_t* third, int offset,
                             int limit, int owner) override;

 protected:
  CountReader CountReaderOf() const override { return m_reader; }

 private:
  int m_kind;
  std::vector<int> m_accepted;
  Builder m_builder;
  Decoder m_decoder;
  CountReader m_reader;
};

class CListKobbinCourseItem : public CListKobbinListedItem {
 public:
  CListKobbinCourseItem();
};

class CListKobbinQuestionItem : public CListKobbinListedItem {
 public:
  CListKobbinQuestionItem();
};

class CListKobbinCoursewareObjectsItem : public CListKobbinListedItem {
 public:
  CListKobbinCoursewareObjectsItem();
};

class CListKobbinAssetsItem : public CListKobbinListedItem {
 public:
  CListKobbinAssetsItem();
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
  bool OnListAnswer(void*) override { return true; }

 protected:
  std::vector<std::wstring> CountUrls() const override;
};
