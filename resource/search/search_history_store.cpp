/*
 * Holds the keyword history as a list in memory and as one JSON line in the code page on disk.
 * Load parses into a list apart and takes it over only when the whole file reads well. Add and
 * Remove change the list in memory first and then hand it to Write. None of them loads by itself,
 * so an Add without a Load before it replaces the file with what memory holds.
 */
#include "resource/search/search_history_store.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "cloud/statistics/compact_json.h"
#include "core/files/atomic_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/debug_output.h"

namespace {

// Text in the ANSI code page, or false for bytes that do not come back the same.
bool DecodeStrictAnsi(const Json::Value& value, std::wstring& text) {
  if (!value.isString()) return false;
  const std::string bytes = value.asString();
  text = AnsiToWide(bytes);
  // The conversion reports no error here, so the way back is the test: bytes that return changed
  // fail the comparison.
  return WideToAnsi(text) == bytes;
}

bool ParseHistory(const std::string& bytes, std::vector<SSearchHistoryEntry>& entries) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &root, nullptr) || !root.isArray()) return false;
  for (const Json::Value& item : root) {
    if (!item.isObject()) return false;
    SSearchHistoryEntry entry;
    // A missing key reads as a JSON null, which is no string, so one incomplete entry refuses the
    // whole file.
    if (!DecodeStrictAnsi(item["date"], entry.date) || !DecodeStrictAnsi(item["keyword"], entry.keyword)) return false;
    entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

std::wstring FormatDateYmd(std::time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local)) return L"";
  wchar_t text[16] = {};
  return std::wcsftime(text, std::size(text), L"%Y-%m-%d", &local) ? text : L"";
}

bool CSearchHistoryStore::Load() {
  m_entries.clear();
  std::string bytes;
  if (!std::filesystem::exists(ToFsPath(m_file))) return true;
  // Parsed apart, since ParseHistory may have added entries before it fails on a later one.
  std::vector<SSearchHistoryEntry> read;
  if (!ReadWholeFile(m_file, bytes) || !ParseHistory(bytes, read)) {
    OutputDebugStringW(L"The search history file is not a history; it is left until the next search.\r\n");
    return false;
  }
  if (read.size() > kMaxEntries) read.resize(kMaxEntries);
  m_entries = std::move(read);
  return true;
}

void CSearchHistoryStore::Add(const std::wstring& keyword, std::time_t now) {
  // Stored as the code page gives it back, so that a repeat of the same text finds it.
  SSearchHistoryEntry fresh{FormatDateYmd(now), AnsiToWide(WideToAnsi(keyword))};
  std::erase_if(m_entries, [&](const SSearchHistoryEntry& old) { return old.keyword == fresh.keyword; });
  // Makes room for one: ten entries left are cut to nine, which drops the last and oldest. If the
  // repeat was erased above, at most nine are left and nothing more goes.
  if (m_entries.size() >= kMaxEntries) m_entries.resize(kMaxEntries - 1);
  m_entries.insert(m_entries.begin(), std::move(fresh));
  Write();
}

void CSearchHistoryStore::Remove(const std::wstring& keyword) {
  std::erase_if(m_entries, [&](const SSearchHistoryEntry& old) { return old.keyword == keyword; });
  Write();
}

void CSearchHistoryStore::Clear() {
  m_entries.clear();
  // With the error code a failed removal, such as of a file in use, does not throw.
  std::error_code ignored;
  std::filesystem::remove(ToFsPath(m_file), ignored);
}

void CSearchHistoryStore::Write() const {
  Json::Value root(Json::arrayValue);
  for (const SSearchHistoryEntry& entry : m_entries) {
    Json::Value item(Json::objectValue);
    item["date"] = WideToAnsi(entry.date);
    item["keyword"] = WideToAnsi(entry.keyword);
    root.append(item);
  }
  if (!WriteFileAtomically(m_file, CompactJsonLine(root))) {
    OutputDebugStringW(L"The search history could not be written; the old file stays.\r\n");
  }
}
