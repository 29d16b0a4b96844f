#include "classroom/tools/subject_tool_view_ui.h"

#include <algorithm>

#include "classroom/pager/screen_pagger_ui.h"
#include "classroom/tools/subject_container_ui.h"
#include "classroom/tools/subject_tool_item_ui.h"
#include "cloud/tree/category_tree.h"
#include "core/text/string_convert.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "remote/packet/remote_packet.h"
#include "remote/processor/packet_processor.h"
#include "remote/push/tool_visibility_push.h"

namespace {

constexpr char kPlaySubjectToolEvent[] = "lua_PlaySubjectTool";
constexpr wchar_t kNewWordKey[] = L"NewWord";
constexpr int kGroupHeaderHeight = 40;

// The item kind a tool is shown with; none for a kind without a tile.
std::optional<int> ItemKindOf(const CSubjectToolModel& tool) {
  if (tool.kind == kSubjectToolKindTool || tool.kind == kSubjectToolKindNewWord) return CSubjectToolViewUI::kToolKind;
  if (tool.kind == kSubjectToolKindCalc) return CSubjectToolViewUI::kExecKind;
  return std::nullopt;
}

CSubjectToolItemUI* ItemOf(DuiLib::CControlUI* control) {
  for (; control != nullptr; control = control->GetParent()) {
    if (auto* item = dynamic_cast<CSubjectToolItemUI*>(control)) return item;
  }
  return nullptr;
}

}  // namespace

CSubjectToolViewUI::CSubjectToolViewUI() { RegisterLuaEvent(kPlaySubjectToolEvent); }

CSubjectToolViewUI::~CSubjectToolViewUI() {
  if (m_pManager) m_pManager->RemoveNotifier(this);
  if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->RemovePageListener(this);
}

void CSubjectToolViewUI::Init() {
  CInstrumentView::Init();
  m_bLoaded = false;
  m_pSections = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"subjects_tools"));
  CCategoryTree* tree = CCategoryTree::Existing();
  LoadSubjectTools(tree ? tree->GetSubjectCode() : std::wstring());
  if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->AddPageListener(this);
  if (m_pManager) m_pManager->AddNotifier(this);
}

void CSubjectToolViewUI::LoadSubjectTools(const std::wstring& code) {
  m_toolKeys.clear();
  SubjectToolConfig* catalogue = SubjectToolConfig::GetInstance();
  std::vector<SubjectToolGroupHandle> groups;
  if (!code.empty()) {
    if (catalogue->GetSubjectGroups(groups, code.c_str())) {
      AddSubjectContainer(catalogue->GetSubjectTitle(code), groups);
      CollectToolKeys(groups);
    }
  } else {
    std::vector<SubjectHandle> subjects;
    catalogue->GetAllSubjects(subjects);
    for (const SubjectHandle& subject : subjects) {
      if (!subject || !catalogue->GetGroupsOfSubject(subject, groups)) continue;
      AddSubjectContainer(subject->text, groups);
      CollectToolKeys(groups);
    }
  }
  if (m_pSections && m_pSections->GetCount() > 0) {
    if (auto* first = dynamic_cast<CSubjectContainerUI*>(m_pSections->GetItemAt(0))) first->Expand();
    if (auto* last = dynamic_cast<CSubjectContainerUI*>(m_pSections->GetItemAt(m_pSections->GetCount() - 1))) {
      last->SetLast(true);
      last->ApplyBannerImages();
    }
  }
  m_bLoaded = true;
  PushToolKeys();
}

void CSubjectToolViewUI::AddSubjectContainer(const std::wstring& title,
                                             const std::vector<SubjectToolGroupHandle>& groups) {
  if (!m_pSections) return;
  auto* section = new CSubjectContainerUI;
  m_pSections->Add(section);
  section->SetTitle(title);
  for (const SubjectToolGroupHandle& group : groups) {
    if (group) BuildGroupPanel(section->Body(), group);
  }
}

