/*
 * Hands each page answer unchanged to the browser library's single instance.
 */
#include "app/frame/routing/page_answers.h"

#include "app/browser/zv_cef_lib.h"

void IPageAnswers::Answer(HWND page, const std::wstring& method, const std::wstring& json) {
  CZvCefLib::GetInstance()->IpcInfo(page, method, json);
}
