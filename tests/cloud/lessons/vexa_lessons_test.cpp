// The lessons service of the outside content source: its query paths (every
// value encoded), the decoders of its answers into the lesson-list stream,
// and one round trip through its request against the loopback service.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings/app_settings.h"
#include "cloud/lessons/vexa_lesson_list.h"
#include "cloud/lessons/vexa_lesson_paths.h"
#include "cloud/tree/content_source_request.h"
#include "cloud/tree/vexa_category_tree.h"
#include "core/stream/byte_stream.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/vexa_lessons_module.h"

namespace orva::test {
namespace {

// Each case keeps its builder as a callable, so a mismatch is reported under the case's name. An
// empty filter drops its whole parameter: with just a scene and an area given, the path goes
// straight from scene=hall to area=90. The textbook builder's second argument never reaches the
// path, hence the value "ignored". Separators inside a value must be escaped, as in a&b?c#d%
// becoming a%26b%3Fc%23d%25, because a bare ampersand would end chapter_id early.
TEST(VexaLessonPathsTest, PathsCarryEveryGivenValueEncoded) {
  const struct {
    const char* what;
    std::function<std::wstring()> build;
    const wchar_t* path;
  } cases[] = {
      {"textbook", [] { return BuildVexaTextbookLessonsUrl(L"ch1", L"ignored", 0, 20); },
       L"/index.php?c=lessons_textbook&a=index&chapter_id=ch1&start=0&count=20"},
      {"textbook chapter with separators", [] { return BuildVexaTextbookLessonsUrl(L"a&b?c#d%", L"", 5, 10); },
       L"/index.php?c=lessons_textbook&a=index&chapter_id=a%26b%3Fc%23d%25&start=5&count=10"},
      {"classify scene and area", [] { return BuildVexaClassifySearchUrl(L"", L"hall", L"", L"", L"90", 0, 8); },
       L"/index.php?c=lessons_classify&a=search&scene=hall&area=90&start=0&count=8"},
      {"classify every filter",
       [] { return BuildVexaClassifySearchUrl(L"s", L"c", L"p", L"2", L"a", 16, 8); },
       L"/index.php?c=lessons_classify&a=search&style=s&scene=c&space=p&bedroom=2&area=a&start=16&count=8"},
      {"classify without filters", [] { return BuildVexaClassifySearchUrl(L"", L"", L"", L"", L"", 0, 8); },
       L"/index.php?c=lessons_classify&a=search&start=0&count=8"},
      {"material cid1 only", [] { return BuildVexaMaterialSearchUrl(L"", L"m 1", L"", 0, 4); },
       L"/index.php?c=lessons_material&a=search&cid1=m%201&start=0&count=4"},
      {"classify keyword", [] { return BuildVexaClassifyKeywordUrl(L"木&石", 0, 4); },
       L"/index.php?c=lessons_classify&a=search&keyword=%E6%9C%A8%26%E7%9F%B3&start=0&count=4"},
      {"material empty keyword", [] { return BuildVexaMaterialKeywordUrl(L"", 0, 4); },
       L"/index.php?c=lessons_material&a=search&start=0&count=4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.build(), c.path) << c.what;
  }
}

// The fields stand in the order in which Read takes them from the stream, and the aggregate
// initialisers of the tests rely on it too. The defaulted comparison lets whole vectors of lessons
// be compared at once.
struct SLesson {
  std::wstring title, pic, smallPic, link, name, style;
  bool operator==(const SLesson&) const = default;
};

// A count or total of -1 means that it was not read, which keeps it apart from a real 0.
struct SDecoded {
  int32_t count = -1;
  std::vector<SLesson> lessons;
  int32_t total = -1;
  // Size of the stream when reading began, compared later with the position at which reading
  // stopped.
  int32_t written = 0;
};

// The caller says how many records and whether a total follow, because the leading count cannot be
// trusted for that: some answers write a count of 2 and then no record. An empty stream comes back
// with count and total still at -1.
SDecoded Read(CByteStream& stream, bool withTotal, int32_t items) {
  SDecoded decoded;
  decoded.written = stream.size;
  stream.position = 0;
  if (stream.size == 0) return decoded;
  decoded.count = stream.ReadInt();
  for (int32_t i = 0; i < items; ++i) {
    SLesson lesson;
    for (std::wstring* field : {&lesson.title, &lesson.pic, &lesson.smallPic, &lesson.link, &lesson.name,
                                &lesson.style}) {
      *field = stream.ReadWString();
    }
    decoded.lessons.push_back(lesson);
  }
  if (withTotal) decoded.total = stream.ReadInt();
  return decoded;
}

// The second lesson leaves out pic and url and gives style as a number. All of these must decode
// to empty strings while the lesson itself still counts.
constexpr const char* kTwoLessons = R"({"data":{"total":%TOTAL%,"data":[
  {"title":"客厅","pic":"p1","small_pic":"s1","style":"modern","url":{"link":"http://l/1","name":"n1"}},
  {"title":"卧室","small_pic":"s2","style":5}]}})";

