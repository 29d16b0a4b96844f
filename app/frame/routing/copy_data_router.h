// CCopyDataRouter: what the main frame does with the WM_COPYDATA records that
// a second copy of the program, the program's own windows, its sibling
// programs (the audio program, the 3D presentation tool, the question
// editor) and outside processes send it. One table row per code gives the
// payload's form, its size limit and the handler; a payload that is null
// where text is needed, or at or over its limit, is ignored with answer 1.
//
// Every handler copies what it needs before it returns (the payload lives
// only while the message is handled) and hands longer work on: to the host's
// workers, to posted frame messages, or to the owning subsystem. The audio
// program's events and the classroom events it relays (40001 to 40004) are
// taken only from the process this program started.
// UI thread only; owned by the frame.
#pragma once

#include <string>

#include "platform/win/copy_data.h"
#include "platform/win/win_types.h"

class CMainFrame;

// What a handler gets: the sender's window, the code and the payload read in its form.
struct SCopyDataCall {
  HWND sender = nullptr;
  ULONG_PTR code = 0;
  DWORD size = 0;
  std::wstring wide;
  std::string narrow;
};

class CCopyDataRouter {
 public:
  explicit CCopyDataRouter(CMainFrame& frame) : m_frame(frame) {}

  LRESULT Route(HWND sender, const COPYDATASTRUCT& data);

 private:
  enum class EPayload { None, Wide, Narrow };
  struct SRoute {
    ULONG_PTR code;
    EPayload payload;
    DWORD limit;  // 0: no limit
    LRESULT (CCopyDataRouter::*handle)(const SCopyDataCall&);
  };
  static const SRoute kRoutes[];

  LRESULT NextSlide(const SCopyDataCall&);
  LRESULT PrevSlide(const SCopyDataCall&);
  LRESULT ExitSlideShow(const SCopyDataCall&);
  LRESULT JsonEvent(const SCopyDataCall& call);
  LRESULT AudioProgramEvent(const SCopyDataCall& call);
  LRESULT ClassroomNextSlide(const SCopyDataCall& call);
  LRESULT ClassroomPrevSlide(const SCopyDataCall& call);
  LRESULT RefocusBrowserWindows(const SCopyDataCall&);
  LRESULT ReattachApplication(const SCopyDataCall&);
  LRESULT OfficeShowEvent(const SCopyDataCall& call);
  LRESULT OpenDocument(const SCopyDataCall& call);
  LRESULT LocalQuestion(const SCopyDataCall& call);
  LRESULT LocalQuestionMessage(const SCopyDataCall& call);
  LRESULT OpenLink(const SCopyDataCall& call);
  LRESULT ExplorerUpload(const SCopyDataCall& call);
  LRESULT SlideObjectLink(const SCopyDataCall& call);
  LRESULT InsertAction(const SCopyDataCall&);
  LRESULT BrowserReady(const SCopyDataCall&);
  LRESULT CubeshowMessage(const SCopyDataCall& call);
  LRESULT CubeshowOnFolder(const SCopyDataCall& call);
  LRESULT LuaCopyData(const SCopyDataCall& call);
  LRESULT LuaCopyDataCommand(const SCopyDataCall& call);

  bool OpenRequestRefused();
  void PostUICommand(WPARAM action);

  CMainFrame& m_frame;
};
