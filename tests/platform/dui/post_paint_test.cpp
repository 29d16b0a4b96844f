// The post-paint event source: a control hears it once per paint that reached
// it, after everything it holds was painted, and a handler may change the
// tree it is heard in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

class PostPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.SetInitSize(200, 100);
    DuiLib::CDialogBuilder builder;
    // Two boxes of 80 in a window 100 high: the second is cut, a third lies below it; one box is hidden.
    root = builder.Create(L"<VerticalLayout name=\"root\">"
                          L"<VerticalLayout name=\"first\" height=\"80\"><Label name=\"leaf\" height=\"20\"/>"
                          L"<Label name=\"hidden\" height=\"20\" visible=\"false\"/></VerticalLayout>"
                          L"<VerticalLayout name=\"second\" height=\"80\"/>"
                          L"<VerticalLayout name=\"below\" height=\"80\"/>"
                          L"</VerticalLayout>",
                          nullptr, nullptr, &manager);
    ASSERT_NE(root, nullptr);
    manager.AttachDialog(root);
    for (const wchar_t* name : {L"root", L"first", L"leaf", L"hidden", L"second", L"below"}) Listen(name);
  }
  DuiLib::CControlUI* Find(const wchar_t* name) { return manager.FindControl(name); }
  void Listen(const wchar_t* name) {
    DuiLib::CControlUI* control = Find(name);
    ASSERT_NE(control, nullptr) << name;
    control->OnPostPaint += DuiLib::CDelegate(this, [this, control](void* param) {
      EXPECT_EQ(param, control);
      heard.push_back(control->GetName().Str());
      return true;
    });
  }
  DuiLib::CPaintManagerUI manager;
  DuiLib::CControlUI* root = nullptr;
  std::vector<std::wstring> heard;
};

TEST_F(PostPaintTest, EachPaintedControlHearsItOnceAfterWhatItHolds) {
  manager.Paint();
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"leaf", L"first", L"second", L"root"}));
  heard.clear();
  manager.Paint();
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"leaf", L"first", L"second", L"root"}));
}

TEST_F(PostPaintTest, AHandlerThatTakesOutASiblingLeavesItUnheard) {
  auto* layout = static_cast<DuiLib::CContainerUI*>(root->GetInterface(L"Container"));
  ASSERT_NE(layout, nullptr);
  Find(L"first")->OnPostPaint += DuiLib::CDelegate(this, [layout, this](void*) {
    if (DuiLib::CControlUI* second = Find(L"second")) layout->Remove(second);
    return true;
  });
  manager.Paint();
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"leaf", L"first", L"root"}));
  EXPECT_EQ(Find(L"second"), nullptr);
}

TEST_F(PostPaintTest, AHandlerTakenAwayIsNoLongerHeard) {
  Find(L"first")->OnPostPaint -= this;
  manager.Paint();
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"leaf", L"second", L"root"}));
}

}  // namespace
