/*
 * Decides in steps: no screen tool bar means no, a question path from the classroom means yes, and
 * otherwise a visible embedded page decides.
 */
#include "remote/processor/question_page.h"

#include "remote/processor/phone_log.h"
#include "core/sibling/window_helpers.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "remote/processor/phone_neighbours.h"

bool IsQuestionPage() {
  const std::shared_ptr<IPhoneClassroom> classroom = PhoneClassroom::Get();
  if (!classroom->HasScreenToolbar()) {
    PhoneLog(L"InteractClassControl - GetMainInstrument Failed, MainInstPtr is NULL");
    return false;
  }
  const std::wstring question = classroom->GetKyrToolMetadataPath();
  PhoneLog(L"IsQuestionPage, Question Type=%s", question.c_str());
  if (!question.empty()) {
    return true;
  }
  if (HWND host = FindWindow(kBrowserControlClass, nullptr)) {
    HWND page = reinterpret_cast<HWND>(GetWindowLongPtr(host, GWLP_USERDATA));
    // The page's handle comes from the host window's user data and may be null or outlive its
    // window, so it is checked before its visibility counts.
    if (page && IsWindow(page) && IsWindowVisible(page)) {
      return true;
    }
  }
  PhoneLog(L"IsQuestionPage, ret false");
  return false;
}
