// What the list bar and the panel add to opening a cloud category: a click on
// a cloud row until the panel has painted its 30 cards from the loopback
// cloud, against the same request through the same engine and its decoding
// alone, without a window. The rounds run in turns; the best of each gives
// both times and the window's share (their difference; the goal is at most
// 50 ms). A benchmark, not a test: scripts/bench/resource_listbar.sh runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "account/client/reply_tickets.h"
#include "cloud/decode/resource_list_decoders.h"
#include "tests/resource/listbar/bar/source_rows_fixture.h"

namespace orva::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 7;
constexpr int kPageCards = 30;

// The loopback catalogue's pictures, asked anew each round.
class CBenchPictureRow : public TPictureRow<CListCloudItem> {
 public:
  void Forget() {
    CancelList();
    FreeListCache();
  }
};

double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

TEST_F(SourceRowsTest, ClickOnACloudRowToThePaintedCardsAgainstTheBareRequestAndDecode) {
  auto* row = AddRow<CBenchPictureRow>(L"Pictures");
  AnnounceChapter(L"");
  ASSERT_FALSE(row->GetListUrl().empty());
  double bestWindow = 1e300;
  double bestBare = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    row->Forget();
    Group().FillCards(0, nullptr, nullptr, 1);
    const auto clicked = Clock::now();
    Click(row);
    ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && ShownCards() == kPageCards; }));
    Group().GetPaintManager().Paint();
    const double window = Since(clicked);

    bool decoded = false;
    const auto asked = Clock::now();
    void* ticket = IssueReplyTicket(this, [&decoded](const CDownloadResult* reply) {
      CByteStream list(1024);
      decoded = reply && reply->code == 0 && ParseImageList(reply->data, &list, static_cast<int>(reply->length));
      return true;
    });
    ASSERT_NE(ZVCloudDownload(row->GetListUrl(), TicketedCompletion(), ticket, true), 0u);
    ASSERT_TRUE(PumpUntil([&] { return decoded; }));
    const double bare = Since(asked);
    std::printf("round %d: window %.2f ms, bare %.2f ms\n", round + 1, window, bare);
    bestWindow = std::min(bestWindow, window);
    bestBare = std::min(bestBare, bare);
  }
  std::printf("best: window %.2f ms, bare %.2f ms, the window's share %.2f ms (goal <= 50 ms)\n", bestWindow,
              bestBare, bestWindow - bestBare);
}

}  // namespace
}  // namespace orva::test
