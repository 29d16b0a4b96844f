#include "cloud/decode/extended_list_decoders.h"

#include <functional>
#include <string>

#include "cloud/decode/list_answer.h"
#include "cloud/decode/list_record_layout.h"

namespace {

using F = EListField;
using ItemWriter = std::function<void(CByteStream&, const Json::Value&)>;

const SListLayout kCategoryData{L"ParseCategoryDataList", ETotalRule::kPresent, "", {}};
const SListLayout kUploadVideos{L"ParseUploadVideoList",
                                ETotalRule::kPresent,
                                "",
                                {F::kIdentifier, F::kTitle, F::kFileUrlVideo, F::kPoster, F::kMd5, F::kItemText},
                                false,
                                F::kFileUrlVideo};
const SListLayout kUploadImages{L"ParseUploadImageList",
                                ETotalRule::kPresent,
                                "",
                                {F::kIdentifier, F::kTitle, F::kFileUrlUploaded, F::kMd5, F::kItemText},
                                false,
                                F::kFileUrlUploaded};
const SListLayout kUploadAssetsA{L"ParseUploadAssetListA",
                                 ETotalRule::kPresent,
                                 "",
                                 {F::kIdentifier, F::kTitle, F::kFileUrlDeliveredFirst, F::kMd5, F::kItemText},
                                 false,
                                 F::kFileUrlDeliveredFirst};
const SListLayout kUploadAssetsB{L"ParseUploadAssetListB",
                                 ETotalRule::kInteger,
                                 "",
                                 {F::kIdentifier, F::kTitle, F::kFileUrlDeliveredFirst, F::kMd5, F::kItemText},
                                 false,
                                 F::kFileUrlDeliveredFirst};

bool IsPresent(const Json::Value& item, std::initializer_list<const char*> names) {
  return !MemberAt(item, names).isNull();
}

std::wstring FirstNonEmpty(std::initializer_list<std::wstring> texts) {
  for (const std::wstring& text : texts) {
    if (!text.empty()) {
      return text;
    }
  }
  return std::wstring();
}

// Count, one record per item, and the trailer when the layout has one.
bool DecodeItems(const char* reply, int length, CByteStream* stream, ETotalRule rule, bool needsItems,
                 const wchar_t* decoder, const ItemWriter& writeItem, bool trailer = true) {
  CListAnswer answer;
  if (stream == nullptr || !answer.Parse(reply, length, rule, decoder)) {
    return false;
  }
  if (needsItems && !answer.Items().isArray()) {
    return false;
  }
  stream->WriteInt(static_cast<int32_t>(answer.Items().size()));
  for (const Json::Value& item : answer.Items()) {
    writeItem(*stream, item);
  }
  if (trailer) {
    answer.WriteTail(*stream);
  }
  stream->position = 0;
  return true;
}

void Write3DRecord(CByteStream& stream, const Json::Value& item, const char* packaged, bool school) {
  const Json::Value& own = MemberAt(item, {"tech_info", packaged});
  const std::wstring format =
      IsPresent(own, {"format"}) ? TextAt(own, {"format"}) : TextAt(item, {"tech_info", "href", "format"});
  const bool bundle = format == L"zv3d/assetbundle" || format == L"application/octet-stream";
  const Json::Value& file = bundle ? own : MemberAt(item, {"tech_info", "href"});
  const std::wstring md5 =
      school ? FirstNonEmpty({TextAt(item, {"tech_info", "source", "md5"}), TextAt(item, {"tech_info", "href", "md5"})})
             : FirstNonEmpty(
                   {TextAt(item, {"tech_info", "location", "md5"}), TextAt(item, {"life_cycle", "last_update"})});
  stream.WriteInt(bundle ? 1 : 0);
  stream.WriteInt(IsPresent(item, {"life_cycle", "status"}) ? 1 : 0);
  stream.WriteInt(IntAt(file, {"size"}));
  stream.WriteWString(TextAt(item, {"identifier"}));
  stream.WriteWString(TextAt(item, {"title"}));
  stream.WriteWString(TextAt(file, {"location"}));
  stream.WriteWString(FirstNonEmpty({TextAt(item, {"preview", "cover"}), TextAt(item, {"preview", "png"})}));
  stream.WriteWString(md5);
  stream.WriteWString(L"");
}

// The media kind of a VR item by its delivered format; -1 leaves it out.
int VRMediaKind(const Json::Value& item) {
  if (!IsPresent(item, {"tech_info", "href"})) {
    return 0;
  }
  const Json::Value& format = MemberAt(item, {"tech_info", "href", "format"});
  const std::string text = format.isString() ? format.asString() : std::string();
  return text == "application/zip" ? 0 : text == "image/jpeg" ? 1 : text == "video/mp4" ? 2 : -1;
}

const Json::Value& VRFile(const Json::Value& item, int mediaKind) {
  if (!IsPresent(item, {"tech_info", "href"})) {
    return Json::Value::nullSingleton();
  }
  if (mediaKind == 1) {
    for (const char* size : {"8k", "6k"}) {
      if (IsPresent(item, {"tech_info", size, "location"})) {
        return MemberAt(item, {"tech_info", size});
      }
    }
  }
  return MemberAt(item, {"tech_info", mediaKind == 0 ? "href" : "source"});
}

bool IsOnline(const Json::Value& item) {
  std::wstring status = TextAt(item, {"life_cycle", "status"});
  for (wchar_t& c : status) {
    c = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
  }
  return status == L"online";
}

void WriteVRTail(CByteStream& stream, const Json::Value& item, int32_t size) {
  for (const char* name : {"apk_package_name", "apk_activity_name", "app_version"}) {
    stream.WriteWString(TextAt(item, {"custom_properties", name}));
  }
  stream.WriteInt(size);
  std::vector<std::wstring> summaries;
  for (int n = 1;; ++n) {
    const std::string name = "summary" + std::to_string(n);
    if (!IsPresent(item, {"preview", name.c_str()})) {
      break;
    }
    summaries.push_back(TextAt(item, {"preview", name.c_str()}));
  }
  stream.WriteInt(static_cast<int32_t>(summaries.size()));
  for (const std::wstring& summary : summaries) {
    stream.WriteWString(summary);
  }
}

void WriteVRHead(CByteStream& stream, const Json::Value& item, int32_t mediaKind, const std::wstring& location,
                 const std::wstring& cover) {
  stream.WriteInt(IsOnline(item) ? 1 : 0);
  stream.WriteInt(mediaKind);
  stream.WriteWString(TextAt(item, {"identifier"}));
  stream.WriteWString(TextAt(item, {"title"}));
  stream.WriteWString(TextAt(item, {"description"}));
  stream.WriteWString(location);
  stream.WriteInt(0);
  stream.WriteWString(cover);
}

}  // namespace

