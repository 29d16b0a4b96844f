#include "misc/help/version_log.h"

#include <algorithm>
#include <optional>
#include <ctime>
#include <set>

#include "core/files/atomic_file.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

std::vector<std::string> Parts(const std::string& code) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t dot = code.find('.', from);
    parts.push_back(code.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    if (dot == std::string::npos) return parts;
    from = dot + 1;
  }
}

// The part's leading decimal digits, 0 when there are none.
long long Number(const std::string& part) {
  long long value = 0;
  for (char c : part) {
    if (c < '0' || c > '9' || value > 99999999999LL) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The caches hold text of the ANSI code page; the program parses UTF-8.
std::optional<Json::Value> ReadCache(const std::wstring& path) {
  std::string ansi;
  if (!ReadWholeFile(path, ansi) || ansi.empty()) return std::nullopt;
  Json::Value value;
  if (!Json::Reader().parse(WideToUtf8(AnsiToWide(ansi)), value)) return std::nullopt;
  return value;
}

void WriteCache(const std::wstring& path, const Json::Value& value) {
  WriteFileAtomically(path, WideToAnsi(Utf8ToWide(Json::StyledWriter().write(value))));
}

std::optional<Json::Value> ParseAnswer(const std::string& utf8) {
  Json::Value value;
  if (!Json::Reader().parse(utf8, value)) return std::nullopt;
  return value;
}

}  // namespace

int CompareVersionCodes(const std::string& a, const std::string& b) {
  const std::vector<std::string> left = Parts(a);
  const std::vector<std::string> right = Parts(b);
  if (left.size() != right.size()) return 0;
  for (size_t i = 0; i < left.size(); ++i) {
    if (Number(left[i]) != Number(right[i])) return Number(left[i]) < Number(right[i]) ? -1 : 1;
  }
  return 0;
}

bool VersionCodeLess(const std::string& a, const std::string& b) {
  const std::vector<std::string> left = Parts(a);
  const std::vector<std::string> right = Parts(b);
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const long long l = i < left.size() ? Number(left[i]) : 0;
    const long long r = i < right.size() ? Number(right[i]) : 0;
    if (l != r) return l < r;
  }
  if (left.size() != right.size()) return left.size() < right.size();
  return a < b;
}

std::string DayText(const std::string& date) {
  const size_t dash = date.find('-');
  if (dash != std::string::npos && dash >= 1) return date.substr(dash + 1);
  return date.size() > 6 ? date.substr(6) : std::string();
}

int32_t TodayNumber() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

CVersionLogCache::CVersionLogCache(std::wstring settingFolder) : m_folder(std::move(settingFolder)) {}

std::wstring CVersionLogCache::VersionLogFile() const { return JoinPath(m_folder, L"VersionLog.dat"); }
std::wstring CVersionLogCache::LikesFile() const { return JoinPath(m_folder, L"Praise.dat"); }
std::wstring CVersionLogCache::LikeDatesFile() const { return JoinPath(m_folder, L"PraiseDate.dat"); }

bool CVersionLogCache::Load(int32_t today) {
  if (const std::optional<Json::Value> dates = ReadCache(LikeDatesFile()); dates && dates->isArray()) {
    for (const Json::Value& entry : *dates) {
      const int32_t id = entry["id"].isInt() ? entry["id"].asInt() : 0;
      m_likeDates.emplace(id, entry["date"].isInt() ? entry["date"].asInt() : 0);  // the first of an id wins
    }
  }
  if (!FileExists(VersionLogFile()) || !FileExists(LikesFile())) return false;
  if (std::optional<Json::Value> document = ReadCache(VersionLogFile()); document && document->isObject()) {
    m_document = *document;
    if (m_document["versionCode"].isString()) m_versionCode = m_document["versionCode"].asString();
  }
  if (const std::optional<Json::Value> likes = ReadCache(LikesFile())) ReadLikes(*likes, today);
  return true;
}

