/*
 * Exercises the regular-expression search that collects whole matches into a caller's vector. The
 * cases cover what callers depend on: matching ignores case, results are appended, a false return
 * marks a bad pattern or an exhausted limit, and long or malformed text is still searched.
 */
#include "core/text/reg_exp_strategy.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(RegExpStrategy, WholeMatchesCaseInsensitiveAppended) {
  std::unique_ptr<CRegExpStrategyInterface> strategy = std::make_unique<CRegExpBoost>();
  std::vector<std::wstring> results;
  EXPECT_TRUE(strategy->FindAll(L"a+", L"caAab", results));
  EXPECT_EQ(results, (std::vector<std::wstring>{L"aAa"}));
  // The vector is not cleared between calls, so the earlier match stays in front. The group does
  // not matter: the whole "xy" is stored, not the "x" inside it.
  EXPECT_TRUE(strategy->FindAll(L"(x)y", L"xyxy", results));
  EXPECT_EQ(results, (std::vector<std::wstring>{L"aAa", L"xy", L"xy"}));
}

TEST(RegExpStrategy, InvalidPatternFailsAndEmptyTextMatchesEmpty) {
  CRegExpBoost strategy;
  std::vector<std::wstring> results;
  EXPECT_FALSE(strategy.FindAll(L"(", L"abc", results));
  EXPECT_TRUE(results.empty());
  // An empty text still holds one match of a pattern that can match nothing, hence one empty
  // string rather than no result.
  EXPECT_TRUE(strategy.FindAll(L"x*", L"", results));
  EXPECT_EQ(results, (std::vector<std::wstring>{L""}));
}

TEST(RegExpStrategy, LookaheadAndLazyQuantifiersOverChineseText) {
  CRegExpBoost strategy;
  std::vector<std::wstring> results;
  // The lookbehind ignores case too, which is why the value after OBJURL is found. The surrounding
  // quotes are asserted but not made part of the result.
  EXPECT_TRUE(strategy.FindAll(L"(?<=\"objURL\":\").*?(?=\")", L"{\"objURL\":\"a1\",\"OBJURL\":\"b2\"}", results));
  EXPECT_EQ(results, (std::vector<std::wstring>{L"a1", L"b2"}));
  results.clear();
  // The lazy part stops at the nearest closing tag; a greedy one would join both links into a
  // single match.
  EXPECT_TRUE(strategy.FindAll(L"<b>【PPT】</b><a[^>]*>.*?</a>", L"<B>【PPT】</B><a href=x>数学</a><b>【PPT】</b><a>二</a>", results));
  EXPECT_EQ(results, (std::vector<std::wstring>{L"<B>【PPT】</B><a href=x>数学</a>", L"<b>【PPT】</b><a>二</a>"}));
}

// A long page with a lazy scan across it once overflowed the call stack.
TEST(RegExpStrategy, LongPageIsScannedWithoutOverflowingTheStack) {
  CRegExpBoost strategy;
  std::wstring page(4 * 1024 * 1024, L'x');
  page += L"<end>";
  std::vector<std::wstring> results;
  EXPECT_TRUE(strategy.FindAll(L"x[\\s\\S]*?<end>", page, results));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].size(), page.size());
}

TEST(RegExpStrategy, CostlyBacktrackingGivesUpAtTheMatchLimit) {
  CRegExpBoost strategy(100'000, CRegExpBoost::kDefaultDepthLimit);
  std::vector<std::wstring> results;
  // A run of 60 letters can be split into ones and twos in a Fibonacci-like number of ways, and no
  // b or c ever ends the search. The limit of 100,000 turns that into a failure.
  EXPECT_FALSE(strategy.FindAll(L"(a|aa)+[bc]", std::wstring(60, L'a'), results));
  EXPECT_TRUE(results.empty());
}

TEST(RegExpStrategy, InvalidCodePointsInTheTextAreSkipped) {
  CRegExpBoost strategy;
  std::wstring text = L"ab";
  // A lone surrogate is not a valid code point in 32-bit wide text. The text on both sides of it
  // must still be searched.
  text += static_cast<wchar_t>(0xD800);
  text += L"ab";
  std::vector<std::wstring> results;
  EXPECT_TRUE(strategy.FindAll(L"ab", text, results));
  EXPECT_EQ(results, (std::vector<std::wstring>{L"ab", L"ab"}));
}

}  // namespace
