#include "classroom/tools/classroom_companions.h"

#include "app/controls/control_factory.h"
#include "app/tools/add_tool_script.h"
#include "classroom/browser/new_web_question_ui.h"
#include "classroom/browser/new_word_activate_ui.h"
#include "classroom/catalogue/subject_tool_config.h"
#include "classroom/desktop/desktop_instrument_ui.h"
#include "classroom/live/live_dlg_ui.h"
#include "classroom/toolbar/instrument_companions.h"
#include "classroom/toolbar/instrument_item_ui.h"
#include "classroom/toolbar/instrument_kinds.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/tools/interact_tiles.h"
#include "classroom/tools/new_word_view_ui.h"
#include "classroom/tools/show_kyr_fail_info.h"
#include "classroom/tools/subject_tool_view_ui.h"
#include "core/log/log.h"
#include "platform/dui/dialog_builder.h"
#include "remote/processor/packet_processor.h"

namespace {

constexpr int kSubjectKind = 0;
constexpr int kNewWordKind = 1;

// The two kinds' views: the skin each is built from and its root element.
struct SKindView {
  int kind;
  const wchar_t* skin;
  const wchar_t* element;
  CInstrumentView* (*make)();
};
const SKindView kKindViews[] = {
    {kSubjectKind, L"ScreenTool\\SubjectToolView.xml", L"SubjectToolView", []() -> CInstrumentView* { return new CSubjectToolViewUI; }},
    {kNewWordKind, L"ScreenTool\\NewWordCardView.xml", L"NewWordView", []() -> CInstrumentView* { return new CNewWordViewUI; }},
};

// Answers a view's skin with the view, and the program's own controls in it.
class CKindViewBuilder : public DuiLib::IDialogBuilderCallback {
 public:
  explicit CKindViewBuilder(const SKindView& view) : m_view(view) {}
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override {
    return std::wstring(className) == m_view.element ? m_view.make() : CreateProgramControl(className);
  }

 private:
  const SKindView& m_view;
};

// Both columns' items of a kind share one view, as the other views are shared.
CInstrumentView* CreateKindViewIn(const SKindView& kind, DuiLib::CTabLayoutUI* tab) {
  if (auto* made = dynamic_cast<CInstrumentView*>(tab->FindSubControl(kind.element))) return made;
  CKindViewBuilder callback(kind);
  DuiLib::CDialogBuilder builder;
  auto* view = dynamic_cast<CInstrumentView*>(builder.Create(kind.skin, nullptr, &callback, tab->GetManager()));
  if (!view) return nullptr;
  // A tab shows its first item from the start: an empty one goes first, so the bar opens with no view shown.
  if (tab->GetCount() == 0) {
    auto* nothing = new DuiLib::CContainerUI;
    nothing->SetMouseEnabled(false);
    tab->Add(nothing);
  }
  tab->Add(view);
  view->SetVisible(false);
  return view;
}

CNewWordViewUI* NewWordView() {
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  CInstrumentItemUI* item = bar ? bar->GetActiveNewWordItem() : nullptr;
  return item ? dynamic_cast<CNewWordViewUI*>(item->GetView()) : nullptr;
}

// Phones name a tool by its number; a name that is no number is taken as the key itself.
std::wstring KeyOfNetworkId(const std::wstring& networkId) {
  const bool numeric = !networkId.empty() && networkId.size() < 9 &&
                       networkId.find_first_not_of(L"0123456789") == std::wstring::npos;
  return numeric ? CPacketProcessor::GetInstance()->SubjectTools().GetSubjectToolKey(std::stoi(networkId)) : networkId;
}

// Through the bar's subject view when it was made, so the tile's own player is ended at a page change.
bool OpenSubjectTool(const std::wstring& key) {
  if (key.empty()) return false;
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  CInstrumentItemUI* item = bar ? bar->GetInstrumentItem(bar->GetInstrumentIndexByName(InstrumentCaption(kSubjectKind))) : nullptr;
  if (auto* view = item ? dynamic_cast<CSubjectToolViewUI*>(item->GetView()) : nullptr) return view->RunToolByKey(key);
  return SubjectToolConfig::GetInstance()->OpenTool(key);
}

class CClassroomCompanions : public instrument_companions::SNone {
 public:
  CInstrumentView* CreateKindView(int kind, DuiLib::CTabLayoutUI* tab) override {
    for (const SKindView& view : kKindViews) {
      if (view.kind == kind && tab) return CreateKindViewIn(view, tab);
    }
    return nullptr;
  }
  bool RunNewWordSearch() override {
    CNewWordViewUI* view = NewWordView();
    return view && view->IsVisible() && view->Search();
  }
  void SubjectTool(const std::wstring& networkId, bool open) override {
    if (!open) {
      // The phone's id goes into the script as a string, whatever it holds.
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SubjectTool, Close:%s", networkId.c_str());
      const std::wstring script = BuildRemoveToolScript(networkId);
      CNewWebQuestionUI::GetInstance()->ExecuteJS(script);
      CNewWordActivateUI::GetInstance()->ExecuteJS(script);
      return;
    }
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SubjectTool, Open:%s", networkId.c_str());
    if (!OpenSubjectTool(KeyOfNetworkId(networkId))) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SubjectToolsControl, Tool NetworkID(%s) is Invalid",
               networkId.c_str());
    }
  }
  void ShowPlugInWait(HWND owner) override { CShowKyrFailInfo::GetInstance()->Show(owner); }
  void OpenLiveDialog(HWND owner) override { CLiveDlgUI::Open(owner); }
  void ReturnToDesktop() override { CDesktopInstrumentUI::Open(); }
  bool HasDesktopInstrument() override { return CDesktopInstrumentUI::Current() != nullptr; }
  void SetDesktopInstrumentPlayMode() override {
    if (CDesktopInstrumentUI* bar = CDesktopInstrumentUI::Current()) bar->SetPlayMode();
  }
  void LoadInteractTools(CInteractToolViewUI& view) override { ::LoadInteractTools(view); }
  void RunInteractTile(DuiLib::CControlUI* body, CInteractToolViewUI& view) override { ::RunInteractTile(body, view); }
};

CClassroomCompanions g_companions;

}  // namespace

void InstallInstrumentCompanions() { InstrumentCompanionsSlot::Install(&g_companions); }
void UninstallInstrumentCompanions() { InstrumentCompanionsSlot::Install(nullptr); }
