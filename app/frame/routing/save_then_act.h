// CSaveThenAct: a caller that wants the presentation saved and then X done
// posts the host's save with X's number; the host's answer comes here. The
// save answer decides whether the teacher must be asked, asks, and either
// runs X at once or starts the host's save-and-close, whose own answer runs
// X (ExecCommandAfterSave). A save-and-close that failed runs no follow-up:
// closing or leaving after a failed save would lose the teacher's work.
// UI thread only; owned by the frame.
#pragma once

#include <string>

#include "app/frame/routing/save_questions.h"

class CByteStream;
class CMainFrame;
struct ControlResultRecord;

class CSaveThenAct {
 public:
  explicit CSaveThenAct(CMainFrame& frame) : m_frame(frame), m_questions(frame) {}

  // Control code 14 and 4, read from just after the code.
  void OnSaveAnswer(CByteStream& answer);
  void OnSaveAndCloseAnswer(CByteStream& answer);
  void ExecCommandAfterSave(int followUp, int selector, const std::wstring& path, ControlResultRecord* record,
                            int openCount, int objectCount, bool afterClose);

  // The active document shows the frame's document path.
  void SetDocumentTitle();
  // The list bar hears of the saved presentation.
  static void AnnouncePresentation(const std::wstring& path);

 private:
  struct SSaveAnswer;
  int AskFor(const SSaveAnswer& answer, ControlResultRecord& record);
  void EndWithoutFollowUp();
  void ClosePresentation(const std::wstring& path, ControlResultRecord* record, int openCount);
  void PackAndUpload(const std::wstring& path, ControlResultRecord* record, int openCount, int objectCount);
  void SwitchHost();
  void SyncCourse(const std::wstring& path, bool afterClose);
  void RefuseFollowUp(int languageId);

  CMainFrame& m_frame;
  CSaveQuestions m_questions;
};
