/*
 * Keeps one lazily made instance and asks for a pop-up host before the inherited initialisation
 * runs.
 */
#include "resource/preview/host/question_top_state_window.h"

CQuestionTopStateWindow* CQuestionTopStateWindow::GetInstance() {
  static CQuestionTopStateWindow* instance = new CQuestionTopStateWindow();
  return instance;
}

void CQuestionTopStateWindow::InitWindow() {
  SetPopupHost(true);
  CSuperEditStateWindow::InitWindow();
}
