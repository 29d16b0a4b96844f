#include "cloud/decode/courseware_list_decoders.h"

#include <mutex>
#include <utility>

#include "cloud/decode/list_answer.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

std::mutex g_settingsLock;
std::wstring g_markedProvider = L"\u5b9e\u9a8c\u6821";  // the marked school's short name
MissingResourceReporter g_reporter;

bool Present(const Json::Value& value, std::initializer_list<const char*> names) {
  return !MemberAt(value, names).isNull();
}

void ReportMissing(const Json::Value& item) {
  MissingResourceReporter reporter;
  {
    std::lock_guard lock(g_settingsLock);
    reporter = g_reporter;
  }
  if (reporter) {
    reporter(BuildMissingResourceReport(TextAt(item, {"title"}), TextAt(item, {"identifier"})));
  }
}

int32_t ProviderFlag(const Json::Value& item) {
  return TextAt(item, {"life_cycle", "provider"}) == MarkedProviderName() ? 1 : 0;
}

// A file entry's location; sets missing when the entry has none.
std::wstring LocationOf(const Json::Value& file, bool& missing) {
  if (!Present(file, {"location"})) {
    missing = true;
  }
  return TextAt(file, {"location"});
}

struct STemplate {
  std::wstring format;
  std::wstring url1024;
  std::wstring url1200;
  int32_t size1024 = 0;
  int32_t size1200 = 0;
  bool missing = false;
};

STemplate ReadTemplate(const Json::Value& item) {
  STemplate picture;
  const Json::Value& tech = MemberAt(item, {"tech_info"});
  if (tech.isNull()) {
    picture.missing = true;
    return picture;
  }
  if (Present(tech, {"source"})) {
    picture.format = Present(tech, {"source", "format"}) ? TextAt(tech, {"source", "format"}) : picture.format;
    picture.url1024 = picture.url1200 = LocationOf(MemberAt(tech, {"source"}), picture.missing);
    picture.size1024 = IntAt(tech, {"source", "size"});
  }
  if (Present(tech, {"photographic_1024"})) {
    const Json::Value& file = MemberAt(tech, {"photographic_1024"});
    picture.format = Present(file, {"format"}) ? TextAt(file, {"format"}) : picture.format;
    if (Present(file, {"location"})) {
      picture.url1024 = TextAt(file, {"location"});
    } else {
      picture.missing = true;
    }
    picture.size1024 = Present(file, {"size"}) ? IntAt(file, {"size"}) : picture.size1024;
  }
  if (Present(tech, {"photographic_1200"})) {
    const Json::Value& file = MemberAt(tech, {"photographic_1200"});
    if (Present(file, {"location"})) {
      picture.url1200 = TextAt(file, {"location"});
    } else {
      picture.missing = true;
    }
    picture.size1200 = Present(file, {"size"}) ? IntAt(file, {"size"}) : picture.size1200;
  }
  return picture;
}

struct SCourseware {
  int32_t formatKind = 0;
  std::wstring fileUrl;
  std::wstring md5;
  int32_t size = 0;
  bool missing = false;
};

SCourseware ReadCourseware(const Json::Value& item) {
  SCourseware courseware;
  const Json::Value& tech = MemberAt(item, {"tech_info"});
  const Json::Value& source = MemberAt(tech, {"source"});
  const Json::Value& href = MemberAt(tech, {"href"});
  if (tech.isNull() || (source.isNull() && href.isNull())) {
    courseware.missing = true;
    return courseware;
  }
  const std::wstring format = Present(href, {"format"}) ? TextAt(href, {"format"}) : TextAt(source, {"format"});
  if (!source.isNull()) {
    courseware.md5 = TextAt(source, {"md5"});
    courseware.size = IntAt(source, {"size"});
    courseware.size = courseware.size == 0 && Present(href, {"size"}) ? IntAt(href, {"size"}) : courseware.size;
  }
  if (format == L"zvp") {
    courseware.formatKind = 1;
    for (const char* package : {"offline_webp", "offline"}) {
      if (Present(tech, {package})) {
        courseware.fileUrl = LocationOf(MemberAt(tech, {package}), courseware.missing);
        break;
      }
    }
    return courseware;
  }
  courseware.formatKind = format == L"zvf/cw-x" ? 2 : 0;
  courseware.fileUrl = LocationOf(source.isNull() ? href : source, courseware.missing);
  return courseware;
}

