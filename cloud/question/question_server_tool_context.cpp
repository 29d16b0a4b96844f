#include "cloud/question/question_server_tool_context.h"

#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "cloud/question/local_question_server.h"

bool CQuestionServerToolContext::GetCurrentChapter(std::wstring& id, std::wstring& title) {
  id = GetCurrentChapterGuid();
  title = id.empty() ? std::wstring() : GetCurrentChapterTitle();
  return !id.empty();
}

int32_t CQuestionServerToolContext::UserId() {
  const ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user == nullptr ? 0 : static_cast<int32_t>(user->UserId());
}

bool CQuestionServerToolContext::Running() { return m_server != nullptr && m_server->Start(); }

int CQuestionServerToolContext::QuestionServerPort() { return Running() ? m_server->HttpPort() : 0; }

int CQuestionServerToolContext::QuestionServerControlPort() { return Running() ? m_server->ControlPort() : 0; }

std::string CQuestionServerToolContext::QuestionServerKey() { return Running() ? m_server->RequestKey() : ""; }
