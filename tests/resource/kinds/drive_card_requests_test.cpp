// A cloud-drive card's rename and delete reach the platform's collection of
// its resource, named by the card's mode number, not by its drive list kind:
// a drive video's delete goes to "/v0.6/assets/<id>" and the card leaves its
// list; its rename replaces the title in the platform's document.
#include <gtest/gtest.h>

#include "app/services/explorer_neighbours.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"

namespace orva::test {
namespace {

struct SNamingDialog : IRenameDialog {
  bool AskNewName(HWND, std::wstring& name) override {
    name = L"细胞分裂 第二版";
    return true;
  }
};

class DriveCardRequestsTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    RenameDialogSlot::Install(&m_dialog);
    m_user.userId = 5;
  }
  void TearDown() override {
    RenameDialogSlot::Install(nullptr);
    HandlerHostTest::TearDown();
  }
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  SNamingDialog m_dialog;
};

TEST_F(DriveCardRequestsTest, ADriveVideosRenameAndDeleteGoToTheAssetsCollection) {
  struct SCase {
    int command;
    const char* method;
  };
  for (const SCase& c : {SCase{1, "PUT"}, SCase{2, "DELETE"}}) {
    SCOPED_TRACE(c.method);
    m_window.List()->RemoveAll();
    const std::vector<CResourceItemExUI*> cards = ShowCards(2, cloudsim::ResourceListsModule::kSectionOne, 103);
    ASSERT_FALSE(cards.empty());
    IItemHandler* handler = cards.front()->GetHandler();
    const std::string id = WideToUtf8(handler->GetIdentifier());
    m_lifecycle.AddResource("assets", id, Json::Value(Json::objectValue));
    const size_t listed = m_window.List()->GetCount();
    const size_t asked = m_server.RequestsTo("/v0.6/assets/" + id).size();
    handler->SetTrigger(cards.front());
    DuiLib::TNotifyUI menu;
    menu.wParam = c.command;
    handler->OnMenuCommand(menu);
    ASSERT_TRUE(PumpUntil([&] { return m_server.RequestsTo("/v0.6/assets/" + id).size() > asked; }))
        << "no request reached the video's collection";
    EXPECT_EQ(m_server.RequestsTo("/v0.6/assets/" + id).back().method, c.method);
    if (c.command == 2) {
      EXPECT_TRUE(PumpUntil([&] { return static_cast<size_t>(m_window.List()->GetCount()) == listed - 1; }))
          << "the deleted card stays in its list";
      EXPECT_TRUE(m_lifecycle.Document("assets", id).isNull());
    } else {
      EXPECT_TRUE(PumpUntil([&] { return m_lifecycle.Document("assets", id)["title"].asString() == "细胞分裂 第二版"; }));
    }
    for (const auto& request : m_server.Requests()) {
      EXPECT_EQ(request.path.find("/v0.6//"), std::string::npos) << request.path;
    }
  }
}

}  // namespace
}  // namespace orva::test
