/*
 * Gives the local question manager its routing, its sync and the archive managers while one object
 * lives; the handles of the two installations are held as members.
 */
#include "app/frame/cloud_content_peers.h"

#include "cloud/archive/zv_cloud_question_manager.h"
#include "cloud/question/local_question_services.h"
#include "cloud/question/zv_cloud_local_question_manager.h"

CCloudContentPeers::CCloudContentPeers()
    : m_questionRouting(InstallLocalQuestionRouting(*CZVCloudLocalQuestionManager::GetInstance())),
      m_questionSync(InstallLocalQuestionSync(*CZVCloudLocalQuestionManager::GetInstance())) {
  CZVCloudLocalQuestionManager::GetInstance()->SetArchiveManagers(CZVCloudQuestionManager::GetInstance(),
                                                                   CZVCloudCoursewareObjectsManager::GetInstance());
}

CCloudContentPeers::~CCloudContentPeers() {
  // Runs before the members are released, so the archive managers are withdrawn first.
  CZVCloudLocalQuestionManager::GetInstance()->SetArchiveManagers(nullptr, nullptr);
}
