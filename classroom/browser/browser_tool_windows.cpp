/*
 * Fetches the three window objects, registers the host class of each and only then installs each
 * object in its two slots, so that code reaching a window through a slot finds the class MakeHost
 * needs already registered.
 */
#include "classroom/browser/browser_tool_windows.h"

#include "classroom/browser/new_ocx_question_ui.h"
#include "classroom/browser/new_web_question_ui.h"
#include "classroom/browser/new_word_activate_ui.h"

void InstallBrowserToolWindows(HINSTANCE instance) {
  CNewOcxQuestionUI* question = CNewOcxQuestionUI::GetInstance();
  CNewWebQuestionUI* webQuestion = CNewWebQuestionUI::GetInstance();
  CNewWordActivateUI* wordCard = CNewWordActivateUI::GetInstance();
  question->RegisterHostClass(instance);
  webQuestion->RegisterHostClass(instance);
  wordCard->RegisterHostClass(instance);
  NewOcxQuestionUISlot::Install(question);
  NewOcxQuestionSlot::Install(question);
  NewWebQuestionUISlot::Install(webQuestion);
  NewWebQuestionSlot::Install(webQuestion);
  NewWordActivateUISlot::Install(wordCard);
  NewWordActivateSlot::Install(wordCard);
}
