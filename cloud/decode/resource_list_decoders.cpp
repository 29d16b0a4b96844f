#include "cloud/decode/resource_list_decoders.h"

#include <algorithm>
#include <cctype>

#include "cloud/decode/list_answer.h"
#include "cloud/decode/list_record_layout.h"
#include "cloud/tree/category_tree.h"

namespace {

using F = EListField;

const SListLayout kImages{L"ParseImageList", ETotalRule::kInteger, "",
                          {F::kIdentifier, F::kTitle, F::kFileUrlDeliveredFirst, F::kMd5, F::kItemText}};
const SListLayout kVolumes{L"ParseVolumeList", ETotalRule::kInteger, "",
                           {F::kIdentifier, F::kTitle, F::kFileUrlDeliveredFirst, F::kMd5, F::kItemText}};
const SListLayout kVideos{L"ParseVideoList", ETotalRule::kInteger, "",
                          {F::kIdentifier, F::kTitle, F::kFileUrlVideo, F::kPoster, F::kMd5, F::kItemText}};
const SListLayout kFlashes{L"ParseFlashList", ETotalRule::kInteger, "",
                           {F::kIdentifier, F::kTitle, F::kFileUrlDeliveredFirst, F::kPoster, F::kMd5, F::kItemText}};
const SListLayout kQuestions{L"ParseQuestionList", ETotalRule::kInteger, "$RE0200",
                             {F::kTitle, F::kIdentifier, F::kDescription, F::kTypeText, F::kThumbnail,
                              F::kFileUrlDelivered, F::kLastUpdate, F::kItemText}};
const SListLayout kCoursewareObjects{L"ParseCoursewareObjectList", ETotalRule::kInteger, "$RE0400",
                                     {F::kTitle, F::kIdentifier, F::kDescription, F::kTypeText, F::kThumbnail,
                                      F::kFileUrlDelivered, F::kLastUpdate, F::kItemText}};
const SListLayout kEBooks{L"ParseEBookList", ETotalRule::kPresent, "",
                          {F::kTitle, F::kIdentifier, F::kDescription, F::kFileUrlUploaded, F::kVersionMark}};
const SListLayout kExperimentObjects{
    L"ParseExperimentObjectList", ETotalRule::kInteger, "",
    {F::kIdentifier, F::kTitle, F::kFileUrlUploaded, F::kPicture, F::kVersionMark, F::kEmpty}};
const SListLayout kNewWords{L"ParseNewWordList", ETotalRule::kPresent, "$RT0204",
                            {F::kTitle, F::kIdentifier, F::kDescription, F::kTypeText, F::kPictureUrl,
                             F::kFileUrlDelivered, F::kLastUpdate, F::kGradeCode, F::kPictureName, F::kItemText},
                            true};

bool IsBeingCreated(const Json::Value& item) {
  const Json::Value& status = MemberAt(item, {"life_cycle", "status"});
  if (!status.isString()) {
    return false;
  }
  std::string lower = status.asString();
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower == "creating";
}

}  // namespace

std::optional<int> ReadTotalCount(const char* reply, int length) {
  CListAnswer answer;
  if (!answer.Parse(reply, length, ETotalRule::kInteger, L"ParseTotalCount") || answer.Total() < 0) return std::nullopt;
  return answer.Total();
}

std::optional<int> ReadReadyTotalCount(const char* reply, int length) {
  CListAnswer answer;
  if (!answer.Parse(reply, length, ETotalRule::kInteger, L"ParseReadyTotalCount") || answer.Total() < 0) {
    return std::nullopt;
  }
  int ready = answer.Total();
  for (const Json::Value& item : answer.Items()) {
    ready -= IsBeingCreated(item) ? 1 : 0;
  }
  return std::max(ready, 0);
}

int ParseTotalCount(const char* reply, int length) { return ReadTotalCount(reply, length).value_or(0); }

int ParseReadyTotalCount(const char* reply, int length) { return ReadReadyTotalCount(reply, length).value_or(0); }

bool ParseImageList(const char* reply, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kImages);
}

bool ParseVolumeList(const char* reply, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kVolumes);
}

bool ParseVideoList(const char* reply, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kVideos);
}

bool ParseFlashList(const char* reply, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kFlashes);
}

bool ParseQuestionList(const char* reply, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kQuestions);
}

bool ParseCoursewareObjectList(const char* reply, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kCoursewareObjects);
}

bool ParseEBookList(const char* reply, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kEBooks);
}

bool ParseExperimentObjectList(const char* reply, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kExperimentObjects);
}

bool ParseNewWordList(const char* reply, CByteStream* stream, int length) {
  const CCategoryTree* tree = CCategoryTree::Existing();
  return DecodeList(reply, length, stream, kNewWords, tree != nullptr ? tree->GetGradeCode() : std::wstring());
}

const SListLayout* ResourceRecordLayout(int kind) {
  switch (kind) {
    case 2: case 103: return &kVideos;
    case 3: case 104: return &kImages;
    case 4: case 105: return &kFlashes;
    case 5: case 106: return &kVolumes;
    case 6: case 107: return &kQuestions;
    case 7: case 108: return &kCoursewareObjects;
    case 15: case 16: return &kNewWords;
    case 17: return &kEBooks;
    case 23: return &kExperimentObjects;
    default: return nullptr;
  }
}
