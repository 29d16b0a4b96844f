// CUICommandDispatcher: the frame's queue of user-interface actions (message
// 2027), one table from action code to handler. Caption buttons, menus, the
// insert popup, the slide-show tools, the classroom plug-in and the routers
// post an action with an optional argument; each handler checks what its
// action depends on (a slide show on screen, a ready host, the host mode, a
// login, the classroom plug-in's components) and hands the work to the host,
// the frame or a later subsystem through app/services. Before any action but
// the download manager's own the download manager is put away and the
// action's guide anchor told it was used; after every action, while the
// audio program asks for it, one more queued message is served. A refusal
// during a show is shown over the show window. UI thread only; owned by the
// frame.
#pragma once

#include <string>

#include "platform/win/win_types.h"

class CMainFrame;

class CUICommandDispatcher {
 public:
  explicit CUICommandDispatcher(CMainFrame& frame) : m_frame(frame) {}

  // Always 1.
  LRESULT OnUICommand(WPARAM action, LPARAM argument);

 private:
  // What refuses an action while a slide show is on screen.
  enum class ERefusal { kNever, kWhilePlaying, kWhilePlayingInOfficeSuite };
  using Handler = void (CUICommandDispatcher::*)(LPARAM);
  struct SEntry {
    WPARAM action;
    Handler handler;
    ERefusal refusal = ERefusal::kNever;
  };
  static const SEntry kTable[];

  void Dispatch(WPARAM action, LPARAM argument);
  bool Refused(ERefusal refusal) const;

  void ShowAboutMenu(LPARAM);
  void NewPresentation(LPARAM);
  void OpenPresentation(LPARAM argument);
  void SavePresentation(LPARAM argument);
  void MoveSelectedShape(LPARAM);
  void PostCommand23(LPARAM);
  void ShowInsertMenu(LPARAM);
  void InsertPicture(LPARAM);
  void InsertFlash(LPARAM);
  void InsertVideo(LPARAM);
  void ShowLocalPrepare(LPARAM);
  void Play(LPARAM);
  void ShowPhoneConnection(LPARAM);
  void SwitchHost(LPARAM);
  void ShowRules(LPARAM);
  void ShowPublishCard(LPARAM);
  void ChangeHostMode(LPARAM argument);
  void ShowLive(LPARAM);
  void ShowImPage(LPARAM);
  void AskStopShow(LPARAM);
  void AnswerStopShow(LPARAM argument);
  void AlertClassroom(LPARAM);
  void LoadClassroomPlugin(LPARAM);
  void ToggleDownloadManager(LPARAM);
  void ShowAccount(LPARAM);
  void NextChapter(LPARAM);
  void ShowChapters(LPARAM);
  void PreviousChapter(LPARAM);
  void ShowShowToolBar(LPARAM);
  void ShowDesktopTool(LPARAM);

  // The file of the kind the teacher chose, or empty when cancelled or of another kind.
  std::wstring ChooseInsertFile(WPARAM action);
  void Save(int followUp);

  CMainFrame& m_frame;
};
