// CControlResultRouter: the frame's handler of event 1024, which the host's
// control worker posts with a byte stream once a command has run (the stream
// starts with the command's code). It brings the frame up to date: caption
// buttons, shade and start-up windows, the open file, the save-then-act
// answers. The stream is the handler's and is freed whatever the code.
// Subscribed while the router lives; UI thread only; owned by the frame.
#pragma once

#include <string>

#include "app/frame/routing/save_then_act.h"

class CByteStream;
class CMainFrame;
struct SEventRecord;

class CControlResultRouter {
 public:
  explicit CControlResultRouter(CMainFrame& frame);
  ~CControlResultRouter();

  // Always true.
  bool OnEventPPTControl(SEventRecord* record);
  CSaveThenAct& SaveThenAct() { return m_saveThenAct; }

 private:
  void NewDocument(int code, CByteStream& result);
  void Opened(int code, CByteStream& result);
  void RefusedOpen(const std::wstring& path, int problem);
  void Closed(CByteStream& result);
  void ForwardOpen(CByteStream& result);
  void PluginScan(CByteStream& result);
  void FloatingWindows(CByteStream& result);
  void NextSlideDone(CByteStream& result);
  void VideoList(CByteStream& result, bool changed);
  void ShowEndedOutside();

  CMainFrame& m_frame;
  CSaveThenAct m_saveThenAct;
};
