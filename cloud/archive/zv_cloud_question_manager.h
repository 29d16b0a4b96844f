// The archive downloads of questions (kind 6, a pass every second) and the
// question type labels of the local question pages (question_type_labels.h).
// One instance per process; the cloud start-up starts its worker.
#pragma once

#include "cloud/archive/zv_cloud_archive_manager.h"
#include "cloud/question/question_type_labels.h"

class CZVCloudQuestionManager : public CZVCloudArchiveManager {
 public:
  static CZVCloudQuestionManager* GetInstance();
  CZVCloudQuestionManager() : CZVCloudArchiveManager(kQuestionArchives) {}

  CQuestionTypeLabels& TypeLabels() { return m_labels; }
  bool LoadTypeLabels() { return m_labels.LoadTypeLabels(); }
  std::wstring GetQuestionType(const std::wstring& text) { return m_labels.GetQuestionType(text); }

 private:
  CQuestionTypeLabels m_labels;
};

// The archive downloads of courseware objects such as interactive questions
// (kind 7, a pass every two seconds). One instance per process.
class CZVCloudCoursewareObjectsManager : public CZVCloudArchiveManager {
 public:
  static CZVCloudCoursewareObjectsManager* GetInstance();
  CZVCloudCoursewareObjectsManager() : CZVCloudArchiveManager(kCoursewareObjectArchives) {}
};
