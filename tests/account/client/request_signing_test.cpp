#include "account/client/request_signing.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/text/string_convert.h"

namespace {

TEST(RequestSigning, MacTokensMatchTheUserCentresVectors) {
  struct Case {
    const char* method;
    std::string uri;
    const char* host;
    const char* normalized;
    const char* mac;
  };
  const Case cases[] = {
      {"GET", "/v0.93/users/12345", "uc.example.test",
       "1480550400000:abcde123\nGET\n/v0.93/users/12345\nuc.example.test\n",
       "facCmPmupY3F92GRvDgnodrw/7HdqPD7XFW4Y3NVclM="},
      {"POST", "/v06/schools?school_name=a b+c/\xc3\xa9", "admin.example.test",
       "1480550400000:abcde123\nPOST\n/v06/schools?school_name=a%20b%2bc/%C3%A9\nadmin.example.test\n",
       "k7tWdWuST99baXdN/54MGeil2qBX8lqxWHP9X01Uyi4="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(NormalizeRequest("1480550400000:abcde123", c.method, c.uri, c.host), c.normalized);
    EXPECT_EQ(MakeMacTokenWithNonce("TOKEN", "testmackey", "1480550400000:abcde123", c.method, c.uri, c.host),
              std::string("MAC id=\"TOKEN\",nonce=\"1480550400000:abcde123\",mac=\"") + c.mac + "\"");
  }
}

TEST(RequestSigning, UriNormalisationKeepsWhatTheServerKeeps) {
  const std::pair<std::string, std::string> cases[] = {
      {"/a?b=1&c=2", "/a?b=1&c=2"},
      {"/a b", "/a%20b"},
      {"/a+b", "/a%2bb"},
      {"/%41/x", "/%41/x"},
      {"/\xe4\xb8\xad", "/%E4%B8%AD"},
      {"", ""},
  };
  for (const auto& [uri, encoded] : cases) {
    EXPECT_EQ(NormalizeRequest("n", "GET", uri, "h"), "n\nGET\n" + encoded + "\nh\n") << uri;
  }
}

TEST(RequestSigning, ServerTimeCountsTheWholeOffset) {
  struct Case {
    const char* text;
    bool parses;
    int64_t utc;
  };
  const Case cases[] = {
      {"2016-12-01T08:00:00.000+0800", true, 1480550400},
      {"2016-12-01T00:00:00.000+0000", true, 1480550400},
      {"2016-11-30T18:30:00.000-0530", true, 1480550400},
      {"2016-12-01T05:30:00.000+0530", true, 1480550400},
      {"2016-12-01 08:00:00.5+0800", true, 1480550400},
      {"2016-12-01T08:00:00+0800", false, 0},
      {"2016-12-01T08:00:00.000", false, 0},
      {"2016-12-01T08:00:00.000+08x0", false, 0},
      {"2016-12-01T08:00:00.000+0875", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    int64_t utc = 0;
    EXPECT_EQ(ParseServerTime(c.text, utc), c.parses) << c.text;
    if (c.parses) {
      EXPECT_EQ(utc, c.utc) << c.text;
    }
  }
}

TEST(RequestSigning, NonceFollowsTheServerClockOnOneMonotonicClock) {
  const SServerClock server{1480550400, 5000};
  EXPECT_EQ(NonceMilliseconds(server, 5000), 1480550400000);
  EXPECT_EQ(NonceMilliseconds(server, 7250), 1480550402250);
  // Long past a 32-bit tick count's wrap, the estimate still moves on evenly.
  const SServerClock longUp{1480550400, 0x100000000ull - 10};
  EXPECT_EQ(NonceMilliseconds(longUp, 0x100000000ull + 20), 1480550400030);

  const int64_t local = NonceMilliseconds({}, 123);
  EXPECT_GT(local, 1480550400000);

  const std::regex form("(\\d+):[a-z]{5}[0-9]{3}");
  std::set<std::string> nonces;
  srand(7);
  const int expectedRand = rand();
  srand(7);
  for (int i = 0; i < 50; ++i) {
    const std::string nonce = MakeNonce(server);
    EXPECT_TRUE(std::regex_match(nonce, form)) << nonce;
    nonces.insert(nonce);
  }
  EXPECT_GT(nonces.size(), 45u);
  EXPECT_EQ(rand(), expectedRand);  // the program's own generator is left alone
}

TEST(RequestSigning, PasswordDigestIsSaltedMd5AndEmptyStaysEmpty) {
  // The salt: two characters of the code page, then eleven ASCII ones.
  const std::string salt = WideToAnsi(L"盐值") + "placeholder";
  ASSERT_EQ(salt.size(), 15u);
  EXPECT_EQ(DigestPasswordWithSalt("", salt), "");
  EXPECT_EQ(DigestPasswordWithSalt("123456", ""), "e10adc3949ba59abbe56e057f20f883e");
  const std::string digest = DigestPasswordWithSalt("123456", salt);
  EXPECT_EQ(digest.size(), 32u);
  EXPECT_NE(digest, "e10adc3949ba59abbe56e057f20f883e");
  EXPECT_NE(digest, DigestPasswordWithSalt("1234567", salt));
}

}  // namespace
