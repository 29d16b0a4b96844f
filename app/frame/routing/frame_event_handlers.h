// CFrameEventHandlers: the frame's subscribers to event-bus events of its
// caption and floating windows, one table from event to handler: the chapter
// shown in the caption (1001), the update window's refresh (1002), the
// host's document operations (1003) and the end of an insert (1025). Each
// handler answers true, so that later subscribers still run; the streams of
// 1003 and 1025 are freed here, that of 1001 stays its publisher's.
// Subscribed while it lives; UI thread only; owned by the frame.
#pragma once

#include <cstdint>

class CByteStream;
class CMainFrame;
struct SEventRecord;

class CFrameEventHandlers {
 public:
  explicit CFrameEventHandlers(CMainFrame& frame);
  ~CFrameEventHandlers();

  bool OnChapterChanged(SEventRecord* record);
  bool OnRefreshUpdateWindow(SEventRecord* record);
  bool OnPPTOperation(SEventRecord* record);
  bool OnInsertDone(SEventRecord* record);

 private:
  struct SEntry {
    int32_t event;
    bool (CFrameEventHandlers::*handler)(SEventRecord*);
  };
  static const SEntry kTable[];

  void QuestionInserted(CByteStream& result);
  void VRInserted(CByteStream& result);

  CMainFrame& m_frame;
};
