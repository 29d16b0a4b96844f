// CFrameEventHandlers: the frame's subscribers to event-bus events of its
// caption and floating windows, one table from event to handler: the chapter
// shown in the caption (1001), the update window's refresh (1002), the
// host's document operations (1003), the end of an insert (1025) and a
// phone's login for an action (1032). Each handler answers true, so that
// later subscribers still run; the streams of 1003 and 1025 are freed here,
// those of 1001 and 1032 stay their publishers'.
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
  bool OnLoginForAction(SEventRecord* record);

 private:
  struct SEntry {
    int32_t event;
    bool (CFrameEventHandlers::*handler)(SEventRecord*);
  };
  static const SEntry kTable[];

  void QuestionInserted(CByteStream& result);
  void VRInserted(CByteStream& result);
  void BrowserContentUpdated(CByteStream& result);
  void DocumentSaved(CByteStream& saved);

  CMainFrame& m_frame;
};
