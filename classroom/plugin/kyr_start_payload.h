// The start of a classroom lesson: the slide show's stream the presentation
// controller reports (the slide area, the presentation, its exam pages), the
// session's teacher, class and lists, and the one JSON document the plug-in
// is started with. The stream and the session are read at the boundary so
// that building the document is a plain function of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

class CByteStream;

struct SKyrStartStream {
  float left = 0, top = 0, right = 0, bottom = 0;
  std::wstring presentation;
  std::vector<std::pair<std::wstring, int>> examPages;  // page address, page index
};

// Bounded by the bytes written: a short stream reads as zeros, and the page
// count is cut to the pages that can be there.
SKyrStartStream ReadKyrStartStream(const CByteStream& stream);

struct SKyrStartSession {
  uint32_t userId = 0;
  std::wstring nickName;
  int64_t schoolId = 0;  // 0: no school found
  std::wstring schoolName;
  bool relogin = false;
  bool freeMode = false;
  std::wstring classId, className, gradeId, gradeName;
  std::wstring students, groups, devices;  // JSON texts
  std::wstring accessToken, macKey;
  std::wstring subject, subjectName, chapter, chapterName, book, bookName;
  std::string serverIp;  // as the presence check received it
};

// The signed-in teacher's session as the plug-in is started with it.
SKyrStartSession ReadKyrStartSession();

struct SKyrStart {
  Json::Value document;
  // One per exam page, in stream order; empty for a page that is not a local player page.
  std::vector<std::wstring> examFolders;
  int slideLeft = 0, slideTop = 0, slideWidth = 0, slideHeight = 0;
};

SKyrStart BuildKyrStart(const SKyrStartStream& stream, const SKyrStartSession& session);

// The document as the log may show it: no token, the lists only counted.
Json::Value KyrStartForLog(const Json::Value& document);
// The entries under "items" of a list text; 0 when it is no such list.
int CountKyrListItems(const std::wstring& list);