// The slide thumbnails "Slide1" ... "SlideN", N the number of preview members.
std::vector<std::wstring> SlideThumbnails(const Json::Value& item, bool big) {
  std::vector<std::wstring> slides;
  const Json::Value& preview = MemberAt(item, {"preview"});
  if (!preview.isObject()) {
    return slides;
  }
  for (Json::ArrayIndex i = 1; i <= preview.size(); ++i) {
    const std::string name = "Slide" + std::to_string(i);
    if (!Present(preview, {name.c_str()})) {
      continue;
    }
    std::wstring url = TextAt(preview, {name.c_str()});
    const size_t at = url.rfind(L"Thumbnails");
    if (big && at != std::wstring::npos) {
      url.insert(at + 10, L"_Big");
    }
    slides.push_back(url);
  }
  return slides;
}

bool DecodeCoursewares(const char* reply, int length, CByteStream* stream, bool big,
                       std::vector<CloudTitleEntry>* titles, const wchar_t* decoder) {
  CListAnswer answer;
  if (stream == nullptr || !answer.Parse(reply, length, ETotalRule::kPresent, decoder)) {
    return false;
  }
  stream->WriteInt(static_cast<int32_t>(answer.Items().size()));
  for (const Json::Value& item : answer.Items()) {
    const SCourseware courseware = ReadCourseware(item);
    if (courseware.missing) {
      ReportMissing(item);
    }
    const int32_t provider = ProviderFlag(item);
    stream->WriteInt(courseware.formatKind);
    stream->WriteInt(provider);
    stream->WriteWString(TextAt(item, {"title"}));
    stream->WriteWString(TextAt(item, {"identifier"}));
    stream->WriteWString(courseware.fileUrl);
    stream->WriteWString(courseware.md5);
    stream->WriteInt(courseware.size);
    const std::vector<std::wstring> slides = SlideThumbnails(item, big);
    stream->WriteInt(static_cast<int32_t>(slides.size()));
    for (const std::wstring& slide : slides) {
      stream->WriteWString(slide);
    }
    stream->WriteInt(provider);
    stream->WriteWString(ItemText(item));
    if (titles != nullptr && Present(item, {"preview"})) {
      titles->push_back({TextAt(item, {"title"}), TextAt(item, {"identifier"}), courseware.fileUrl});
    }
  }
  answer.WriteTail(*stream);
  stream->position = 0;
  return true;
}

}  // namespace

void SetMarkedProviderName(const std::wstring& name) {
  std::lock_guard lock(g_settingsLock);
  g_markedProvider = name;
}

std::wstring MarkedProviderName() {
  std::lock_guard lock(g_settingsLock);
  return g_markedProvider;
}

void SetMissingResourceReporter(MissingResourceReporter reporter) {
  std::lock_guard lock(g_settingsLock);
  g_reporter = std::move(reporter);
}

std::string BuildMissingResourceReport(const std::wstring& title, const std::wstring& identifier) {
  const std::string message = WideToAnsi(L"[PPT File Url Missing]: " + title + L" | " + identifier);
  return "missing_resource=" + EscapeFormSeparators(message);
}

bool ParsePPTTemplateList(const char* reply, CByteStream* stream, int length) {
  CListAnswer answer;
  if (stream == nullptr || !answer.Parse(reply, length, ETotalRule::kPresent, L"ParsePPTTemplateList")) {
    return false;
  }
  std::vector<std::pair<const Json::Value*, STemplate>> written;
  for (const Json::Value& item : answer.Items()) {
    STemplate picture = ReadTemplate(item);
    if (picture.missing) {
      ReportMissing(item);
    }
    if (picture.format == L"image/jpeg") {
      written.emplace_back(&item, std::move(picture));
    }
  }
  stream->WriteInt(static_cast<int32_t>(written.size()));
  for (const auto& [item, picture] : written) {
    const int32_t provider = ProviderFlag(*item);
    stream->WriteInt(1);
    stream->WriteInt(provider);
    stream->WriteWString(TextAt(*item, {"title"}));
    stream->WriteWString(TextAt(*item, {"identifier"}));
    stream->WriteInt(picture.size1024);
    stream->WriteInt(picture.size1200);
    stream->WriteWString(picture.url1024);
    stream->WriteWString(picture.url1200);
    stream->WriteWString(TextAt(*item, {"life_cycle", "last_update"}));
    stream->WriteInt(provider);
    stream->WriteWString(ItemText(*item));
  }
  answer.WriteTail(*stream);
  stream->position = 0;
  return true;
}

bool ParseCoursewareList(const char* reply, CByteStream* stream, int length) {
  return DecodeCoursewares(reply, length, stream, true, nullptr, L"ParseCoursewareList");
}

bool ParseCoursewareTitleList(const char* reply, std::vector<CloudTitleEntry>& titles, int length,
                              CByteStream* stream) {
  return DecodeCoursewares(reply, length, stream, false, &titles, L"ParseCoursewareTitleList");
}
