#include "classroom/tools/interact_tiles.h"

#include "classroom/catalogue/interact_tool_config.h"
#include "classroom/toolbar/instrument_item_ui.h"
#include "classroom/toolbar/interact_tool_view_ui.h"
#include "classroom/tools/interact_course_tool_item_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/tile_layout_ui.h"

namespace {

constexpr wchar_t kItemStyle[] = L"ScreenTool\\SubjectItemStyle.xml";
constexpr int kStudentToolboxId = 11;
constexpr int kHomeworkCommentId = 104;

enum class ETileKind { Plain, StudentToolbox, HomeworkComment };

ETileKind KindOf(const CInteractToolModel& tool) {
  if (tool.is_kyr && tool.kyr_id == kStudentToolboxId) return ETileKind::StudentToolbox;
  if (!tool.is_kyr && tool.kyr_id == kHomeworkCommentId) return ETileKind::HomeworkComment;
  return ETileKind::Plain;
}

// Answers the style's "ToolItem" with the tile class of the kind being built.
class CTileBuilder : public DuiLib::IDialogBuilderCallback {
 public:
  explicit CTileBuilder(ETileKind kind) : m_kind(kind) {}
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override {
    if (std::wstring(className) != L"ToolItem") return nullptr;
    switch (m_kind) {
      case ETileKind::StudentToolbox:
        return new CStudentToolboxItemUI;
      case ETileKind::HomeworkComment:
        return new CHomeworkCommentItemUI;
      case ETileKind::Plain:
        break;
    }
    return new CInteractCourseToolItemUI;
  }

 private:
  ETileKind m_kind;
};

DuiLib::CTileLayoutUI* ListOf(CInteractToolViewUI& view, const wchar_t* name) {
  return dynamic_cast<DuiLib::CTileLayoutUI*>(view.FindSubControl(name));
}

// Built apart from the list: the tile takes its tool before the list initialises it.
CInteractCourseToolItemUI* BuildTile(CInteractToolViewUI& view, const InteractToolHandle& tool) {
  CTileBuilder callback(tool ? KindOf(*tool.Get()) : ETileKind::Plain);
  DuiLib::CDialogBuilder builder;
  auto* tile =
      dynamic_cast<CInteractCourseToolItemUI*>(builder.Create(kItemStyle, nullptr, &callback, view.GetManager()));
  if (!tile) return nullptr;
  if (tool) {
    tile->SetModel(tool);
    tile->OnVisibleChanged += DuiLib::CDelegate(&view, [&view](void*) {
      RelayoutInteractTools(view);
      return true;
    });
  }
  tile->SetFixedWidth(view.ItemWidth());
  tile->SetFixedHeight(view.ItemHeight());
  return tile;
}

}  // namespace

void LoadInteractTools(CInteractToolViewUI& view) {
  InteractToolConfig* catalogue = InteractToolConfig::GetInstance();
  if (!catalogue->IsLoaded()) catalogue->SetLoaded(catalogue->Load());
  const std::vector<InteractToolHandle> tools = catalogue->Tools();
  view.BuildToolGrid(static_cast<int>(tools.size()));
  DuiLib::CTileLayoutUI* list = ListOf(view, L"interact_list");
  if (!list || tools.empty()) return;
  const int cells = ToolGridFor(static_cast<int>(tools.size()), list->GetColumns()).cells();
  for (int cell = 0; cell < cells; ++cell) {
    const InteractToolHandle tool = cell < static_cast<int>(tools.size()) ? tools[cell] : InteractToolHandle();
    CInteractCourseToolItemUI* tile = BuildTile(view, tool);
    if (!tile) continue;
    list->Add(tile);
    if (!tool) tile->SetIconOnly();
    if (DuiLib::CControlUI* body = tile->FindSubControl(L"subject_item")) body->SetName(L"interact_item");
  }
}

void RunInteractTile(DuiLib::CControlUI* body, CInteractToolViewUI& view) {
  for (DuiLib::CControlUI* at = body; at != nullptr; at = at->GetParent()) {
    if (auto* tile = dynamic_cast<CInteractCourseToolItemUI*>(at)) {
      if (!tile->IsIconOnly()) tile->Execute(&view);
      return;
    }
  }
}

void RelayoutInteractTools(CInteractToolViewUI& view) {
  DuiLib::CTileLayoutUI* list = ListOf(view, L"interact_list");
  DuiLib::CTileLayoutUI* grid = ListOf(view, L"interact_list_line");
  if (!list || !grid || list->GetColumns() <= 0) return;
  int shown = 0;
  for (int index = 0; index < list->GetCount(); ++index) {
    auto* tile = dynamic_cast<CToolItemUI*>(list->GetItemAt(index));
    if (tile && tile->IsVisible() && !tile->IsIconOnly()) ++shown;
  }
  const int rows = (shown + list->GetColumns() - 1) / list->GetColumns();
  for (DuiLib::CTileLayoutUI* layout : {list, grid}) {
    layout->SetFixedHeight(rows * view.ItemHeight());
    layout->SetFixedWidth(list->GetColumns() * view.ItemWidth());
  }
  if (CInstrumentItemUI* owner = view.GetOwner()) owner->LayoutView();
}
