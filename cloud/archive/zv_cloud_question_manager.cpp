/*
 * Both accessors go through the singleton template with their own class, so questions and
 * courseware objects have separate job tables and workers.
 */
#include "cloud/archive/zv_cloud_question_manager.h"

#include "core/thread/singleton.h"

CZVCloudQuestionManager* CZVCloudQuestionManager::GetInstance() {
  return orva::CSingleton<CZVCloudQuestionManager>::GetInstance();
}

CZVCloudCoursewareObjectsManager* CZVCloudCoursewareObjectsManager::GetInstance() {
  return orva::CSingleton<CZVCloudCoursewareObjectsManager>::GetInstance();
}
