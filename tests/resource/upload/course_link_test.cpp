// The three course-link forms as one table: what each link fills, whether it
// parses, and the one log line its failed check writes, which never shows the
// credentials.
#include <gtest/gtest.h>

#include <string>

#include "core/hash/base64.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "resource/upload/courselink/course_link.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

std::wstring Auth(const std::string& decoded) { return Utf8ToWide(Base64EncodeBytes(decoded.data(), decoded.size())); }

const std::string kCredentials = R"(MAC id="tok-1",nonce="n-2",mac="m-3")";

enum class EForm { kClass, kOrvane, kPedagon };

struct SLinkCase {
  const char* what;
  EForm form;
  std::wstring text;
  bool parses;
  const char* logged;  // the line the failure logs; empty: no line
  std::wstring courseId;
  std::wstring mode;
};

class CourseLinkTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
  }
  // Parses, and hands back what the parse added to the log.
  std::string Parse(const SLinkCase& c, SCourseLink& link, bool& parsed) {
    const std::string before = LogText();
    switch (c.form) {
      case EForm::kClass: parsed = ParseClassLink(c.text, link); break;
      case EForm::kOrvane: parsed = ParseOrvaneLink(c.text, link); break;
      case EForm::kPedagon: parsed = ParsePedagonLink(c.text, link); break;
    }
    return LogText().substr(before.size());
  }
};

TEST_F(CourseLinkTest, EachFormParsesOrLogsTheCheckThatFailed) {
  const std::wstring auth = Auth(kCredentials);
  const SLinkCase cases[] = {
      {"a class link", EForm::kClass, L"pavlet:id=c-9,sec=s,mode=play,auth=" + auth, true, "", L"c-9", L"play"},
      {"a quoted command line", EForm::kClass,
       L"\"/opt/Orvashow\" \"pavlet:id=c-9,sec=s,mode=play,auth=" + auth + L"\"", true, "", L"c-9", L"play"},
      {"capitals", EForm::kClass, L"PAVLET:id=c-9,sec=s,mode=play,auth=" + auth, false, "", L"", L""},
      {"three pieces", EForm::kClass, L"pavlet:id=c-9,sec=s,mode=play", false, "SplitString error", L"", L""},
      {"a comma after the third piece", EForm::kClass, L"pavlet:id=c-9,sec=s,mode=play,", false,
       "SplitString error", L"", L""},
      {"a mode without a value", EForm::kClass, L"pavlet:id=c-9,sec=s,mode=,auth=" + auth, false,
       "mode parse error", L"c-9", L""},
      {"a mode without =", EForm::kClass, L"pavlet:id=c-9,sec=s,mode,auth=" + auth, false, "mode parse error",
       L"c-9", L""},
      {"a mode between two =", EForm::kClass, L"pavlet:=c-9,sec=s,m=fast=x,xxauth=" + auth, true, "", L"c-9",
       L"fast"},
      {"a course piece with two =", EForm::kClass, L"pavlet:id=c=9,sec=s,mode=play,auth=" + auth, true, "", L"",
       L"play"},
      {"no auth", EForm::kClass, L"pavlet:id=c-9,sec=s,mode=play,token=" + auth, false, "Auth parse error",
       L"c-9", L"play"},
      {"undecodable", EForm::kClass, L"pavlet:id=c-9,sec=s,mode=play,auth=!!!!", false, "base64_decode error",
       L"c-9", L"play"},
      {"credentials past 259 bytes", EForm::kClass,
       L"pavlet:id=c-9,sec=s,mode=play,auth=" + Auth(kCredentials + std::string(240, 'x')), false,
       "base64_decode error", L"c-9", L"play"},
      {"no commas inside", EForm::kClass, L"pavlet:id=c-9,sec=s,mode=play,auth=" + Auth("MAC id only"), false,
       "strAuth parse error", L"c-9", L"play"},
      {"one quote in the token", EForm::kClass,
       L"pavlet:id=c-9,sec=s,mode=play,auth=" + Auth(R"(MAC id="tok,nonce="n",mac="m")"), false,
       "Access token parse error!", L"c-9", L"play"},
      {"no quotes in the nonce", EForm::kClass,
       L"pavlet:id=c-9,sec=s,mode=play,auth=" + Auth(R"(MAC id="t",nonce=n,mac="m")"), false,
       "nonce parse error!", L"c-9", L"play"},
      {"one quote in the mac", EForm::kClass,
       L"pavlet:id=c-9,sec=s,mode=play,auth=" + Auth(R"(MAC id="t",nonce="n",mac="m)"), false,
       "mac parse error!", L"c-9", L"play"},
      {"an Orvane link", EForm::kOrvane, L"pavlet:id=c-9,sec=s,mode=play,frm=Orvane", true, "", L"c-9", L"play"},
      {"a short Orvane link", EForm::kOrvane, L"pavlet:id=c-9,frm=Orvane", false, "SplitString error", L"", L""},
      {"a Pedagon link", EForm::kPedagon, L"pavlet:" + auth + L",frm=Pedagon", true, "", L"", L""},
      {"a Pedagon link of one piece", EForm::kPedagon, L"pavlet:" + auth, false, "SplitString error", L"", L""},
  };
  for (const SLinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    SCourseLink link;
    bool parsed = false;
    const std::string logged = Parse(c, link, parsed);
    EXPECT_EQ(parsed, c.parses);
    if (*c.logged == '\0') {
      EXPECT_EQ(logged, "");
    } else {
      EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
      EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    }
    for (const char* secret : {"tok-1", "n-2", "m-3"}) EXPECT_EQ(logged.find(secret), std::string::npos);
    EXPECT_EQ(link.courseId, c.courseId);
    EXPECT_EQ(link.mode, c.mode);
    if (c.parses && c.form != EForm::kOrvane) {
      EXPECT_EQ(link.accessToken, L"tok-1");
      EXPECT_EQ(link.nonce, L"n-2");
      EXPECT_EQ(link.mac, L"m-3");
    }
  }
}

}  // namespace
}  // namespace orva::test