std::string WithTotal(const std::string& total) {
  std::string text = kTwoLessons;
  // The 7 is the length of the %TOTAL% mark. The replacement goes in as raw JSON, so the argument
  // 25 gives a number and an argument with its own quotes gives a text.
  text.replace(text.find("%TOTAL%"), 7, total);
  return text;
}

// The two decoders differ in the total: the plain one takes it as a number or as text and writes
// it after the lessons, while the search one writes no total and gives up the lessons when the
// total is text. A total of 0 also stops after the count, even though two lessons are present.
TEST(VexaLessonListTest, LessonListsDecodeCountLessonsAndTotal) {
  const SLesson first{L"客厅", L"p1", L"s1", L"http://l/1", L"n1", L"modern"};
  const SLesson second{L"卧室", L"", L"s2", L"", L"", L""};
  const struct {
    const char* what;
    std::string answer;
    bool search;
    SDecoded expected;
  } cases[] = {
      {"integer total", WithTotal("25"), false, {2, {first, second}, 25}},
      {"total as text", WithTotal("\"25\""), false, {2, {first, second}, 25}},
      {"search with an integer total", WithTotal("25"), true, {2, {first, second}, -1}},
      {"search with a text total writes the count only", WithTotal("\"25\""), true, {2, {}, -1}},
      {"total 0 writes the count only", WithTotal("0"), false, {2, {}, -1}},
      {"no lessons", R"({"data":{"total":3}})", false, {0, {}, 3}},
      {"null data", R"({"data":null})", false, {0, {}, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CByteStream stream(16);
    const auto parse = c.search ? &ParseVexaSearchLessonList : &ParseVexaLessonList;
    ASSERT_TRUE(parse(stream, c.answer.data(), static_cast<int64_t>(c.answer.size())));
    // The expected total doubles as a switch: -1 says that the stream holds none, so Read must not
    // try to take one.
    const bool withTotal = c.expected.total != -1;
    const SDecoded got = Read(stream, withTotal, static_cast<int32_t>(c.expected.lessons.size()));
    EXPECT_EQ(got.count, c.expected.count);
    EXPECT_EQ(got.lessons, c.expected.lessons);
    EXPECT_EQ(got.total, c.expected.total);
    // Read stops after the expected parts, so a surplus record or an unexpected total would leave
    // the position short of the written size.
    EXPECT_EQ(stream.position, got.written) << "nothing more was written";
  }
}

// The answers fail at different depths: no JSON at all, an array as root, an array as data, and an
// object or a string where the lesson array belongs. Both decoders share one stream, so a single
// size check proves that neither wrote anything, not even a count, before refusing.
TEST(VexaLessonListTest, AnswersOfAnotherShapeWriteNothing) {
  for (const std::string answer : {"not json", "[1]", R"({"data":[1]})", R"({"data":{"data":{"a":1}}})",
                                   R"({"data":{"total":1,"data":"x"}})"}) {
    SCOPED_TRACE(answer);
    CByteStream stream(16);
    EXPECT_FALSE(ParseVexaLessonList(stream, answer.data(), static_cast<int64_t>(answer.size())));
    EXPECT_FALSE(ParseVexaSearchLessonList(stream, answer.data(), static_cast<int64_t>(answer.size())));
    EXPECT_EQ(stream.size, 0);
    EXPECT_EQ(ParseVexaTotal(answer.data(), static_cast<int64_t>(answer.size())), 0);
  }
  // A text total is read by its leading digits, so "25 lessons" gives 25.
  const std::string textTotal = R"({"data":{"total":"25 lessons"}})";
  EXPECT_EQ(ParseVexaTotal(textTotal.data(), static_cast<int64_t>(textTotal.size())), 25);
  // The word garbage is 7 bytes long and the length passed is 7 less than the buffer, so the
  // parser sees exactly the valid JSON. Reading on to the terminator would meet the extra bytes.
  const std::string cut = WithTotal("7") + "garbage";
  EXPECT_EQ(ParseVexaTotal(cut.data(), static_cast<int64_t>(cut.size() - 7)), 7) << "only the given length is read";
}

class VexaLessonsServiceTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    m_user.userId = 42;
    // Sends the content source's requests to the loopback server, so this must be set before the
    // first Fetch.
    GetAppSettings()->WriteString(setting::kContentSourceHost, ServerHost());
  }
  // Runs as the download's delegate. The bytes are copied into the fixture with their explicit
  // length, and the reply counter, on which Fetch waits, goes up last.
  bool OnReply(void* argument) {
    const auto& result = *static_cast<CDownloadResult*>(argument);
    m_code = result.code;
    m_answer.assign(result.data == nullptr ? "" : result.data, static_cast<size_t>(result.length));
    ++m_replies;
    return true;
  }
  std::string Fetch(const std::wstring& path) {
    // Without this reset the second fetch of a test would end its wait at once on the reply to the
    // first.
    m_replies = 0;
    EXPECT_NE(ZVCloudVexaDownload(MakeHttpDelegate(this, &VexaLessonsServiceTest::OnReply), nullptr, path, true), 0u);
    EXPECT_TRUE(PumpUntil([&] { return m_replies > 0; }));
    EXPECT_EQ(m_code, 0);
    return m_answer;
  }

  // The base class is built before this initialiser runs, so its server is there to take the
  // module. The reference lets tests fill the module while the server keeps it.
  cloudsim::VexaLessonsModule& m_lessons = m_server.AddModule<cloudsim::VexaLessonsModule>();
  int m_replies = 0;
  int32_t m_code = -1;
  std::string m_answer;
};

