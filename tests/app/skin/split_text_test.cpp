// Splitting narrow texts at any character of a delimiter set.
#include "app/skin/split_text.h"

#include <gtest/gtest.h>

namespace {

// Runs a table through SplitText: n delimiters give n + 1 pieces, empty ones included, so "a,"
// gives "a" and "", while an empty text gives no piece and an empty delimiter set leaves the text
// whole.
TEST(SplitTextTest, EveryDelimiterEndsAPieceAndTheLastPieceIsAlwaysAdded) {
  using Pieces = std::vector<std::string>;
  struct SCase {
    const char* text;
    const char* delimiters;
    Pieces pieces;
  } cases[] = {
      {"", ",", {}},
      {"a", ",", {"a"}},
      {"a,b,c", ",", {"a", "b", "c"}},
      {"a,,b", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {"a,", ",", {"a", ""}},
      {",", ",", {"", ""}},
      {"1;2,3", ",;", {"1", "2", "3"}},
      {"a,b", "", {"a,b"}},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(SplitText(c.text, c.delimiters), c.pieces) << '"' << c.text << "\" by \"" << c.delimiters << '"';
  }
}

}  // namespace
