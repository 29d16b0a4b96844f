#include "app/shell/question_manager_links.h"

#include "app/services/owners/explorer_services.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

CPPTControllerManager* Controllers() { return CPPTControllerManager::GetExistingInstance(); }

}  // namespace

void CControllerQuestionCommands::InsertQuestion(const std::wstring& cefParamJson) {
  if (CPPTControllerManager* manager = Controllers()) manager->InsertQuestionByThread(cefParamJson, nullptr);
}

void CControllerQuestionCommands::UpdateCef(const std::wstring& path, const std::wstring& id) {
  if (CPPTControllerManager* manager = Controllers()) manager->UpdateCefByThread(path, id);
}

void CControllerQuestionCommands::UpdateCefEx(const std::wstring& path, const std::wstring& id,
                                              const std::wstring& oldPath, const std::wstring& oldId) {
  if (CPPTControllerManager* manager = Controllers()) manager->UpdateCefExByThread(path, id, oldPath, oldId);
}

void CControllerQuestionCommands::InsertWebTool(const std::wstring& text) {
  if (CPPTControllerManager* manager = Controllers()) manager->InsertWebToolByThread(text);
}

void CExplorerKobbinListBar::OpenKobbinCategory(int categoryType) {
  ExplorerServicesSlot::Get().OpenKobbinCategory(categoryType);
}