bool Parse3DResourceList(const char* reply, CByteStream* stream, int length) {
  return DecodeItems(reply, length, stream, ETotalRule::kPresent, true, L"Parse3DResourceList",
                     [](CByteStream& out, const Json::Value& item) { Write3DRecord(out, item, "pc", false); });
}

bool ParseSchool3DResourceList(const char* reply, CByteStream* stream, int length) {
  return DecodeItems(reply, length, stream, ETotalRule::kPresent, true, L"ParseSchool3DResourceList",
                     [](CByteStream& out, const Json::Value& item) { Write3DRecord(out, item, "source", true); });
}

bool ParseVRResourceList(const char* reply, CByteStream* stream, int length) {
  CListAnswer answer;
  if (stream == nullptr || !answer.Parse(reply, length, ETotalRule::kPresent, L"ParseVRResourceList") ||
      !answer.Items().isArray()) {
    return false;
  }
  std::vector<const Json::Value*> ordered;
  for (const bool delivered : {true, false}) {
    for (const Json::Value& item : answer.Items()) {
      if (IsPresent(item, {"tech_info", "href", "location"}) == delivered && VRMediaKind(item) >= 0) {
        ordered.push_back(&item);
      }
    }
  }
  stream->WriteInt(static_cast<int32_t>(ordered.size()));
  for (const Json::Value* item : ordered) {
    const int mediaKind = VRMediaKind(*item);
    const Json::Value& file = VRFile(*item, mediaKind);
    const std::wstring cover = FirstNonEmpty(
        {TextAt(*item, {"preview", "cover"}), TextAt(*item, {"preview", "png"}), TextAt(*item, {"preview", "240"})});
    WriteVRHead(*stream, *item, mediaKind, TextAt(file, {"location"}), cover);
    WriteVRTail(*stream, *item, IntAt(file, {"size"}));
  }
  answer.WriteTail(*stream);
  stream->position = 0;
  return true;
}

