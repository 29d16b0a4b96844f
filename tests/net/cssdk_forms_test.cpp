// What the content-service SDK writes without the network: the multipart
// body of a chunk, the MAC authorisation, queries and error codes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/text/random_string.h"
#include "net/cssdk/query_builder.h"
#include "net/cssdk/uc_auth.h"
#include "net/cssdk/util/multipart_form_maker.h"

namespace {

// Checks text the SDK writes and reads with no server involved: multipart bodies, MAC
// authorisation headers, query strings and error codes taken from answers. A form is given its
// boundary, then its parts, and Finish closes the body that is compared with the expected bytes.
// Credentials feed a nonce, and the nonce, method and address feed the signed header. Where a
// value is random, as in a fresh boundary or nonce, a test passes a fixed one or checks only its
// shape.
const std::string kBoundary = "------------------------0123456789abcdef";

TEST(MultipartFormMakerTest, WritesPartsByteForByteBetweenDelimiters) {
  struct SCase {
    const char* what;
    std::function<void(util::MultipartFormMaker&)> fill;
    std::string body;
    std::string description;
  };
  // A part opens with two dashes, the boundary and a line end; the closing delimiter has two more
  // dashes after the boundary.
  const std::string d = "--" + kBoundary + "\r\n";
  const std::string end = "--" + kBoundary + "--\r\n";
  // The description keeps names unescaped and gives a file's name and type without its bytes. In
  // the body only names and file names are escaped, a quote to %22, CR to %0D and LF to %0A, since
  // these would end the quoted string or the header line; values go out unchanged. The explicit
  // length 2 keeps the zero byte, at which a plain literal would end.
  const SCase cases[] = {
      {"one text part", [](auto& form) { form.AddField("md5", "abc"); },
       d + "Content-Disposition: form-data; name=\"md5\"\r\n\r\nabc\r\n" + end, "md5: abc\r\n"},
      {"values stay as they are",
       [](auto& form) { form.AddField("v", "a\r\n\"b\"").AddIntField("n", -7).AddUInt64Field("big", 5000000000ULL); },
       d + "Content-Disposition: form-data; name=\"v\"\r\n\r\na\r\n\"b\"\r\n" + d +
           "Content-Disposition: form-data; name=\"n\"\r\n\r\n-7\r\n" + d +
           "Content-Disposition: form-data; name=\"big\"\r\n\r\n5000000000\r\n" + end,
       "v: a\r\n\"b\"\r\nn: -7\r\nbig: 5000000000\r\n"},
      {"file part", [](auto& form) { form.AddFile("file", "s.png", std::string("\0\x01", 2), "image/png"); },
       d + "Content-Disposition: form-data; name=\"file\"; filename=\"s.png\"\r\nContent-Type: image/png\r\n\r\n" +
           std::string("\0\x01", 2) + "\r\n" + end,
       "file: s.png\r\nContent-Type: image/png\r\n"},
      {"empty file part", [](auto& form) { form.AddFile("file", "", "", ""); },
       d + "Content-Disposition: form-data; name=\"file\"; filename=\"\"\r\nContent-Type: \r\n\r\n\r\n" + end,
       "file: \r\nContent-Type: \r\n"},
      {"quotes and line ends in names are escaped",
       [](auto& form) { form.AddField("a\"b", "1").AddFile("f\r\nX: y", "x\".png\n", "z", "text/plain"); },
       d + "Content-Disposition: form-data; name=\"a%22b\"\r\n\r\n1\r\n" + d +
           "Content-Disposition: form-data; name=\"f%0D%0AX: y\"; filename=\"x%22.png%0A\"\r\n"
           "Content-Type: text/plain\r\n\r\nz\r\n" + end,
       "a\"b: 1\r\nf\r\nX: y: x\".png\n\r\nContent-Type: text/plain\r\n"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    util::MultipartFormMaker form;
    EXPECT_EQ(form.SetBoundary(kBoundary), kBoundary);
    c.fill(form);
    EXPECT_EQ(form.Finish(), c.body);
    EXPECT_EQ(form.GetDescription(), c.description);
    EXPECT_EQ(form.GetContentTypeHeader(), "Content-Type: multipart/form-data; boundary=" + kBoundary);
  }
}

// Asking for the header is enough to create the boundary, and the later calls reuse it. A second
// draw would make the header announce a delimiter that the body lacks.
TEST(MultipartFormMakerTest, AFreshBuilderMakesItsOwnBoundaryOnce) {
  util::MultipartFormMaker first;
  const std::string header = first.GetContentTypeHeader();
  const std::string boundary = first.GetBoundary();
  EXPECT_EQ(header, "Content-Type: multipart/form-data; boundary=" + boundary);
  // 24 dashes and 16 random characters make 40. The size is asserted first because a search from
  // position 24 in a shorter string finds nothing and would pass.
  ASSERT_EQ(boundary.size(), 40u);
  EXPECT_EQ(boundary.substr(0, 24), std::string(24, '-'));
  EXPECT_EQ(boundary.find_first_not_of(kRandomStringAlphabet, 24), std::string::npos);
  first.AddField("k", "v");
  EXPECT_TRUE(first.Finish().starts_with("--" + boundary + "\r\n"));
  util::MultipartFormMaker second;
  EXPECT_NE(second.GetBoundary(), boundary);
}

TEST(MacAuthorizationTest, SignsNonceMethodPathAndHost) {
  cssdk::UcAuth credentials;
  credentials.accessToken = "tok";
  credentials.macKey = "key";
  // With the nonce fixed the signature is repeatable, so the whole header can be compared.
  EXPECT_EQ(cssdk::MakeMacAuthorizationWithNonce("POST", credentials, "http://cs.example/v0.1/upload?session=s1",
                                                 "1234567:abcdefgh"),
            "Authorization: MAC id=\"tok\",nonce=\"1234567:abcdefgh\","
            "mac=\"WWmCLnm4Y5pUF0dAi/LY85XXr/+4N1b6tBxZ1KJsQnw=\"");

  // The offset counts seconds and the clock milliseconds: 1234567 + 3 * 1000 = 1237567.
  credentials.serverTimeOffset = 3;
  credentials.SetClock([] { return uint64_t{1234567}; });
  EXPECT_EQ(credentials.NowMillis(), 1237567u);
  const std::string nonce = cssdk::MakeMacNonce(credentials);
  // Seven digits of time, a colon and eight more characters make 16.
  ASSERT_EQ(nonce.size(), 16u);
  EXPECT_TRUE(nonce.starts_with("1237567:"));
  const std::string header = cssdk::MakeMacAuthorization("GET", credentials, "http://cs.example/x");
  EXPECT_TRUE(header.starts_with("Authorization: MAC id=\"tok\",nonce=\"1237567:")) << header;

  // A token or a key alone gives an empty string, not a header with a blank in it.
  for (auto [token, key] : {std::pair{"", "key"}, {"tok", ""}}) {
    cssdk::UcAuth missing;
    missing.accessToken = token;
    missing.macKey = key;
    EXPECT_EQ(cssdk::MakeMacAuthorization("POST", missing, "http://cs.example/v0.1/upload"), "");
  }
  EXPECT_EQ(cssdk::MakeMacAuthorization("POST", cssdk::UcAuth::GetInstance(), "http://cs.example/"), "")
      << "the program's own credentials stay empty";
}

// The host keeps its port and the path keeps its query. With no slash after the host the path is
// empty; with no scheme both halves are empty.
TEST(MacAuthorizationTest, SplitsHostAndPathOfTheSignedUrl) {
  struct SCase {
    const char* url;
    const char* host;
    const char* path;
  };
  const SCase cases[] = {
      {"http://cs.example:8080/v0.1/upload?session=s", "cs.example:8080", "/v0.1/upload?session=s"},
      {"http://cs.example", "cs.example", ""},
      {"cs.example/v0.1", "", ""},
      {"https://h/", "h", "/"},
  };
  for (const SCase& c : cases) {
    const cssdk::HostAndPath split = cssdk::SplitHostAndPath(c.url);
    EXPECT_EQ(split.host, c.host) << c.url;
    EXPECT_EQ(split.path, c.path) << c.url;
  }
}

TEST(QueryBuilderTest, EncodesNamesAndValuesWhole) {
  cssdk::QueryBuilder query;
  query.AddName("session").AddValue("a b&c").AddName("dentryId").AddValue("x/y");
  EXPECT_EQ(query.Str(), "?session=a+b%26c&dentryId=x%2Fy");
  cssdk::QueryBuilder sized;
  // An empty name adds nothing, not even a separator, so path still follows the question mark; an
  // empty value leaves the bare name without an equals sign.
  sized.AddName("").AddName("path").AddValue("/a=b").AddName("size").AddIntValue(-1).AddName("flag").AddValue("");
  EXPECT_EQ(sized.Str(), "?path=%2Fa%3Db&size=-1&flag");
  EXPECT_EQ(cssdk::QueryBuilder().Str(), "");
}

// A JSON object gives its code if that is a text, and an empty string if it has none. A code of
// another type, or an answer that is no JSON object, comes back whole so that the caller still has
// something to show. A comment before the object is tolerated.
TEST(GetErrorCodeTest, ReadsTheCodeOrGivesTheAnswerBack) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {R"({"code":"CS/DENTRY_NOT_FOUND","message":"x"})", "CS/DENTRY_NOT_FOUND"},
      {R"({"message":"x"})", ""},
      {R"({"code":42})", R"({"code":42})"},
      {R"({"code":{"a":1}})", R"({"code":{"a":1}})"},
      {"<html>502</html>", "<html>502</html>"},
      {"[1,2]", "[1,2]"},
      {"/* why */ {\"code\":\"A\"}", "A"},
  };
  for (const auto& [answer, code] : cases) {
    EXPECT_EQ(cssdk::GetErrorCode(answer), code) << answer;
  }
}

}  // namespace
