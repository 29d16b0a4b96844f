/*
 * Fetches resource lists from a loopback platform and decodes them, so that the query builders,
 * the simulated service and the list decoders are checked against each other. The fixture starts
 * from a server with the resource and administration modules; its Get encodes a built path, sends
 * it signed over https and hands back the body. The tests pass that body to the matching decoder
 * and read the start of the stream, where the record count stands first.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <string>

#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/url/platform_urls.h"
#include "cloud/url/resource_query_urls.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "tests/support/cloudsim/admin_module.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/cloudsim/test_authority.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::cloudsim::ResourceListsModule;

class ListsFromCloud : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    server.Add(std::make_unique<ResourceListsModule>());
    server.Add(std::make_unique<orva::test::cloudsim::AdminModule>());
  }
  // What the request task sends for a built path: spaces, plus signs and high bytes encoded.
  std::string Get(const std::wstring& path) {
    // The administration host asks for the signature even of a visitor, which goes by https.
    httplib::Client client(server.SecureUrl(""));
    // The server's certificate comes from the test authority, which the system does not know, so
    // without this file the client would refuse the connection.
    client.set_ca_cert_path(orva::test::cloudsim::TestAuthority::Instance().CaFile().c_str());
    const httplib::Headers signature{{"Authorization", "MAC id=\"u\",mac=\"m\""}};
    const auto result = client.Get(WideToUtf8(UrlEncode(WideToUtf8(path), true)).c_str(), signature);
    // A request without any response gives an empty string. The HTTP status is not looked at, so
    // an error body would reach the decoder as it is.
    return result ? result->body : std::string();
  }

  orva::test::cloudsim::CloudServer server;
};

// Widened once because the query builders take wide strings.
const std::wstring kSection = Utf8ToWide(ResourceListsModule::kSectionOne);

// Decoders of this table share one signature, which lets a row pair a path with a plain function
// pointer and the number of records the module is expected to answer with.
TEST_F(ListsFromCloud, ChapterListsOfEachKindDecodeIntoCards) {
  struct Case {
    std::wstring url;
    bool (*decoder)(const char*, CByteStream*, int);
    int32_t records;
  };
  const Case cases[] = {
      {BuildImageQueryUrl(kSection, L"", 0, 18, 0, 0), ParseImageList, 2},
      {BuildVolumeQueryUrl(kSection, L"", 0, 18, 0, 0), ParseVolumeList, 1},
      {BuildVideoQueryUrl(kSection, L"", 0, 18, 0, 0), ParseVideoList, 1},
      {BuildFlashQueryUrl(kSection, L"", 0, 18, 0, 0), ParseFlashList, 1},
      {BuildQuestionQueryUrl(kSection, L"", 0, 18, 0, 0), ParseQuestionList, 1},
      {BuildCoursewareObjectQueryUrl(kSection, L"", 0, 18, 0, 0), ParseCoursewareObjectList, 1},
      {BuildExperimentObjectQueryUrl(kSection, L"", 0, 18, 0, 0), ParseExperimentObjectList, 1},
      {BuildNewWordQueryUrl(kSection, L"", 0, 18, 0, 0), ParseNewWordList, 2},
      {BuildEBookQueryUrl(Utf8ToWide(ResourceListsModule::kBook), L"", 0, 18, 0, 0), ParseEBookList, 1},
      {Build3DResourceQueryUrl(kSection, L"", 0, 18, 0, 0), Parse3DResourceList, 1},
      {BuildVRResourceQueryUrl(kSection, L"", L"", 0, 18, 0, 0), ParseVRResourceList, 1},
      {BuildVRCourseQueryUrl(kSection, L"", L"", 0, 18, 0, 0), ParseVRCourseList, 1},
      {BuildCategoryDataSearchUrl(L"", 0, 100), ParseCategoryDataList, 2},
      {BuildImageQueryUrl(L"", L"\u6d0b\u8471", 0, 18, 0, 0), ParseImageList, 1},  // words filter the titles
      {BuildImageQueryUrl(L"", L"", 1, 1, 0, 0), ParseImageList, 1},               // a page of one
  };
  // The assertion names the path that failed and ends the test there, so later rows do not run
  // after a refused answer.
  for (const Case& c : cases) {
    const std::string answer = Get(c.url);
    CByteStream stream(1024);
    ASSERT_TRUE(c.decoder(answer.data(), &stream, static_cast<int>(answer.size()))) << WideToUtf8(c.url);
    // Only the count is read, so this checks that the records were recognised but not what their
    // fields hold.
    EXPECT_EQ(stream.ReadInt(), c.records) << WideToUtf8(c.url);
  }
}

// The name is Chinese, so it reaches the server only through the UTF-8 and percent encoding in
// Get.
TEST_F(ListsFromCloud, SchoolSearchByName) {
  const std::string answer = Get(BuildSchoolSearchByNameUrl(L"\u5b9e\u9a8c\u4e2d\u5b66"));
  CByteStream stream(1024);
  ASSERT_TRUE(ParseSchoolList(answer.data(), &stream, static_cast<int>(answer.size())));
  EXPECT_EQ(stream.ReadInt(), 1);
  // The id is the first field of a school record, and it can be read here only because the count
  // before it has already been taken.
  EXPECT_EQ(stream.ReadInt64(), orva::test::cloudsim::AdminModule::kSchoolInDistrict);
}

}  // namespace
