// A window closed by one of its own controls, from inside that control's event:
// the window goes at once, the object and its controls only once the event is
// over, so the control's own work after the click (its repaint) finds itself.
#include <gtest/gtest.h>

#include "platform/dui/button_ui.h"
#include "platform/win/window.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::CSkinWindow;

struct SLifeRecord {
  bool windowDeleted = false;
  bool deletedUnderAnEvent = false;
};

// Notes, once each of its events is over, whether its window was deleted meanwhile: then it was deleted too.
class CWatchedButtonUI : public DuiLib::CButtonUI {
 public:
  explicit CWatchedButtonUI(SLifeRecord& record) : m_record(record) {}
  void DoEvent(DuiLib::TEventUI& event) override {
    SLifeRecord& record = m_record;
    CButtonUI::DoEvent(event);
    if (record.windowDeleted) record.deletedUnderAnEvent = true;
  }

 private:
  SLifeRecord& m_record;
};

enum class CloseWay { Destroy, SentClose };

// Closes itself at its button's click and deletes itself with its window, as the program's panels do.
class CClosingWindow : public CSkinWindow {
 public:
  CClosingWindow(SLifeRecord& record, CloseWay way) : CSkinWindow(L"closing.xml"), m_record(record), m_way(way) {
    createControl = [&record](const wchar_t*) { return new CWatchedButtonUI(record); };
  }

 protected:
  void Notify(DuiLib::TNotifyUI& msg) override {
    if (msg.sType != L"click") return;
    if (m_way == CloseWay::Destroy) {
      DestroyWindow(GetHWND());
    } else {
      SendMessage(WM_CLOSE);
    }
  }
  void OnFinalMessage(HWND) override {
    m_record.windowDeleted = true;
    delete this;
  }

 private:
  SLifeRecord& m_record;
  CloseWay m_way;
};

class WindowLifetimeTest : public orva::test::ProgramFolderTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(WindowLifetimeTest, AWindowClosedByItsButtonsClickOutlivesTheButtonsEvent) {
  SLifeRecord record;
  auto* window = new CClosingWindow(record, GetParam());
  HWND handle = window->Open();
  ASSERT_NE(handle, nullptr);
  window->GetPaintManager().Paint();
  DuiLib::CControlUI* button = window->Find(L"closeBtn");
  ASSERT_NE(button, nullptr);

  orva::test::ClickAt(handle, button->GetPos());

  EXPECT_FALSE(IsWindow(handle));
  EXPECT_TRUE(record.windowDeleted);
  EXPECT_FALSE(record.deletedUnderAnEvent);
}

INSTANTIATE_TEST_SUITE_P(ClosedFromTheClick, WindowLifetimeTest,
                         ::testing::Values(CloseWay::Destroy, CloseWay::SentClose),
                         [](const ::testing::TestParamInfo<CloseWay>& way) {
                           return way.param == CloseWay::Destroy ? "Destroyed" : "SentClose";
                         });

}  // namespace
