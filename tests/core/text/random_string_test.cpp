/*
 * Checks the length, alphabet and uniqueness of random strings.
 */
#include "core/text/random_string.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(RandomStringTest, GivesTheAskedLengthFromTheAlphabetAndNeverRepeats) {
  const std::string alphabet = kRandomStringAlphabet;
  ASSERT_EQ(alphabet.size(), 64u);
  EXPECT_TRUE(alphabet.ends_with("XYZjJ"));
  for (size_t length : {0u, 1u, 5u, 6u, 16u, 41u}) {
    const std::string text = RandomString(length);
    EXPECT_EQ(text.size(), length);
    EXPECT_EQ(text.find_first_not_of(alphabet), std::string::npos) << text;
  }
  // Sixteen characters out of 64 carry up to 96 bits, so a repeat among 200 strings means a broken
  // random source, not bad luck.
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(seen.insert(RandomString(16)).second);
  }
}
