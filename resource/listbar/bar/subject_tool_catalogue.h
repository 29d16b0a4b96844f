// What the cloud source's subject-tool row needs of the classroom's tool
// catalogue, which lies above the list bar: a subject's name, its tools and
// the number of tools with an editor. The program installs it at start-up;
// until then the catalogue knows no subject and no tool. The row's see-more
// opens the subject-tool browser (app/services/subject_tool_browser.h).
// UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/service_slot.h"
#include "cloud/model/subject_tool_models.h"

class ISubjectToolConfig {
 public:
  virtual ~ISubjectToolConfig() = default;
  // The subject's name; empty for a subject the catalogue does not know.
  virtual std::wstring FindToolEntry(const std::wstring& subjectCode) = 0;
  // The subject's tools in the catalogue's order; none for an unknown subject.
  virtual void FindTool(const std::wstring& subjectCode, std::vector<ModelHandle<CSubjectToolModel>>& tools) = 0;
  // The tools with an editor in the whole catalogue.
  virtual int GetToolCount() = 0;
  // The component page of a tool's module code; empty for a code the catalogue does not know.
  virtual std::wstring GetToolValue(const std::wstring&) { return {}; }
};

namespace subject_tool_catalogue {

struct SNoCatalogue : ISubjectToolConfig {
  std::wstring FindToolEntry(const std::wstring&) override { return {}; }
  void FindTool(const std::wstring&, std::vector<ModelHandle<CSubjectToolModel>>&) override {}
  int GetToolCount() override { return 0; }
};

}  // namespace subject_tool_catalogue

using SubjectToolConfigSlot = TServiceSlot<ISubjectToolConfig, subject_tool_catalogue::SNoCatalogue>;
