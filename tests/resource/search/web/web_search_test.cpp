// The web search's scraping and paging against the loopback web services, and
// the worker's records of a page of 66.
#include "resource/search/web/web_search.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include "core/hash/md5.h"
#include "core/text/string_convert.h"
#include "resource/search/web/web_search_worker.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/websearch_module.h"

namespace orva::test {
namespace {

using cloudsim::WebSearchModule;

// Runs the search code in-process and judges it by two things: the JSON it returns and the queries
// the loopback server recorded. Serve registers the fake service first. Result then builds a
// context on Hosts, calls BuildWebResultJson and parses its text, while PageStarts reads back
// which pages were asked for. Two tests go round the server and call the decoding and matching
// helpers directly. The last test needs no fixture, since it feeds WriteWebRecords a hand-built
// page and reads the resulting stream.
class WebSearchTest : public ::testing::Test {
 protected:
  // Moving the unique_ptr hands over ownership without moving the module, so the reference taken
  // beforehand still names the same object. It lets a test change the charset after the server has
  // the module.
  WebSearchModule& Serve(int presentations, int pictures) {
    auto module = std::make_unique<WebSearchModule>();
    WebSearchModule& kept = *module;
    module->SetPresentations(presentations);
    module->SetPictures(pictures);
    m_server.Add(std::move(module));
    return kept;
  }
  // The loopback address fills both of the first two places, so the /s and /search/acjson queries
  // both reach m_server. The third name is the one the presentation query excludes with -site.
  SWebSearchHosts Hosts() {
    const std::wstring host = Utf8ToWide(m_server.Address());
    return {host, host, L"library.orvashow.example", L""};
  }
  Json::Value Result(int kind, unsigned start, unsigned end, const std::wstring& keyword = L"数学") {
    CWebSearchContext context(Hosts());
    Json::Value root;
    Json::Reader().parse(WideToUtf8(BuildWebResultJson(context, {keyword, kind, start, end})), root);
    return root;
  }
  // Starts are kept as text in the order of the requests, so "00" is compared literally and would
  // not equal "0".
  std::vector<std::string> PageStarts(const std::string& path) {
    std::vector<std::string> starts;
    for (const auto& request : m_server.RequestsTo(path)) starts.push_back(request.Query("pn"));
    return starts;
  }
  cloudsim::CloudServer m_server;
};

TEST_F(WebSearchTest, PresentationsAreScrapedFromPagesInEitherCharset) {
  WebSearchModule& web = Serve(3, 0);
  for (auto charset : {WebSearchModule::ECharset::kUtf8, WebSearchModule::ECharset::kGbk,
                       WebSearchModule::ECharset::kGbkWithoutCharset}) {
    web.SetCharset(charset);
    const Json::Value root = Result(0, 0, 66);
    ASSERT_EQ(root["ResCount"].asUInt(), 3u) << static_cast<int>(charset);
    EXPECT_EQ(root["ItemsInfo"][1]["CoursewareNa"].asString(), "第1课 课件 讲义");
    EXPECT_EQ(root["ItemsInfo"][1]["CoursewareObjAdd"].asString(), WebSearchModule::PresentationAddress(1));
    EXPECT_EQ(root["ItemsInfo"][1]["CoursewarePreAdd"].asString(), "");
  }
}

TEST_F(WebSearchTest, PagesAreReadUntilTheWindowIsFilledAndCutToIt) {
  // Both totals exceed the window of 66, so the count of 66 comes from the cut and not from the
  // service running out.
  Serve(70, 130);
  EXPECT_EQ(Result(0, 0, 66)["ResCount"].asUInt(), 66u);
  // The second start shows a step of 50: one page cannot fill 66, two can, and no third is asked
  // for. Pictures step by 60, so they too stop after two.
  EXPECT_EQ(PageStarts("/s"), (std::vector<std::string>{"00", "50"}));
  EXPECT_EQ(Result(2, 0, 66)["ResCount"].asUInt(), 66u);
  EXPECT_EQ(PageStarts("/search/acjson"), (std::vector<std::string>{"00", "60"}));
  m_server.ClearRequests();
  EXPECT_EQ(Result(0, 10, 10)["ResCount"].asUInt(), 50u) << "an empty window asks for the first 50";
  EXPECT_EQ(Result(1, 0, 66)["ResCount"].asUInt(), 0u);
  // Without results the member is still an array, not null, so a reader can walk it without a
  // special case.
  EXPECT_TRUE(Result(1, 0, 66)["ItemsInfo"].isArray());
}

TEST_F(WebSearchTest, PicturesKeepTheirTitlesAndThumbnailsAndTheirAddressesAreRestored) {
  Serve(0, 2);
  const Json::Value root = Result(2, 0, 66);
  ASSERT_EQ(root["ResCount"].asUInt(), 2u);
  EXPECT_EQ(root["ItemsInfo"][1]["PictureNa"].asString(), "图片 1");
  EXPECT_EQ(root["ItemsInfo"][1]["PicturePreAdd"].asString(), "http://thumb.example.com/t1.jpg");
  EXPECT_EQ(root["ItemsInfo"][1]["PictureObjAdd"].asString(), WebSearchModule::PictureAddress(1));
}

TEST_F(WebSearchTest, TheImageServicesSubstitutionIsUndone) {
  CWebSearchContext context(Hosts());
  context.addresses = {L"ippr_z2C$qAzdH3FAzdH3Ft42_z&e3Bjxw4rsj_z&e3Bv54AzdH3Fw8_z&e3B3r2"};
  // Decoding rewrites the entries in place, so the result is read from the same slot that held the
  // input.
  DecodeImageObjUrls(context);
  EXPECT_EQ(context.addresses[0], L"http://img.example.com/a1.jpg");
}

// Keywords once went into the queries as typed, so "&", "#" and "+" split or ended them.
TEST_F(WebSearchTest, TheKeywordArrivesWholeInBothQueries) {
  Serve(1, 1);
  Result(0, 0, 66, L"a&b c#+d");
  Result(2, 0, 66, L"a&b c#+d");
  EXPECT_EQ(m_server.RequestsTo("/s").back().Query("wd"), "filetype:ppt a&b c#+d -site:(library.orvashow.example)");
  EXPECT_EQ(m_server.RequestsTo("/search/acjson").back().Query("word"), "a&b c#+d");
  EXPECT_EQ(m_server.RequestsTo("/search/acjson").back().Query("queryWord"), "a&b c#+d");
}

TEST_F(WebSearchTest, HugeNestedPagesGiveNoResultsRatherThanHang) {
  CWebSearchContext context(Hosts());
  std::wstring page;
  // The page is 3,000,000 characters of tags that are never closed. The pattern's leading text
  // does not occur in it, so nothing may match.
  for (int i = 0; i < 200000; ++i) page += L"<div><a href=x>";
  std::vector<std::wstring> found;
  WebRegexFindAll(L"<b>【PPT】</b></font><a[^>]*>(.*?)</a>", page, found);
  EXPECT_TRUE(found.empty());
}

TEST(WebSearchRecords, APresentationPageOfFortyLeavesTwentySixForPictures) {
  SWebSearchResults results;
  Json::Value root(Json::objectValue);
  root["ItemsInfo"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < 40; ++i) {
    Json::Value item;
    item["CoursewareNa"] = "t" + std::to_string(i);
    if (i != 7) item["CoursewareObjAdd"] = "http://a.b/c.ppt";
    root["ItemsInfo"].append(item);
  }
  ASSERT_TRUE(WriteWebRecords(kWebPresentationKind, Utf8ToWide(Json::FastWriter().write(root)), 66, results));
  // The loaded count takes in the item without an address, although only 39 are written. That
  // leaves 66 - 40 = 26 for pictures.
  EXPECT_EQ(results.kinds[kWebPresentationKind].loaded, 40);
  EXPECT_TRUE(results.kinds[kWebPresentationKind].done);
  CByteStream& stream = *results.streams.at(kWebPresentationKind);
  // Writing leaves the position past the records, so it is set back before reading. The reads
  // below must keep the written order: record count, a number, the 32-digit key, title, address.
  stream.position = 0;
  EXPECT_EQ(stream.ReadInt(), 39) << "the item without an address is left out";
  EXPECT_EQ(stream.ReadInt(), 0);
  EXPECT_EQ(stream.ReadWString(), L"a675e71efe3c16b92204e25e23da7a65");
  EXPECT_EQ(stream.ReadWString(), L"t0");
  EXPECT_EQ(stream.ReadWString(), L"http://a.b/c.ppt");
  // Text that cannot be parsed returns false and adds no entry for its kind, so the presentation
  // results stay as they were.
  EXPECT_FALSE(WriteWebRecords(kWebPictureKind, L"not json", 26, results));
  EXPECT_EQ(results.kinds.count(kWebPictureKind), 0u);
}

}  // namespace
}  // namespace orva::test
