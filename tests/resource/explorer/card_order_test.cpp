// A cloud-drive list sorts plain controls first, then the current chapter's
// resources, then the rest, each by last update.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "resource/card/card_factory.h"
#include "resource/card/resource_dates.h"
#include "resource/explorer/card_order.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/support/resource/recording_item_handler.h"

namespace orva::test {
namespace {

// Pairs up cards and checks which of two CompareCards puts first. Each card takes its chapter and
// update date from a handler holding fixed strings, so a test picks both sort keys itself. The
// fixture installs its handler factory before cards are made and withdraws it before the base
// teardown, because the factory dies with the fixture.
class CDatedHandler : public CRecordingItemHandler, public IResourceDates {
 public:
  CDatedHandler(std::wstring chapter, std::wstring updated)
      : CRecordingItemHandler(L"CCloudPhotoHandler"), m_chapter(std::move(chapter)), m_updated(std::move(updated)) {}
  std::wstring GetChapterIdText() const override { return m_chapter; }
  std::wstring GetLastUpdateText() const override { return m_updated; }

 private:
  std::wstring m_chapter;
  std::wstring m_updated;
};

class CardOrderTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ItemHandlerFactorySlot::Install(&m_handlers);
  }
  void TearDown() override {
    ItemHandlerFactorySlot::Install(nullptr);
    ControlsTest::TearDown();
  }
  CStyleItemUI* Card(const wchar_t* chapter, const wchar_t* updated) {
    CStyleItemUI* card = CreateResourceItem(-1, 103, 1, true);
    card->SetHandler(new CDatedHandler(chapter, updated));
    return card;
  }
  CRecordingHandlerFactory m_handlers;
};

TEST_F(CardOrderTest, PlainControlsFirstThenTheCurrentChapterThenByUpdate) {
  std::unique_ptr<CStyleItemUI> older(Card(L"other", L"2026-01-01"));
  std::unique_ptr<CStyleItemUI> newer(Card(L"other", L"2026-06-01"));
  std::unique_ptr<CStyleItemUI> current(Card(L"c1", L"2025-01-01"));
  DuiLib::CControlUI plain;
  struct SCase {
    DuiLib::CControlUI* a;
    DuiLib::CControlUI* b;
    bool ascending;
    int sign;
  };
  // Descending order flips only the date rule. Older against newer goes from -1 to 1, while the
  // plain control stays at -1 both ways. The current card is dated 2025, so descending dates alone
  // would give 1; the -1 expected there can only come from its chapter.
  const SCase cases[] = {
      {&plain, older.get(), true, -1}, {older.get(), &plain, true, 1},     {&plain, older.get(), false, -1},
      {older.get(), newer.get(), true, -1}, {older.get(), newer.get(), false, 1}, {current.get(), newer.get(), true, -1},
      {current.get(), newer.get(), false, -1}, {older.get(), older.get(), true, 0},
  };
  for (const SCase& c : cases) {
    const int order = CompareCards(c.a, c.b, L"c1", c.ascending);
    // Reduces the result to -1, 0 or 1, since only its sign matters.
    EXPECT_EQ((order > 0) - (order < 0), c.sign);
  }
}

}  // namespace
}  // namespace orva::test