void CSubjectToolViewUI::BuildGroupPanel(DuiLib::CContainerUI* body, const SubjectToolGroupHandle& group) {
  const int count = static_cast<int>(group->tools.size());
  const bool allInTest = std::all_of(group->tools.begin(), group->tools.end(),
                                     [](const SubjectToolHandle& tool) { return tool->istest; });
  if (!body || count == 0 || allInTest) return;
  DuiLib::CContainerUI* panel = CreateGroupPanel(group->text);
  auto* list = panel ? dynamic_cast<DuiLib::CTileLayoutUI*>(panel->FindSubControl(L"group_list")) : nullptr;
  if (!list || list->GetColumns() <= 0) {
    delete panel;
    return;
  }
  const int columns = list->GetColumns();
  const int rows = (count + columns - 1) / columns;
  int placed = 0;
  for (const SubjectToolHandle& tool : group->tools) {
    const std::optional<int> kind = ItemKindOf(*tool.Get());
    CSubjectToolItemUI* item = kind ? CreateToolItem(*kind) : nullptr;
    if (!item) continue;
    item->SetModel(tool);
    item->SetFixedWidth(m_nItemWidth);
    item->SetFixedHeight(m_nItemHeight);
    list->Add(item);
    ++placed;
  }
  for (; placed < rows * columns; ++placed) {
    CSubjectToolItemUI* empty = CreateToolItem(kPlaceholderKind);
    if (!empty) break;
    empty->SetFixedWidth(m_nItemWidth);
    empty->SetFixedHeight(m_nItemHeight);
    list->Add(empty);
    empty->SetIconOnly();
  }
  const int listHeight = (rows - 1) * list->GetChildPadding() + rows * m_nItemHeight;
  list->SetFixedHeight(listHeight);
  panel->SetFixedHeight(listHeight + kGroupHeaderHeight);
  body->Add(panel);
}

DuiLib::CContainerUI* CSubjectToolViewUI::CreateGroupPanel(const std::wstring& title) {
  DuiLib::CDialogBuilder builder;
  auto* panel = dynamic_cast<DuiLib::CContainerUI*>(
      builder.Create(L"ScreenTool\\SubjectGroupStyle.xml", nullptr, nullptr, m_pManager));
  if (panel) {
    if (DuiLib::CControlUI* name = panel->FindSubControl(L"group_name")) name->SetText(title.c_str());
  }
  return panel;
}

CSubjectToolItemUI* CSubjectToolViewUI::CreateToolItem(int kind) {
  m_buildKind = kind;
  DuiLib::CDialogBuilder builder;
  return dynamic_cast<CSubjectToolItemUI*>(builder.Create(L"ScreenTool\\SubjectItemStyle.xml", nullptr, this, m_pManager));
}

DuiLib::CControlUI* CSubjectToolViewUI::CreateControl(const wchar_t* className) {
  if (std::wstring(className) != L"ToolItem") return nullptr;
  if (m_buildKind == kExecKind) return new CExecToolItemUI;
  if (m_buildKind == kToolKind || m_buildKind == kPlaceholderKind) return new CSubjectToolItemUI;
  return nullptr;
}

void CSubjectToolViewUI::CollectToolKeys(const std::vector<SubjectToolGroupHandle>& groups) {
  CSubjectToolCatalogue& phones = CPacketProcessor::GetInstance()->SubjectTools();
  for (const SubjectToolGroupHandle& group : groups) {
    if (!group) continue;
    for (const SubjectToolHandle& tool : group->tools) {
      if (tool->toolKey.empty() || std::find(m_toolKeys.begin(), m_toolKeys.end(), tool->toolKey) != m_toolKeys.end()) {
        continue;
      }
      m_toolKeys.push_back(tool->toolKey);
      phones.SetSubjectToolTitleByKey(tool->text, tool->toolKey);
      phones.UpdateSubjectToolIconPath(tool->toolKey, tool->icon);
    }
  }
}

void CSubjectToolViewUI::PushToolKeys() {
  CSubjectToolCatalogue& phones = CPacketProcessor::GetInstance()->SubjectTools();
  phones.SetCurrentSubjectTools(m_toolKeys);
  SToolVisibility visibility;
  visibility.toolKeys = m_toolKeys;
  CRemotePacket holder;
  PushMobileControlVisible(phones, visibility, holder);
}

void CSubjectToolViewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  if (msg.pSender->GetName() == L"subject_item") OnToolItemClicked(msg);
  if (msg.pSender->GetName() == L"btn_subject_close") HideView();
}

void CSubjectToolViewUI::OnToolItemClicked(DuiLib::TNotifyUI& msg) {
  CSubjectToolItemUI* item = ItemOf(msg.pSender);
  if (!item || item->IsIconOnly()) return;
  item->Execute(this);
  if (!item->Model() || item->Model()->toolKey != kNewWordKey) HideView();
}

bool CSubjectToolViewUI::RunToolByKey(const std::wstring& key) {
  auto* item = m_pSections ? dynamic_cast<CSubjectToolItemUI*>(m_pSections->FindSubControl(key.c_str())) : nullptr;
  if (!item || item->IsIconOnly()) return false;
  item->Execute(this);
  return true;
}

void CSubjectToolViewUI::SetSide(bool left) {
  if (!m_pSections) return;
  for (int index = 0; index < m_pSections->GetCount(); ++index) {
    if (auto* section = dynamic_cast<CSubjectContainerUI*>(m_pSections->GetItemAt(index))) section->SetSide(left);
  }
}

void CSubjectToolViewUI::OnLuaEvent(const std::string& name, const std::string& argument) {
  if (name == kPlaySubjectToolEvent) SubjectToolConfig::GetInstance()->OpenTool(Utf8ToWide(argument));
}
