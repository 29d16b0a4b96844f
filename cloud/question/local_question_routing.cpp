#include "app/services/routing_services.h"
#include "cloud/question/local_question_services.h"
#include "cloud/question/slot_installation.h"
#include "cloud/question/zv_cloud_local_question_manager.h"

namespace {

class CLocalQuestionRouting : public ILocalQuestionManager {
 public:
  explicit CLocalQuestionRouting(CZVCloudLocalQuestionManager& manager) : m_manager(manager) {}
  // 1002 and 1003 differ only in the message their record names.
  void OnCopyData(int, const std::string& json) override { m_manager.OnCopyData(json); }
  void HandleQuestionMessage(const std::string& json) override { m_manager.HandleQuestionMessage(json); }

 private:
  CZVCloudLocalQuestionManager& m_manager;
};

}  // namespace

std::shared_ptr<void> InstallLocalQuestionRouting(CZVCloudLocalQuestionManager& manager) {
  return InstallInSlot<LocalQuestionManagerSlot>(std::make_unique<CLocalQuestionRouting>(manager));
}
