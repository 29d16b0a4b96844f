#include "classroom/blackboard/blackboard_tool.h"

#include "app/services/blackboard_tool.h"
#include "classroom/blackboard/black_boarder_ui.h"

namespace {

// The tool bar's way in: it reaches whichever board exists now, and makes one to open.
struct SBlackBoardTool : IBlackBoardTool {
  static CBlackBoarderUI* Board() { return CBlackBoarderUI::Existing(); }
  // An operation on the board that exists; nothing without one.
  template <typename... Arguments>
  static void Run(void (CBlackBoarderUI::*operation)(Arguments...), Arguments... arguments) {
    if (CBlackBoarderUI* board = Board()) (board->*operation)(arguments...);
  }

  void OpenBlackBoard() override { CBlackBoarderUI::GetInstance()->OpenBlackBoard(); }
  void CloseBlackBoard() override { Run(&CBlackBoarderUI::CloseBlackBoard); }
  void DestroyBlackBoard() override { Run(&CBlackBoarderUI::DestroyBlackBoard); }
  bool IsOpened() override { return Board() && Board()->m_bOpened; }
  HWND BoardWindow() override { return Board() ? Board()->GetHWND() : nullptr; }
  void BeginPhoneCommand(uint32_t uid) override { MarkPhoneCommand(true, uid); }
  void EndPhoneCommand() override { MarkPhoneCommand(false, 0); }
  void AppendPage() override { Run(&CBlackBoarderUI::AppendPage); }
  void RemovePage() override { Run(&CBlackBoarderUI::RemovePage); }
  void NextPage() override { Run(&CBlackBoarderUI::NextPage); }
  void PreviousPage() override { Run(&CBlackBoarderUI::PreviousPage); }
  void ClearPanel() override { Run(&CBlackBoarderUI::ClearPanel); }
  void SetPenColor(uint32_t toolColor) override { Run(&CBlackBoarderUI::SetPenColor, toolColor); }
  void SetPenWidth(int width) override { Run(&CBlackBoarderUI::SetPenWidth, width); }
  void SetDrawMode(int mode) override {
    if (!Board()) return;
    Board()->m_nMode = mode;
    Board()->ApplyDrawMode();
  }
  void SelectTemplateByNetId(int netId) override { Run(&CBlackBoarderUI::SelectTemplateItemByNetId, netId); }
  void PushPageState() override {
    Run(&CBlackBoarderUI::PushPageInfo);
    Run(&CBlackBoarderUI::PushPageData);
  }

  static void MarkPhoneCommand(bool running, uint32_t uid) {
    if (!Board()) return;
    Board()->m_bPhoneCommand = running;
    Board()->m_nPhoneUser = uid;
  }
};

SBlackBoardTool g_tool;

}  // namespace

void InstallBlackBoardTool() { BlackBoardToolSlot::Install(&g_tool); }

void UninstallBlackBoardTool() {
  g_tool.DestroyBlackBoard();
  BlackBoardToolSlot::Install(nullptr);
}
