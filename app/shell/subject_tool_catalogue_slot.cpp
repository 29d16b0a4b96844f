#include "app/shell/subject_tool_catalogue_slot.h"

#include "classroom/catalogue/subject_tool_config.h"
#include "resource/listbar/bar/subject_tool_catalogue.h"

namespace {

class CClassroomToolCatalogue : public ISubjectToolConfig {
 public:
  std::wstring FindToolEntry(const std::wstring& subjectCode) override {
    return SubjectToolConfig::GetInstance()->GetSubjectTitle(subjectCode);
  }
  void FindTool(const std::wstring& subjectCode, std::vector<ModelHandle<CSubjectToolModel>>& tools) override {
    if (!SubjectToolConfig::GetInstance()->GetSubjectTools(subjectCode.c_str(), tools)) tools.clear();
  }
  int GetToolCount() override { return SubjectToolConfig::GetInstance()->GetToolCount(); }
  std::wstring GetToolValue(const std::wstring& moduleCode) override {
    return SubjectToolConfig::GetInstance()->GetToolValue(moduleCode);
  }
};

}  // namespace

void InstallSubjectToolCatalogue() {
  static CClassroomToolCatalogue catalogue;
  SubjectToolConfigSlot::Install(&catalogue);
}
