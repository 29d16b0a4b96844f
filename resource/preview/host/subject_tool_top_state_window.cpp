/*
 * Hands out the one instance, made on the first call and kept afterwards.
 */
#include "resource/preview/host/subject_tool_top_state_window.h"

CSubjectToolTopStateWindow* CSubjectToolTopStateWindow::GetInstance() {
  static CSubjectToolTopStateWindow* instance = new CSubjectToolTopStateWindow();
  return instance;
}
