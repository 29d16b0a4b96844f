#include "classroom/tools/classroom_companions.h"

#include "classroom/catalogue/subject_tool_config.h"
#include "classroom/toolbar/instrument_companions.h"
#include "classroom/tools/interact_tiles.h"
#include "core/log/log.h"

namespace {

class CClassroomCompanions : public instrument_companions::SNone {
 public:
  void SubjectTool(const std::wstring& networkId, bool open) override {
    if (!open) return;
    if (!SubjectToolConfig::GetInstance()->OpenTool(networkId)) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SubjectToolsControl, Tool NetworkID(%s) is Invalid",
               networkId.c_str());
    }
  }
  void LoadInteractTools(CInteractToolViewUI& view) override { ::LoadInteractTools(view); }
  void RunInteractTile(DuiLib::CControlUI* body, CInteractToolViewUI& view) override { ::RunInteractTile(body, view); }
};

CClassroomCompanions g_companions;

}  // namespace

void InstallInstrumentCompanions() { InstrumentCompanionsSlot::Install(&g_companions); }
void UninstallInstrumentCompanions() { InstrumentCompanionsSlot::Install(nullptr); }
