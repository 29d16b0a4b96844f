// The record of a list decoder described as data: which fields, in which
// order, under which rules. The resource, extended and model decoders share
// one writer, so a rule (the delivered-copy-first URL, the type text, the
// version mark ...) is written once and every layout that names it agrees.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "cloud/decode/cloud_title_entry.h"
#include "cloud/decode/list_answer.h"
#include "core/stream/byte_stream.h"

enum class EListField {
  kIdentifier,
  kTitle,
  kDescription,
  kFileUrlDeliveredFirst,  // href location, else source location
  kFileUrlUploaded,        // source location
  kFileUrlDelivered,       // href location
  kFileUrlVideo,           // source when it is mp4, else href when it has a location
  kMd5,
  kVersionMark,  // source md5, else the last update
  kPoster,       // preview frame1
  kThumbnail,    // preview question_small, else small
  kPicture,      // preview png
  kTypeText,
  kLastUpdate,
  kEmpty,
  kItemText,
  kPictureUrl,  // the value of the picture a record stands for
  kPictureName,
  kGradeCode,
};

struct SListLayout {
  const wchar_t* decoder;  // its name, for the log
  ETotalRule totalRule;
  const char* typeCode;  // for the type text
  std::vector<EListField> fields;
  // One record per member of the item's "preview" (in name order) instead of one per item.
  bool recordPerPicture = false;
  // The URL a title list entry carries, for the decoders that fill one.
  EListField titleUrl = EListField::kEmpty;
};

// Count, records, total and paging into the stream; false, nothing written,
// when the answer is refused. gradeCode feeds the field of that name.
bool DecodeList(const char* reply, int length, CByteStream* stream, const SListLayout& layout,
                const std::wstring& gradeCode = std::wstring(), std::vector<CloudTitleEntry>* titles = nullptr);

// One field of the layout for the item (the fields about a picture are empty).
std::wstring ListFieldText(EListField field, const Json::Value& item, const SListLayout& layout);

// The type text rule: the second entry's name once any entry carries another
// code than the decoder's own.
std::wstring TypeTextOf(const Json::Value& item, const char* ownCode);
