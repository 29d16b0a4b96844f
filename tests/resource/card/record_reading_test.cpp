// The record-only handlers read the 3D and VR records the list decoders
// write, entry after entry of one list stream as the group explorer hands
// them on (each entry's two head integers taken first): every card gets its
// own title, identifier, file and cover, and the next card's record starts
// where it should.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cloud/decode/extended_list_decoders.h"
#include "cloud/lessons/vexa_lesson_list.h"
#include "resource/card/card_factory.h"
#include "resource/card/record_only_handler.h"
#include "resource/card/variant_cards.h"

namespace {

struct SReadCase {
  const char* what;
  int kind;
  bool (*decode)(const char*, CByteStream*, int);
  const char* answer;
};

// Two items each, the first with more than the second (VR summaries), so that a misread first shifts the second.
const SReadCase kCases[] = {
    {"3D resources", 10, &Parse3DResourceList,
     R"({"total":2,"items":[
       {"identifier":"3d-1","title":"心脏结构","tech_info":{"href":{"location":"http://cloud/heart.zip",
        "format":"application/zip","size":2048}},"preview":{"cover":"http://cloud/heart.png"}},
       {"identifier":"3d-2","title":"Cell","tech_info":{"href":{"location":"http://cloud/cell.zip",
        "format":"application/zip","size":10}},"preview":{"png":"http://cloud/cell.png"}}]})"},
    {"VR resources", 12, &ParseVRResourceList,
     R"({"total":2,"items":[
       {"identifier":"vr-1","title":"太阳系","description":"八大行星","life_cycle":{"status":"ONLINE"},
        "tech_info":{"href":{"location":"http://cloud/sun.zip","format":"application/zip","size":4096}},
        "custom_properties":{"apk_package_name":"p","apk_activity_name":"a","app_version":"1"},
        "preview":{"cover":"http://cloud/sun.png","summary1":"s1","summary2":"s2","summary3":"s3"}},
       {"identifier":"vr-2","title":"Moon","tech_info":{"href":{"location":"http://cloud/moon.zip",
        "format":"application/zip","size":5}},"preview":{"cover":"http://cloud/moon.png"}}]})"},
};

// Test names and failures show the case by what it lists.
void PrintTo(const SReadCase& c, std::ostream* out) { *out << c.what; }

struct SExpected {
  std::wstring title, identifier, file, cover;
};

class RecordReadingTest : public ::testing::TestWithParam<SReadCase> {
 protected:
  void SetUp() override { ItemHandlerFactorySlot::Install(&m_handlers); }
  void TearDown() override {
    for (CStyleItemUI* card : m_cards) delete card;
    ItemHandlerFactorySlot::Install(nullptr);
  }
  CRecordOnlyHandlerFactory m_handlers;
  std::vector<CStyleItemUI*> m_cards;
};

TEST_P(RecordReadingTest, EachCardOfTheListReadsItsOwnRecord) {
  const SReadCase& c = GetParam();
  CByteStream list(8192);
  ASSERT_TRUE(c.decode(c.answer, &list, static_cast<int>(std::string(c.answer).size())));
  ASSERT_EQ(list.ReadInt(), 2);
  const std::vector<SExpected> expected =
      c.kind == 10 ? std::vector<SExpected>{{L"心脏结构", L"3d-1", L"http://cloud/heart.zip", L"http://cloud/heart.png"},
                                            {L"Cell", L"3d-2", L"http://cloud/cell.zip", L"http://cloud/cell.png"}}
                   : std::vector<SExpected>{{L"太阳系", L"vr-1", L"http://cloud/sun.zip", L"http://cloud/sun.png"},
                                            {L"Moon", L"vr-2", L"http://cloud/moon.zip", L"http://cloud/moon.png"}};
  for (const SExpected& entry : expected) {
    SCOPED_TRACE(c.what);
    list.ReadInt();  // the entry head the explorer reads: variant and flag
    list.ReadInt();
    CStyleItemUI* card = CreateResourceItem(-1, c.kind, 0, true);
    ASSERT_NE(card, nullptr);
    m_cards.push_back(card);
    CShadowItemUI::ForwardToHandler(card, list);
    const IItemHandler& handler = *card->GetHandler();
    EXPECT_EQ(handler.GetTitle(), entry.title);
    EXPECT_EQ(handler.GetIdentifier(), entry.identifier);
    EXPECT_EQ(handler.GetUrl(), entry.file);
    EXPECT_EQ(dynamic_cast<const CRecordOnlyHandler&>(handler).Cover(), entry.cover);
  }
}

// The content source's lessons carry six texts each; a card that read fewer would give the next lesson a picture for its title.
TEST(LessonRecordReading, EachLessonCardReadsItsWholeRecord) {
  CRecordOnlyHandlerFactory handlers;
  ItemHandlerFactorySlot::Install(&handlers);
  const std::string answer = R"({"data":{"total":2,"data":[
    {"title":"客厅","pic":"http://vexa/1.jpg","small_pic":"http://vexa/1s.jpg","style":"modern",
     "url":{"link":"http://vexa/lesson/1","name":"one"}},
    {"title":"卧室","pic":"http://vexa/2.jpg","small_pic":"http://vexa/2s.jpg","style":"chinese",
     "url":{"link":"http://vexa/lesson/2","name":"two"}}]}})";
  CByteStream list(4096);
  ASSERT_TRUE(ParseVexaLessonList(list, answer.data(), static_cast<int64_t>(answer.size())));
  list.position = 0;
  ASSERT_EQ(list.ReadInt(), 2);
  const std::wstring titles[] = {L"客厅", L"卧室"};
  const std::wstring links[] = {L"http://vexa/lesson/1", L"http://vexa/lesson/2"};
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<CStyleItemUI> card(CreateResourceItem(-1, 31, 0, true));
    ASSERT_NE(card, nullptr);
    card->GetHandler()->ReadFrom(list);
    EXPECT_EQ(card->GetHandler()->GetTitle(), titles[i]);
    EXPECT_EQ(card->GetHandler()->GetUrl(), links[i]);
  }
  EXPECT_EQ(list.ReadInt(), 2);  // the total stands right behind the two records
  ItemHandlerFactorySlot::Install(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordReadingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.param.kind); });

}  // namespace
