// Records every announcement of a chapter (event 1001) that reaches it.
#pragma once

#include <string>
#include <vector>

#include "cloud/current/current_chapter.h"
#include "core/events/event_bus.h"

struct SAnnouncement {
  std::wstring guid;
  std::wstring title;
  int32_t flag;
};

class CChapterListener {
 public:
  bool OnEvent(SEventRecord* record) {
    auto* stream = reinterpret_cast<CByteStream*>(record->first);
    SAnnouncement announcement;
    announcement.guid = stream->ReadWString();
    announcement.title = stream->ReadWString();
    announcement.flag = stream->ReadInt();
    announcements.push_back(announcement);
    currentSeen = GetCurrentChapterGuid();
    return true;
  }
  std::vector<SAnnouncement> announcements;
  std::wstring currentSeen;  // what a subscriber reads while it is told
};
