#include "cloud/question/question_type_labels.h"

#include <json/json.h>

#include <filesystem>

#include "app/settings/app_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "cloud/decode/list_answer.h"
#include "cloud/question/question_metadata.h"
#include "core/files/atomic_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

constexpr uintmax_t kLabelFileLimit = 4 << 20;
constexpr size_t kGuidLength = 36;

const struct {
  const char* array;
  int32_t group;
} kLabelArrays[] = {
    {"basic_question", CQuestionTypeLabels::kBasicQuestionGroup},
    {"interact_question", CQuestionTypeLabels::kInteractQuestionGroup},
    {"interact_tool", CQuestionTypeLabels::kInteractToolGroup},
};

std::wstring Text(const Json::Value& value) { return value.isString() ? Utf8ToWide(value.asString()) : L""; }

std::wstring LabelFile() { return JoinPath(GetAppDirectory(), L"Package\\nodejs\\app\\prepare\\mapping"); }

std::wstring DataRoot() { return JoinPath(GetAppDirectory(), L"Package\\nodejs\\app\\userdatas"); }

std::wstring DataFolder(const wchar_t* kind) {
  return JoinPath(GetAppDirectory(), std::wstring(L"Package\\nodejs\\app\\userdatas\\edu\\uvk\\") + kind);
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// The text from `from` up to `to`, or to the end when `to` lies before `from`.
std::wstring Span(const std::wstring& text, size_t from, size_t to) {
  return text.substr(from, to >= from ? to - from : std::wstring::npos);
}

std::wstring DecodedMetadataFile(const std::wstring& folder) {
  return UrlDecode(WideToUtf8(folder + L"/metadata.json"));
}

bool IsInside(const std::filesystem::path& file, const std::wstring& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(ToFsPath(folder), error);
  if (error) return false;
  const std::filesystem::path relative = file.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

bool CQuestionTypeLabels::LoadTypeLabels() {
  if (m_loaded) return true;
  m_loaded = true;
  return LoadTypeLabelsFrom(LabelFile(), WideToUtf8(GetAppSettings()->GetLanguageCode()));
}

bool CQuestionTypeLabels::LoadTypeLabelsFrom(const std::wstring& file, const std::string& language) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(ToFsPath(file), error);
  std::string bytes;
  if (error || size > kLabelFileLimit || !ReadWholeFile(file, bytes)) return false;
  Json::Value root;
  if (!ParseBoundedJson(bytes.data(), static_cast<int>(bytes.size()), root) || !root.isObject()) return true;
  for (const auto& [array, group] : kLabelArrays) {
    const Json::Value& items = root[array];
    if (!items.isArray()) continue;
    for (const Json::Value& item : items) {
      if (!item.isObject()) continue;
      QuestionTypeLabel record{group, Text(item["code"]), Text(item["type"]), L""};
      const Json::Value& i18n = item["i18n"];
      if (i18n.isObject()) record.label = Text(i18n[language]);
      if (record.label.empty()) record.label = Text(item["label"]);
      m_records.push_back(std::move(record));
    }
  }
  return true;
}

std::wstring CQuestionTypeLabels::GetQuestionType(const std::wstring& text) {
  LoadTypeLabels();
  if (text.empty()) return {};
  for (const QuestionTypeLabel& record : m_records) {
    if (record.label == text || record.code == text) return record.type;
  }
  return {};
}

std::wstring CQuestionTypeLabels::MetadataFileOf(int mode, const std::wstring& address) const {
  std::wstring folder = GetAppDirectory();
  std::wstring guid;
  if (const size_t p = address.find(L"question.html#/"); p != std::wstring::npos && p + 15 + kGuidLength < address.size()) {
    guid = address.substr(p + 15, kGuidLength);
    folder = DataFolder(L"questions");
  }
  if (const size_t q = address.find(L"&id=");
      Contains(address, L"interaction/#/") && q != std::wstring::npos && q + 4 + kGuidLength < address.size()) {
    guid = address.substr(q + 4, kGuidLength);
    folder = DataFolder(L"interaction");
  }
  std::wstring given;
  if (const size_t r = address.find(L"prepare/edit.html?file_path="), amp = address.find(L'&');
      r != std::wstring::npos && amp != std::wstring::npos) {
    given = DecodedMetadataFile(Span(address, r + 28, amp));
  }
  if (const size_t s = address.find(L"?&file_path="), v = address.find(L".pkg&");
      s != std::wstring::npos && v != std::wstring::npos && v + 8 < address.size()) {
    given = DecodedMetadataFile(Span(address, s + 12, v + 4));
  }
  if (!given.empty()) return IsQuestionStoreFile(given) ? given : std::wstring();
  if (mode == 1 && !guid.empty()) return JoinPath(JoinPath(folder, guid + L".pkg"), L"metadata.json");
  if (mode == 2 && m_exercises != nullptr) {
    const std::wstring current = m_exercises->CurrentQuestionFolder();
    if (Contains(current, guid)) return JoinPath(current, L"metadata.json");
  }
  return {};
}

// A page names its package by a path of its own: only a package of the
// question stores (the local server's data, the cloud cache) or the one the
// exercises window holds is read.
bool CQuestionTypeLabels::IsQuestionStoreFile(const std::wstring& file) const {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(ToFsPath(file), error);
  if (error) return false;
  const std::wstring exercises = m_exercises != nullptr ? m_exercises->CurrentQuestionFolder() : L"";
  return IsInside(resolved, DataRoot()) || IsInside(resolved, GetZVCloudDirectory()) ||
         IsInside(resolved, exercises);
}

void CQuestionTypeLabels::ResolveQuestionTypeLabel(int mode, const std::wstring& address, std::wstring& label,
                                                   int32_t& group) {
  LoadTypeLabels();
  label.clear();
  std::wstring type, code, identifier;
  const std::wstring metadata = MetadataFileOf(mode, address);
  if (!metadata.empty()) ParseQuestionMetadata(metadata, *this, type, code, identifier);
  const QuestionTypeLabel* found = nullptr;
  for (const QuestionTypeLabel& record : m_records) {
    if (!type.empty() && record.code == type) {
      found = &record;
      break;
    }
  }
  for (size_t i = 0; found == nullptr && i < m_records.size(); ++i) {
    const std::wstring& t = m_records[i].type;
    if (!t.empty() && (Contains(address, L"/" + t + L"?") || Contains(address, L"&question_type=" + t + L"&") ||
                       Contains(address, L"&question_type=" + t))) {
      found = &m_records[i];
    }
  }
  if (found != nullptr) {
    label = found->label;
    group = found->group;
  }
}
