#include "app/services/show_services.h"
#include "cloud/question/local_question_services.h"
#include "cloud/question/slot_installation.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "net/download_result.h"

namespace {

class CLocalQuestionSync : public IZVCloudLocalQuestionManager {
 public:
  explicit CLocalQuestionSync(CZVCloudLocalQuestionManager& manager) : m_manager(manager) {}
  bool Exists() override { return true; }
  void SyncQuestions(const std::wstring& text, Delegate delegate) override {
    m_pending = std::move(delegate);
    m_manager.SyncQuestions(MakeHttpDelegate(this, &CLocalQuestionSync::OnSynchronised), text);
  }
  bool OnSynchronised(void* argument) {
    const auto& reply = *static_cast<const CDownloadResult*>(argument);
    Delegate pending = std::move(m_pending);
    m_pending = nullptr;
    if (pending) {
      pending(reply.code, reply.data != nullptr ? std::string(reply.data, static_cast<size_t>(reply.length)) : "");
    }
    return true;
  }

 private:
  CZVCloudLocalQuestionManager& m_manager;
  Delegate m_pending;
};

}  // namespace

std::shared_ptr<void> InstallLocalQuestionSync(CZVCloudLocalQuestionManager& manager) {
  return InstallInSlot<ZVCloudLocalQuestionManagerSlot>(std::make_unique<CLocalQuestionSync>(manager));
}