// The scene value holds an ampersand, so the lesson is found only if the path encodes it and the
// server decodes it again. The bedroom lesson matches neither filter and must stay out, which
// gives a count and a total of 1.
TEST_F(VexaLessonsServiceTest, AFilteredSearchRoundTripsIntoTheLessonStream) {
  m_lessons.AddLesson({"Hall & garden", "p", "s", "modern", "http://l/hall", "hall", "", "lessons_classify",
                       {{"scene", "hall&garden"}, {"area", "90"}}});
  m_lessons.AddLesson({"Bedroom", "p2", "s2", "classic", "http://l/bed", "bed", "", "lessons_classify",
                       {{"scene", "bedroom"}}});
  m_lessons.SetTotalAsText(true);
  const std::string answer = Fetch(BuildVexaClassifySearchUrl(L"", L"hall&garden", L"", L"", L"90", 0, 10));
  CByteStream stream(16);
  ASSERT_TRUE(ParseVexaLessonList(stream, answer.data(), static_cast<int64_t>(answer.size())));
  const SDecoded got = Read(stream, true, 1);
  EXPECT_EQ(got.count, 1);
  EXPECT_EQ(got.lessons, (std::vector<SLesson>{{L"Hall & garden", L"p", L"s", L"http://l/hall", L"hall", L"modern"}}));
  EXPECT_EQ(got.total, 1);
  EXPECT_EQ(ParseVexaTotal(answer.data(), static_cast<int64_t>(answer.size())), 1);
  EXPECT_EQ(m_lessons.CredentialedRequests(), 0) << "the teacher's authorisation stays with the platform";

  // Only the return values are compared here: the answer parser has to report what the tree
  // builder reports for the same text. Each call gets its own tree, so neither works on what the
  // other left behind.
  m_lessons.SetCategoryAnswer("lessons_classify", R"({"data":[]})");
  const std::string tree = Fetch(GetVexaClassifyIndexPath());
  CVexaCategoryTree classify;
  CVexaCategoryTree direct;
  EXPECT_EQ(ParseVexaClassifyAnswer(tree.data(), static_cast<int64_t>(tree.size()), classify),
            direct.BuildClassifyTree(tree));
}

}  // namespace
}  // namespace orva::test
