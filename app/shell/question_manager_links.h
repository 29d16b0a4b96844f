// What the local question manager (cloud layer) reaches above its layer: the
// presentation controller's insert queue, where its inserts and question
// updates go as the controller manager's commands, and the list bar's drive
// categories, opened through the explorer's services. Without a controller
// manager the commands go nowhere, as every other insert does then.
#pragma once

#include <string>

#include "cloud/question/local_question_peers.h"

class CControllerQuestionCommands : public IQuestionPresentationCommands {
 public:
  void InsertQuestion(const std::wstring& cefParamJson) override;
  void UpdateCef(const std::wstring& path, const std::wstring& id) override;
  void UpdateCefEx(const std::wstring& path, const std::wstring& id, const std::wstring& oldPath,
                   const std::wstring& oldId) override;
  void InsertWebTool(const std::wstring& text) override;
};

class CExplorerKobbinListBar : public IKobbinListBar {
 public:
  void OpenKobbinCategory(int categoryType) override;
};