bool CVersionLogCache::MergeVersionLog(const std::string& utf8Answer) {
  const std::optional<Json::Value> answer = ParseAnswer(utf8Answer);
  if (!answer || !answer->isArray() || answer->empty()) return false;
  Json::Value items = m_document["items"].isArray() ? m_document["items"] : Json::Value(Json::arrayValue);
  std::set<std::string> known;
  for (const Json::Value& item : items) known.insert(item["versionCode"].asString());
  // An answer that repeats what the cache holds (a refresh from an old bound) adds no second copy.
  for (const Json::Value& entry : *answer) {
    if (known.insert(entry["versionCode"].asString()).second) items.append(entry);
  }
  m_document["items"] = items;
  m_versionCode = (*answer)[answer->size() - 1]["versionCode"].asString();
  m_document["versionCode"] = m_versionCode;
  WriteCache(VersionLogFile(), m_document);
  return true;
}

bool CVersionLogCache::MergeLikes(const std::string& utf8Answer, int32_t today) {
  const std::optional<Json::Value> answer = ParseAnswer(utf8Answer);
  if (!answer || !answer->isObject() || answer->empty()) return false;
  const Json::Value& result = (*answer)["result"];
  WriteCache(LikesFile(), result);
  if (result.isArray() && !result.empty()) ReadLikes(result, today);
  return true;
}

void CVersionLogCache::ReadLikes(const Json::Value& result, int32_t today) {
  if (!result.isArray() || result.empty()) return;
  m_likes.clear();
  for (Json::ArrayIndex i = 0; i < result.size(); ++i) {
    const Json::Value& element = result[i];
    SLikeItem item;
    if (element["id"].isInt()) item.id = element["id"].asInt();
    if (element["num"].isInt()) item.count = element["num"].asInt();
    const std::wstring text = element["text"].isString() ? Utf8ToWide(element["text"].asString()) : L"";
    item.text = std::to_wstring(i + 1) + L"." + text;
    const auto date = m_likeDates.find(item.id);
    item.likedToday = date != m_likeDates.end() && date->second >= today;
    m_likes.push_back(std::move(item));
  }
}

bool CVersionLogCache::Like(size_t position, int32_t today) {
  if (position >= m_likes.size() || m_likes[position].likedToday) return false;
  SLikeItem& item = m_likes[position];
  ++item.count;
  item.likedToday = true;
  m_likeDates[item.id] = today;  // a refresh the same day still shows the like
  RecordLikeDate(item.id, today);
  return true;
}

void CVersionLogCache::RecordLikeDate(int32_t id, int32_t date) {
  Json::Value entry(Json::objectValue);
  entry["id"] = id;
  entry["date"] = date;
  if (!FileExists(LikeDatesFile())) {
    Json::Value dates(Json::arrayValue);
    dates.append(entry);
    WriteCache(LikeDatesFile(), dates);
    return;
  }
  std::optional<Json::Value> dates = ReadCache(LikeDatesFile());
  if (!dates) return;  // a file that cannot be read is the teacher's to keep
  if (dates->isArray()) {
    bool found = false;
    for (Json::Value& kept : *dates) {
      if (kept["id"].isInt() && kept["id"].asInt() == id) {
        kept["date"] = date;
        found = true;
        break;
      }
    }
    if (!found) dates->append(entry);
  }
  WriteCache(LikeDatesFile(), *dates);
}

std::vector<STimeLineRow> CVersionLogCache::TimeLine(const std::string& installedVersion) const {
  std::vector<Json::Value> entries;
  const Json::Value& items = Items();
  if (!items.isArray()) return {};
  for (Json::ArrayIndex i = items.size(); i > 0; --i) entries.push_back(items[i - 1]);
  std::stable_sort(entries.begin(), entries.end(), [](const Json::Value& a, const Json::Value& b) {
    return VersionCodeLess(b["versionCode"].asString(), a["versionCode"].asString());
  });
  std::vector<STimeLineRow> rows;
  std::string lastYear;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string version = entries[i]["versionCode"].asString();
    if (CompareVersionCodes(version, installedVersion) > 0) continue;
    const std::string date = WideToAnsi(Utf8ToWide(entries[i]["date"].asString()));
    const std::string year = date.substr(0, 4);
    if (rows.empty() || year != lastYear) {
      STimeLineRow header;
      header.yearHeader = true;
      header.firstHeader = i == 0;
      header.year = year;
      rows.push_back(header);
      lastYear = year;
    }
    STimeLineRow row;
    row.day = WideToUtf8(AnsiToWide(DayText(date)));
    row.versionCode = version;
    row.content = entries[i]["content"].asString();
    row.current = i == 0;  // a newest entry left out leaves no entry in the current look
    rows.push_back(row);
  }
  return rows;
}
