/*
 * Adds a hidden frame to the page container and passes visibility on to the drawing view.
 * Construction and destruction are each logged with the object's address.
 */
#include "classroom/ink/page_container_ui.h"

#include <cstdint>
#include <cstdio>

#include "classroom/ink/panel_view_ui.h"
#include "platform/win/debug_output.h"

namespace {

void WriteLifeLine(const wchar_t* format, const void* self) {
  wchar_t line[64];
  std::swprintf(line, std::size(line), format, static_cast<unsigned>(reinterpret_cast<uintptr_t>(self)));
  OutputDebugStringW(line);
}

}  // namespace

CPageContainerUI::CPageContainerUI() { WriteLifeLine(L"CPageContainerUI:%08x\n", this); }

CPageContainerUI::~CPageContainerUI() { WriteLifeLine(L"~CPageContainerUI:%08x\n", this); }

void CPageContainerUI::Init() {
  CContainerUI::Init();
  m_pFrame = new DuiLib::CControlUI();
  m_pFrame->SetBkImage(L"file='ScreenTool\\blackboard\\bg_tempalte_frame.png' corner='10,10,10,10'");
  m_pFrame->SetVisible(false);
  Add(m_pFrame);
}

void CPageContainerUI::SetVisible(bool visible) {
  CContainerUI::SetVisible(visible);
  // The drawing view is told directly as well; the pointer stays null until it is set from outside
  // the container.
  if (m_pPanelView) m_pPanelView->SetVisible(visible);
}