bool ParseVRCourseList(const char* reply, CByteStream* stream, int length) {
  return DecodeItems(reply, length, stream, ETotalRule::kPresent, true, L"ParseVRCourseList",
                     [](CByteStream& out, const Json::Value& item) {
                       const bool fromSource = !TextAt(item, {"tech_info", "source", "location"}).empty();
                       const Json::Value& file = MemberAt(item, {"tech_info", fromSource ? "source" : "href"});
                       WriteVRHead(out, item, 0, TextAt(file, {"location"}), TextAt(item, {"preview", "png"}));
                       WriteVRTail(out, item, IntAt(file, {"size"}));
                     });
}

bool ParseCategoryDataList(const char* reply, CByteStream* stream, int length) {
  return DecodeItems(reply, length, stream, kCategoryData.totalRule, false, kCategoryData.decoder,
                     [](CByteStream& out, const Json::Value& item) {
                       for (const char* name : {"identifier", "title", "zv_code"}) {
                         out.WriteWString(TextAt(item, {name}));
                       }
                     });
}

bool ParseSchoolList(const char* reply, CByteStream* stream, int length) {
  return DecodeItems(
      reply, length, stream, ETotalRule::kNone, false, L"ParseSchoolList",
      [](CByteStream& out, const Json::Value& item) {
        const Json::Value& node = MemberAt(item, {"node_id"});
        out.WriteInt64(node.isInt64() ? node.asInt64() : 0);
        for (const char* name : {"name", "school_full_name", "address", "short_name"}) {
          out.WriteWString(TextAt(item, {name}));
        }
      },
      false);
}

bool ParseUploadVideoList(const char* reply, std::vector<CloudTitleEntry>& titles, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kUploadVideos, std::wstring(), &titles);
}

bool ParseUploadImageList(const char* reply, std::vector<CloudTitleEntry>& titles, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kUploadImages, std::wstring(), &titles);
}

bool ParseUploadAssetListA(const char* reply, std::vector<CloudTitleEntry>& titles, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kUploadAssetsA, std::wstring(), &titles);
}

bool ParseUploadAssetListB(const char* reply, std::vector<CloudTitleEntry>& titles, CByteStream* stream, int length) {
  return DecodeList(reply, length, stream, kUploadAssetsB, std::wstring(), &titles);
}

bool ParseAreaList(const char* reply, std::map<std::wstring, std::wstring>& areas, CByteStream* stream, int length) {
  Json::Value root;
  if (!ParseBoundedJson(reply, length, root)) {
    return false;
  }
  const Json::Value& items = MemberAt(root, {"items"});
  if (items.isArray()) {
    for (const Json::Value& item : items) {
      areas.emplace(TextAt(item, {"area_code"}), TextAt(item, {"area_name"}));
    }
  }
  if (stream != nullptr) {
    stream->position = 0;
  }
  return true;
}
