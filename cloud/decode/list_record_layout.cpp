#include "cloud/decode/list_record_layout.h"

#include <cstring>

#include "core/text/string_convert.h"

namespace {

// What the fields of one record are read from.
struct SRecordSource {
  const Json::Value& item;
  const SListLayout& layout;
  const std::wstring& gradeCode;
  std::string pictureName;
  const Json::Value* picture = nullptr;
};

std::wstring VideoUrl(const Json::Value& item) {
  const std::wstring source = TextAt(item, {"tech_info", "source", "location"});
  const std::string format = MemberAt(item, {"tech_info", "source", "format"}).isString()
                                 ? MemberAt(item, {"tech_info", "source", "format"}).asString()
                                 : std::string();
  if (!source.empty() && format.find("mp4") != std::string::npos) {
    return source;
  }
  const Json::Value& href = MemberAt(item, {"tech_info", "href", "location"});
  return href.isString() ? TextAt(item, {"tech_info", "href", "location"}) : source;
}

std::wstring FirstNonEmpty(std::wstring first, const std::wstring& second) { return first.empty() ? second : first; }

std::wstring FieldText(EListField field, const SRecordSource& source) {
  const Json::Value& item = source.item;
  switch (field) {
    case EListField::kIdentifier:
      return TextAt(item, {"identifier"});
    case EListField::kTitle:
      return TextAt(item, {"title"});
    case EListField::kDescription:
      return TextAt(item, {"description"});
    case EListField::kFileUrlDeliveredFirst:
      return FirstNonEmpty(TextAt(item, {"tech_info", "href", "location"}),
                           TextAt(item, {"tech_info", "source", "location"}));
    case EListField::kFileUrlUploaded:
      return TextAt(item, {"tech_info", "source", "location"});
    case EListField::kFileUrlDelivered:
      return TextAt(item, {"tech_info", "href", "location"});
    case EListField::kFileUrlVideo:
      return VideoUrl(item);
    case EListField::kMd5:
      return TextAt(item, {"tech_info", "source", "md5"});
    case EListField::kVersionMark:
      return FirstNonEmpty(TextAt(item, {"tech_info", "source", "md5"}), TextAt(item, {"life_cycle", "last_update"}));
    case EListField::kPoster:
      return TextAt(item, {"preview", "frame1"});
    case EListField::kThumbnail:
      return FirstNonEmpty(TextAt(item, {"preview", "question_small"}), TextAt(item, {"preview", "small"}));
    case EListField::kPicture:
      return TextAt(item, {"preview", "png"});
    case EListField::kTypeText:
      return TypeTextOf(item, source.layout.typeCode);
    case EListField::kLastUpdate:
      return TextAt(item, {"life_cycle", "last_update"});
    case EListField::kEmpty:
      return std::wstring();
    case EListField::kItemText:
      return ItemText(item);
    case EListField::kPictureUrl:
      return source.picture != nullptr ? TextAt(*source.picture, {}) : std::wstring();
    case EListField::kPictureName:
      return Utf8ToWide(source.pictureName);
    case EListField::kGradeCode:
      return source.gradeCode;
  }
  return std::wstring();
}

void WriteRecord(CByteStream& stream, const SRecordSource& source) {
  for (const EListField field : source.layout.fields) {
    stream.WriteWString(FieldText(field, source));
  }
}

int32_t RecordCountOf(const Json::Value& item, const SListLayout& layout) {
  if (!layout.recordPerPicture) {
    return 1;
  }
  const Json::Value& preview = MemberAt(item, {"preview"});
  return preview.isObject() ? static_cast<int32_t>(preview.size()) : 0;
}

void WriteItem(CByteStream& stream, const Json::Value& item, const SListLayout& layout, const std::wstring& gradeCode) {
  SRecordSource source{item, layout, gradeCode, std::string(), nullptr};
  if (!layout.recordPerPicture) {
    WriteRecord(stream, source);
    return;
  }
  const Json::Value& preview = MemberAt(item, {"preview"});
  if (!preview.isObject()) {
    return;
  }
  for (const std::string& name : preview.getMemberNames()) {  // sorted by name
    source.pictureName = name;
    source.picture = &preview[name];
    WriteRecord(stream, source);
  }
}

}  // namespace

std::wstring TypeTextOf(const Json::Value& item, const char* ownCode) {
  const Json::Value& types = MemberAt(item, {"categories", "res_type"});
  if (!types.isArray()) {
    return std::wstring();
  }
  for (const Json::Value& entry : types) {
    const Json::Value& code = MemberAt(entry, {"taxoncode"});
    if (!code.isString() || std::strcmp(code.asCString(), ownCode) != 0) {
      return types.size() > 1 ? TextAt(types[1], {"taxonname"}) : std::wstring();
    }
  }
  return std::wstring();
}

std::wstring ListFieldText(EListField field, const Json::Value& item, const SListLayout& layout) {
  const std::wstring noGrade;
  return FieldText(field, SRecordSource{item, layout, noGrade, std::string(), nullptr});
}

bool DecodeList(const char* reply, int length, CByteStream* stream, const SListLayout& layout,
                const std::wstring& gradeCode, std::vector<CloudTitleEntry>* titles) {
  CListAnswer answer;
  if (stream == nullptr || !answer.Parse(reply, length, layout.totalRule, layout.decoder)) {
    return false;
  }
  int32_t count = 0;
  for (const Json::Value& item : answer.Items()) {
    count += RecordCountOf(item, layout);
  }
  stream->WriteInt(count);
  for (const Json::Value& item : answer.Items()) {
    WriteItem(*stream, item, layout, gradeCode);
    if (titles != nullptr) {
      titles->push_back(
          {TextAt(item, {"title"}), TextAt(item, {"identifier"}), ListFieldText(layout.titleUrl, item, layout)});
    }
  }
  answer.WriteTail(*stream);
  stream->position = 0;
  return true;
}
