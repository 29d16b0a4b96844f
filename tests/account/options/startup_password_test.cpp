// The stored form of the start-up password: the scrambler's pairs, its
// constants as settings, and the value kept protected in Config.ini.
#include "account/options/startup_password.h"

#include <gtest/gtest.h>

#include <random>

#include "app/settings/app_settings.h"
#include "core/files/file_helpers.h"
#include "tests/support/program_folder.h"

namespace {

class StartupPasswordTest : public orva::test::ProgramFolderTest {};

constexpr SScramblerConstants kDefaults{23089, 52845, 22719};

TEST_F(StartupPasswordTest, ScramblesOfRandomLettersAndDigitsRoundTripInPairsStartingAToJ) {
  const std::wstring alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::mt19937 random(20261216);
  for (int round = 0; round < 200; ++round) {
    std::wstring text;
    const size_t length = 1 + random() % kMaxStartupPasswordLength;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    const uint16_t key = static_cast<uint16_t>(random());
    const std::wstring scrambled = ScrambleStartupPassword(text, key, kDefaults);
    ASSERT_EQ(scrambled.size(), 2 * text.size());
    for (size_t i = 0; i < scrambled.size(); ++i) {
      ASSERT_GE(scrambled[i], L'A');
      ASSERT_LE(scrambled[i], i % 2 == 0 ? L'J' : L'Z') << "pair " << i / 2;
    }
    ASSERT_EQ(UnscrambleStartupPassword(scrambled, key, kDefaults), text);
  }
}

TEST_F(StartupPasswordTest, EmptyAndOddScramblesAndTheKeyMatter) {
  EXPECT_EQ(ScrambleStartupPassword(L"", 7, kDefaults), L"");
  const std::wstring scrambled = ScrambleStartupPassword(L"abc", kDefaults.key, kDefaults);
  EXPECT_EQ(UnscrambleStartupPassword(scrambled + L"Q", kDefaults.key, kDefaults), L"abc")
      << "a last single letter is ignored";
  EXPECT_EQ(UnscrambleStartupPassword(scrambled.substr(0, 5), kDefaults.key, kDefaults), L"ab");
  EXPECT_NE(ScrambleStartupPassword(L"abc", kDefaults.key + 1, kDefaults), scrambled);
}

TEST_F(StartupPasswordTest, TheConstantsAreSettingsWithTheProgramsDefaults) {
  SScramblerConstants read = ReadScramblerConstants();
  EXPECT_EQ(read.key, kDefaults.key);
  EXPECT_EQ(read.multiplier, kDefaults.multiplier);
  EXPECT_EQ(read.addend, kDefaults.addend);
  GetAppSettings()->WriteString(L"Option", L"passwordKey", L"4660");
  GetAppSettings()->WriteString(L"Option", L"passwordMultiplier", L"70000");  // not 16 bits: the default
  GetAppSettings()->WriteString(L"Option", L"passwordAddend", L"x1");
  read = ReadScramblerConstants();
  EXPECT_EQ(read.key, 4660);
  EXPECT_EQ(read.multiplier, kDefaults.multiplier);
  EXPECT_EQ(read.addend, kDefaults.addend);
}

TEST_F(StartupPasswordTest, TheStoredValueIsProtectedAndReadsBack) {
  ASSERT_TRUE(WriteStartupPassword(L"Lesson42"));
  EXPECT_EQ(ReadStartupPassword(), L"Lesson42");
  const std::string config = ReadWholeFile(GetAppSettings()->GetConfigIniPath(), true);
  const std::wstring scrambled = ScrambleStartupPassword(L"Lesson42", kDefaults.key, kDefaults);
  EXPECT_EQ(config.find(std::string(scrambled.begin(), scrambled.end())), std::string::npos);
  EXPECT_EQ(config.find("Lesson42"), std::string::npos);
  ASSERT_TRUE(WriteStartupPassword(L""));
  EXPECT_EQ(ReadStartupPassword(), L"");
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kPassword), L"");
}

TEST_F(StartupPasswordTest, OnlyAsciiLettersAndDigitsAreAcceptedAndComparedExactly) {
  const struct {
    const wchar_t* text;
    bool accepted;
  } cases[] = {{L"abcXYZ019", true}, {L"", true}, {L"ab c", false}, {L"pässwort", false},
               {L"密码", false},     {L"a-b", false}, {L"ａ", false}};
  for (const auto& c : cases) EXPECT_EQ(IsStartupPasswordText(c.text), c.accepted) << c.text;
  EXPECT_TRUE(SameStartupPassword(L"Abc1", L"Abc1"));
  EXPECT_FALSE(SameStartupPassword(L"abc1", L"Abc1"));
  EXPECT_FALSE(SameStartupPassword(L"Abc", L"Abc1"));
  EXPECT_FALSE(SameStartupPassword(L"x", L""));
}

}  // namespace
