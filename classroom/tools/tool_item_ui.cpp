#include "classroom/tools/tool_item_ui.h"

#include <filesystem>

#include "core/text/program_paths.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr wchar_t kCommonIcon[] = L"ScreenTool\\icons\\icon_common.png";

}  // namespace

DuiLib::CControlUI* CToolItemUI::ToolName() {
  m_pToolName = FindSubControl(L"tool_name");
  return m_pToolName;
}

DuiLib::CControlUI* CToolItemUI::ItemBody() {
  if (!m_pItemBody) m_pItemBody = FindSubControl(L"subject_item");
  return m_pItemBody;
}

void CToolItemUI::Init() {
  DuiLib::CContainerUI::Init();
  if (ToolName() && ItemBody()) m_pToolName->OnEvent += DuiLib::MakeDelegate(this, &CToolItemUI::ForwardNameEvent);
}

bool CToolItemUI::ForwardNameEvent(void* event) {
  DuiLib::TEventUI forwarded = *static_cast<DuiLib::TEventUI*>(event);
  forwarded.pSender = m_pItemBody;
  m_pItemBody->Event(forwarded);
  return false;
}

void CToolItemUI::SetVisible(bool visible) {
  DuiLib::CContainerUI::SetVisible(visible);
  if (OnVisibleChanged.IsEmpty()) return;
  DuiLib::TNotifyUI notify;
  notify.pSender = this;
  notify.wParam = visible ? 1 : 0;
  OnVisibleChanged(&notify);
}

void CToolItemUI::SetToolName(const wchar_t* name) {
  DuiLib::CControlUI* label = ToolName();
  if (!label || !name) return;
  label->SetText(name);
  label->SetToolTip(name);
}

void CToolItemUI::SetToolImage(const std::wstring& path) {
  DuiLib::CControlUI* image = FindSubControl(L"tool_image");
  if (!image || path.empty()) return;
  const std::wstring native = NativeRelativePath(path);
  std::error_code error;
  const bool isFile = std::filesystem::is_regular_file(ToFsPath(native), error);
  image->SetBkImage(isFile ? native.c_str() : kCommonIcon);
}

void CToolItemUI::UseSmallImage() {
  DuiLib::CControlUI* image = FindSubControl(L"tool_image");
  DuiLib::CControlUI* centre = FindSubControl(L"image_center");
  if (!image || !centre) return;
  image->SetFixedWidth(46);
  image->SetFixedHeight(44);
  centre->SetFixedHeight(44);
}

void CToolItemUI::SetIconOnly() {
  m_bIconOnly = true;
  if (ItemBody()) m_pItemBody->SetVisible(false);
  if (ToolName()) m_pToolName->SetVisible(false);
}

void CToolItemUI::ShowTestMark(bool isTest) {
  if (DuiLib::CControlUI* mark = FindSubControl(L"lay_test_icon")) mark->SetVisible(isTest && !m_bIconOnly);
}
