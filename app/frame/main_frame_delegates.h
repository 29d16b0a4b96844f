// The three kinds of delegate the main frame hands out, each bound to one of
// its member handlers: for the event bus, for the toolkit's event sources and
// for HTTP replies. A delegate compares equal to another made from the same
// frame and handler, which is how a subscription is taken back.
#pragma once

#include "core/events/event_delegate.h"
#include "core/events/http_delegate.h"
#include "platform/dui/delegate.h"

class CMainFrame;

inline CEventDelegate<CMainFrame> MakeMainFrameEventDelegate(CMainFrame* frame,
                                                             bool (CMainFrame::*handler)(SEventRecord*)) {
  return MakeEventDelegate(frame, handler);
}

inline DuiLib::CDelegate MakeMainFrameDelegate(CMainFrame* frame, bool (CMainFrame::*handler)(void*)) {
  return DuiLib::MakeDelegate(frame, handler);
}

inline CHttpDelegate<CMainFrame> MakeMainFrameHttpDelegate(CMainFrame* frame, bool (CMainFrame::*handler)(void*)) {
  return MakeHttpDelegate(frame, handler);
}
