#include <gtest/gtest.h>

#include "core/helpers/file_type_table.h"
#include "core/helpers/rights_payload.h"
#include "core/helpers/uc_error_table.h"

namespace {

TEST(UCErrorTable, FirstExactMatchWins) {
  const struct {
    const wchar_t* name;
    std::optional<int> code;
  } cases[] = {
      {L"UC/REQUIRE_ARGUMENT", 230000}, {L"UC/PHONE_HAS_REGISTER", 230014}, {L"UC/PASSWORD_SAME", 230010},
      {L"UC/PASSWORD_NOT_CORRECT", 230004}, {L"UC/LOGIN_FAILURE", 230005}, {L"UC/AUTH_INVALID_TOKEN", 230008},
      {L"UC/AUTH_TOKEN_EXPIRED", 230009}, {L"UC/NONCE_INVALID", 230031}, {L"CLASS_NOT_FOUND", 230013},
      {L"uc/nonce_invalid", std::nullopt}, {L"", std::nullopt}, {L"UC/NONCE_INVALID ", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindUCErrorCode(c.name), c.code) << c.name;
  }
}

TEST(FileTypeTable, HoldsTheTenListsExactly) {
  FileTypeTable table{{50001, L"stale"}};
  BuildFileTypeTable(table);
  EXPECT_EQ(table.size(), 10u);
  EXPECT_EQ(table[50001], L".ppt;.pptx;.zvpx;");
  EXPECT_EQ(table[50002], L".asf;.avi;.mov;.mp4;.3gp;.mpeg;.mpg;.wmv;");
  EXPECT_EQ(table[50003], L".jpg;.png;.jpeg;.gif;.bmp;.icon;");
  EXPECT_EQ(table[50004], L".swf;");
  EXPECT_EQ(table[50005], L".wav;.mp3;.wma;.mid;");
  EXPECT_EQ(table[50006], L".pkg;");
  EXPECT_EQ(table[50007], L".pkg;");
  EXPECT_EQ(table[50008], L".zvvr");
  EXPECT_EQ(table[50009], L".odp;");
  EXPECT_EQ(table[50010], L"");
}

TEST(FileTypeTable, LookupMatchesWholeExtensionsIgnoringCase) {
  FileTypeTable table;
  BuildFileTypeTable(table);
  const struct {
    const wchar_t* path;
    int code;
  } cases[] = {
      {L"C:\\a\\b.PPTX", 50001}, {L"x.jpeg", 50003}, {L"x.zvvr", 50008}, {L"x.odp", 50009},
      {L"x.pkg", 50006},         {L"x.mp4", 50002},  {L"x.MID", 50005},  {L"x.swf", 50004},
      {L"x.txt", 50010},         {L"README", 50010}, {L"x.html", 50010}, {L"x.", 50010},
      // Pieces of longer extensions are not those extensions.
      {L"x.pp", 50010},          {L"x.s", 50010},    {L"x.m", 50010},    {L"x.mp", 50010},
      {L"C:\\v1.2\\README", 50010},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFileTypeId(table, c.path), c.code) << c.path;
  }
}

TEST(FileTypeTable, VrPackByEndingIgnoringCase) {
  FileTypeTable table;
  BuildFileTypeTable(table);
  EXPECT_TRUE(IsVrPackFile(table, L"D:\\V\\A.ZVVR"));
  EXPECT_FALSE(IsVrPackFile(table, L"D:\\V\\a.zvvr.bak"));
  EXPECT_FALSE(IsVrPackFile(table, L".zvvr"));
}

TEST(RightsPayload, WrapsAsDigitCountLengthAndBody) {
  const std::string key = "K3y-0f-11ch";
  const std::string payload(96, 'm');  // 96 bytes -> 128 base64 characters
  const std::string wrapped = WrapRightsPayload(payload, key);
  EXPECT_EQ(wrapped.substr(0, 4), "3128");
  EXPECT_EQ(wrapped.size(), 4u + 128);
  // The answer form carries the plain length after the body.
  EXPECT_EQ(UnwrapRightsPayload(wrapped + "96", key), payload);
  // "ab" reversed is "ba"; XOR with "k" gives 09 0A, whose base64 is "CQo=".
  EXPECT_EQ(WrapRightsPayload("ab", "k"), "14CQo=");
}

TEST(RightsPayload, RoundTripsAndRefusesMalformedAnswers) {
  const std::string key = "abcdefghijk";
  const std::string payload = "{\"modules\":[\"a\",\"b\"]}";
  const std::string answer = WrapRightsPayload(payload, key) + std::to_string(payload.size());
  EXPECT_EQ(UnwrapRightsPayload(answer, key), payload);
  const char* refused[] = {"", "1", "6123456", "9x", "2", "35", "3999YWJj3", "1412YWJj", "14YWJjx"};
  for (const char* text : refused) {
    EXPECT_EQ(UnwrapRightsPayload(text, key), "") << text;
  }
  EXPECT_EQ(UnwrapRightsPayload(answer, ""), "");
}

}  // namespace
