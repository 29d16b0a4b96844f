#include "app/frame/routing/slide_object_link.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "cloud/model/word_card.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"

namespace {

constexpr wchar_t kScheme[] = L"zezudovudiza://";

void LogRefused(const wchar_t* what, const std::wstring& value) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Slide object link refused: %s '%s'", what, value.c_str());
}

std::wstring Field(const SlideLinkFields& fields, const wchar_t* key) {
  auto found = fields.find(key);
  return found == fields.end() ? std::wstring() : found->second;
}

bool AllOf(const std::wstring& text, int (*isKind)(wint_t)) {
  return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [isKind](wchar_t c) {
           return c < 0x80 && isKind(static_cast<wint_t>(c));
         });
}

int Decimal(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& root) {
  const auto relative = folder.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::optional<SlideLinkFields> ParseSlideObjectLink(const std::wstring& link) {
  const size_t scheme = link.find(kScheme);
  const size_t lastSlash = link.rfind(L'/');
  if (scheme == std::wstring::npos || lastSlash == std::wstring::npos) return std::nullopt;
  const size_t from = scheme + std::char_traits<wchar_t>::length(kScheme);
  if (lastSlash <= from) return std::nullopt;
  SlideLinkFields fields;
  ParseQueryString(link.substr(from, lastSlash - from), fields);
  return fields;
}

std::optional<SPictureLink> ReadPictureLink(const SlideLinkFields& fields) {
  const std::wstring slide = Field(fields, L"SlideId");
  const std::wstring shape = Field(fields, L"ShapeId");
  const std::wstring crc = Field(fields, L"Crc");
  if (!AllOf(slide, std::iswdigit) || !AllOf(shape, std::iswdigit) || !AllOf(crc, std::iswxdigit)) {
    LogRefused(L"PICTURE", slide + L"_" + shape + L"_" + crc);
    return std::nullopt;
  }
  SPictureLink picture;
  picture.picture = ProgramPath(L"Cache\\Background", slide + L"_" + shape + L"_" + crc + L".png");
  picture.slideId = Decimal(slide);
  picture.shapeId = Decimal(shape);
  picture.width = Decimal(Field(fields, L"Width"));
  picture.height = Decimal(Field(fields, L"Height"));
  return picture;
}

std::optional<std::string> BuildWordCardJson(const SlideLinkFields& fields) {
  const std::wstring root = Field(fields, L"resourceRoot");
  std::error_code error;
  const auto folder = std::filesystem::weakly_canonical(ToFsPath(NativeRelativePath(root)), error);
  const auto program = std::filesystem::weakly_canonical(ToFsPath(GetAppDirectory()), error);
  if (root.empty() || !std::filesystem::is_directory(folder, error) || !IsInside(folder, program)) {
    LogRefused(L"WORDCARD resourceRoot", root);
    return std::nullopt;
  }
  SWordCardPage page;
  page.identify = Field(fields, L"identify");
  page.phonetic = Field(fields, L"phonetic");
  page.folder = root;
  page.scene = L"InClass";
  page.content = Field(fields, L"content");
  return WriteWordCardJson(page, WideToUtf8(Field(fields, L"eventName")));
}
