#include "core/text/reg_exp_strategy.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(RegExpStrategy, WholeMatchesCaseInsensitiveAppended) {
  std::unique_ptr<CRegExpStrategyInterface> strategy = std::make_unique<CRegExpBoost>();
  std::vector<std::wstring> results;
  EXPECT_TRUE(strategy->FindAll(L"a+", L"caAab", results));
  EXPECT_EQ(results, (std::vector<std::wstring>{L"aAa"}));
  EXPECT_TRUE(strategy->FindAll(L"(x)y", L"xyxy", results));
  EXPECT_EQ(results, (std::vector<std::wstring>{L"aAa", L"xy", L"xy"}));
}

TEST(RegExpStrategy, InvalidPatternFailsAndEmptyTextMatchesEmpty) {
  CRegExpBoost strategy;
  std::vector<std::wstring> results;
  EXPECT_FALSE(strategy.FindAll(L"(", L"abc", results));
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(strategy.FindAll(L"x*", L"", results));
  EXPECT_EQ(results, (std::vector<std::wstring>{L""}));
}

}  // namespace
