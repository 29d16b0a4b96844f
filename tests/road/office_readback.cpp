#include "tests/road/office_readback.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/unowrap/own_office.h"
#include "unowrap/controller.h"
#include "unowrap/uno_application.h"
#include "unowrap/uno_documents.h"

namespace orva::test::road {
namespace {

constexpr const char* kPipeOption = "--accept=pipe,name=";

std::string PipeOf(pid_t office) {
  std::ifstream in("/proc/" + std::to_string(office) + "/cmdline", std::ios::binary);
  const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = line.find(kPipeOption);
  if (at == std::string::npos) return {};
  const size_t start = at + std::string(kPipeOption).size();
  return line.substr(start, line.find(';', start) - start);
}

UNO::IController* Controller() {
  UNO::IUNODocuments* documents = GetUNOApplication()->GetDocuments();
  UNO::IUNOUIDocument* document = documents ? documents->GetCurrentDocument() : nullptr;
  return document ? document->GetController() : nullptr;
}

}  // namespace

bool COfficeReadback::Attach(pid_t program) {
  if (m_attached) return true;
  for (pid_t office : OfficePidsOf(program)) {
    const std::string pipe = PipeOf(office);
    if (pipe.empty()) continue;
    setenv("ORVASHOW_OFFICE_PIPE", pipe.c_str(), 1);
    m_attached = GetUNOApplication()->Initialize(true, nullptr);
    if (m_attached) return true;
  }
  return false;
}

int COfficeReadback::ShowSlide() {
  UNO::IController* controller = m_attached ? Controller() : nullptr;
  UNO::ISlideShowController* show = controller ? controller->GetSlideShowController() : nullptr;
  if (show == nullptr) return 0;
  const int slide = show->GetCurrentSlideIndex() + 1;
  show->Release();
  return slide;
}

int COfficeReadback::SlideCount() {
  UNO::IUNODocuments* documents = m_attached ? GetUNOApplication()->GetDocuments() : nullptr;
  UNO::IUNOUIDocument* document = documents ? documents->GetCurrentDocument() : nullptr;
  return document ? document->GetSlideCount() : 0;
}

bool COfficeReadback::Modified() {
  UNO::IUNODocuments* documents = m_attached ? GetUNOApplication()->GetDocuments() : nullptr;
  UNO::IUNOUIDocument* document = documents ? documents->GetCurrentDocument() : nullptr;
  return document != nullptr && document->IsModified();
}

}  // namespace orva::test::road
