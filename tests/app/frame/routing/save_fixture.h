// The save-then-act world: the host's control results posted to a real frame
// as the control worker posts them, the real question boxes answered by
// clicks posted into their loops from a script, and the file dialogs
// answered by core/files' scripted backend. The language texts are the
// test's own, so that every box has the buttons its question names.
#pragma once

#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "account/client/zv_cloud_user.h"
#include "app/services/host_mode_word.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/file_dialog.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/timer.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/app/frame/routing/routing_fixture.h"

namespace orva::test {

using ResultField = std::variant<int, std::wstring>;

// What the question boxes were asked and how the script answered them.
class CBoxScript {
 public:
  static CBoxScript*& Current() {
    static CBoxScript* current = nullptr;
    return current;
  }
  CBoxScript() {
    Current() = this;
    m_timer = SetTimer(nullptr, 0, 10, &Tick);
  }
  ~CBoxScript() {
    KillTimer(nullptr, m_timer);
    Current() = nullptr;
  }
  // Instead of a button: the box is closed as its close button would.
  static constexpr const wchar_t* kCloseTheBox = L"close";
  // The next box is answered by clicking this control ("msgboxbtn1" ...) or closed (kCloseTheBox).
  void Answer(const wchar_t* control) { m_answers.push_back(control); }
  std::vector<std::wstring> asked;  // each box's content text, in order

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    CBoxScript* script = Current();
    HWND box = FindWindow(L"MessageBox", nullptr);
    if (script == nullptr || box == nullptr || !IsWindowVisible(box) || box == script->m_answered) return;
    DuiLib::CPaintManagerUI* manager = DuiLib::CPaintManagerUI::FromWindow(box);
    if (manager == nullptr) return;
    script->m_answered = box;
    DuiLib::CControlUI* content = manager->FindControl(L"content");
    script->asked.push_back(content ? content->GetText().Str() : L"");
    if (script->m_answers.empty()) {
      ADD_FAILURE() << "a question box nobody scripted an answer for";
      PostMessage(box, WM_SYSKEYDOWN, VK_F4, 0);
      return;
    }
    const std::wstring control = script->m_answers.front();
    script->m_answers.pop_front();
    if (control == kCloseTheBox) {
      PostMessage(box, WM_SYSKEYDOWN, VK_F4, 0);
      return;
    }
    manager->Paint();
    DuiLib::CControlUI* button = manager->FindControl(control.c_str());
    if (button == nullptr || !button->IsVisible()) {
      ADD_FAILURE() << "the box has no button " << WideToUtf8(control);
      PostMessage(box, WM_SYSKEYDOWN, VK_F4, 0);
      return;
    }
    const RECT rc = button->GetPos();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    PostMessage(box, WM_MOUSEMOVE, 0, at);
    PostMessage(box, WM_LBUTTONDOWN, 1, at);
    PostMessage(box, WM_LBUTTONUP, 0, at);
  }

  UINT_PTR m_timer = 0;
  HWND m_answered = nullptr;
  std::deque<std::wstring> m_answers;
};

class SaveTest : public RoutingTest {
 public:
  void SetUp() override {
    RoutingTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    WriteLanguage();
    dialogs = std::make_shared<CScriptedFileDialog>();
    SetFileDialogBackend(dialogs);
    g_bPPTEmbedded = false;
    SetHostMode(0);
  }
  void TearDown() override {
    SetFileDialogBackend(nullptr);
    GetCloudUserService()->userId = 0;
    SetHostMode(-1);
    RoutingTest::TearDown();
  }

  // Posts a control result as the control worker does and serves the frame until it is handled.
  void PostResult(const std::vector<ResultField>& fields) {
    auto* stream = new CByteStream(64);
    for (const ResultField& field : fields) {
      if (std::holds_alternative<int>(field)) {
        stream->WriteInt(std::get<int>(field));
      } else {
        stream->WriteWString(std::get<std::wstring>(field));
      }
    }
    stream->position = 0;
    ASSERT_TRUE(BroadcastPostedEvent(event_id::kControlCommandFinished, reinterpret_cast<intptr_t>(stream), 0, 0));
    PumpWindowMessages();
  }
  // The save answer: follow-up, selector, modified, read-only, open count, object count, key, location, name.
  void PostSaveAnswer(int followUp, int modified, const std::wstring& location, const std::wstring& name,
                      int readOnly = 0, int openCount = 1) {
    PostResult({14, followUp, 0, modified, readOnly, openCount, 0, 0, location, name});
  }
  // The save-and-close answer: success, follow-up, selector, two options, open count, object count, key, path.
  void PostSaveAndCloseAnswer(int success, int followUp, const std::wstring& path, int openCount = 1,
                              int objectCount = 0) {
    PostResult({4, success, followUp, 0, 0, 0, openCount, objectCount, 0, path});
  }
  void AnswerDialog(const std::wstring& path) {
    SFileDialogAnswer answer;
    answer.confirmed = !path.empty();
    if (!path.empty()) answer.paths.push_back(path);
    dialogs->Answer(answer);
  }
  std::string Path(const char* name) const { return (Home() / name).string(); }
  std::wstring WidePath(const char* name) const { return (Home() / name).wstring(); }

  CBoxScript boxes;
  std::shared_ptr<CScriptedFileDialog> dialogs;

 private:
  void WriteLanguage() {
    const std::filesystem::path folder = Root() / "language";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "en_US.lang") << "121005=Notice\n127005=Orvashow\n127008=Save,Do not save,Cancel\n"
                                            "127009=Save,Do not save\n127019=Close\n136004=%s is read-only\n"
                                            "136005=Save %s?\n136008=Replace it?\n136009=%s is read-only; save elsewhere and upload?\n"
                                            "136010=Save %s and upload it?\n136012=Upload it?\n123032=Save first\n"
                                            "6002=Nothing packed\n6004=Nothing to pack\n121006=OK\n123900=%s could not be opened: %s\n"
                                            "123906=it is damaged.\n";
    ASSERT_TRUE(DuiLib::CLanguage::Load(folder.wstring().c_str(), L"en_US"));
  }
};

}  // namespace orva::test
