// What the version log window keeps and shows, apart from its window: the
// three caches under Setting\ (the release notes with the newest version code
// received, the like items, and this computer's like dates), the merge of a
// fresh answer, the order of the time line and a like once a day. The caches
// hold JSON in the ANSI code page, rewritten whole. UI thread only.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The version comparison: codes of the same number of parts compare part by
// part as numbers; codes of different lengths compare equal.
int CompareVersionCodes(const std::string& a, const std::string& b);
// A strict total order that agrees with CompareVersionCodes wherever that
// tells two codes apart: missing parts count as 0, and of codes equal so far
// the shorter goes first. Sorting needs such an order.
bool VersionCodeLess(const std::string& a, const std::string& b);

// "2016-12-20" -> "12-20"; a date without a dash keeps its text from byte 6 on.
std::string DayText(const std::string& date);
// year x 10000 + month x 100 + day of the local date now.
int32_t TodayNumber();

struct SLikeItem {
  int32_t id = 0;
  std::wstring text;  // its place from 1, a full stop, then the received text
  int32_t count = 0;
  bool likedToday = false;
};

// One row of the time line: a year header before an entry of a new year.
struct STimeLineRow {
  bool yearHeader = false;
  bool firstHeader = false;  // the header of the newest entry: no line above it
  std::string year;
  std::string day;
  std::string versionCode;
  std::string content;
  bool current = false;  // the newest entry, drawn in the current look
};

class CVersionLogCache {
 public:
  // The caches live in `settingFolder`.
  explicit CVersionLogCache(std::wstring settingFolder);

  // Reads the like dates, then the notes and likes when both files are there; true when they were.
  bool Load(int32_t today);
  const std::string& VersionCode() const { return m_versionCode; }
  // A fresh answer: the notes the cache lacks are appended and the cache rewritten; false when nothing changed.
  bool MergeVersionLog(const std::string& utf8Answer);
  // The like counts: their "result" goes to Praise.dat and, when it has items, becomes the like list.
  bool MergeLikes(const std::string& utf8Answer, int32_t today);
  // A like of the item at `position`: false, nothing changed, when there is none or it was liked today.
  bool Like(size_t position, int32_t today);

  const Json::Value& Items() const { return m_document["items"]; }
  const std::vector<SLikeItem>& Likes() const { return m_likes; }
  std::vector<STimeLineRow> TimeLine(const std::string& installedVersion) const;

  std::wstring VersionLogFile() const;
  std::wstring LikesFile() const;
  std::wstring LikeDatesFile() const;

 private:
  void ReadLikes(const Json::Value& result, int32_t today);
  void RecordLikeDate(int32_t id, int32_t date);

  std::wstring m_folder;
  Json::Value m_document{Json::objectValue};
  std::string m_versionCode;
  std::vector<SLikeItem> m_likes;
  std::map<int32_t, int32_t> m_likeDates;
};
