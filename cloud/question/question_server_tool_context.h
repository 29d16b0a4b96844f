// The program's tool context: the current chapter, the signed-in user and
// the local question server the program runs, for the launchers and the page
// addresses below the cloud layer. A page address asked for while the server
// is not running starts it (bounded), as the course player does, so that the
// address names the port that server really listens on.
//
// User-interface thread for the server's members.
#pragma once

#include "app/tools/tool_context.h"

class CLocalQuestionServer;

class CQuestionServerToolContext : public IToolContext {
 public:
  explicit CQuestionServerToolContext(CLocalQuestionServer* server) : m_server(server) {}

  bool GetCurrentChapter(std::wstring& id, std::wstring& title) override;
  int32_t UserId() override;
  // No organisation is known to this program's accounts.
  int64_t OrganisationId() override { return 0; }
  bool IsPresentationHost64() override { return false; }
  int QuestionServerPort() override;
  int QuestionServerControlPort() override;
  std::string QuestionServerKey() override;
  bool StartQuestionServer() override { return Running(); }

 private:
  bool Running();

  CLocalQuestionServer* m_server;
};
