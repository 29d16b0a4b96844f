/*
 * Decodes hand-written cloud answers into model objects and checks their fields, which the tests
 * reach by casting the generic handles to the concrete class. The answers are passed as pointer
 * and length, and the models are appended to the caller's list. Word models also take the grade
 * code from the shared category tree, so that must be set before decoding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud/model/experiment_object_model.h"
#include "cloud/model/model_decoders.h"
#include "cloud/model/new_word_model.h"
#include "cloud/tree/category_tree.h"

namespace {

// The 15 is the kind that the decoded models carry afterwards.
bool NewWords(const std::string& answer, std::vector<ModelHandle<IModel>>& models) {
  return ParseNewWordModels(answer.data(), models, static_cast<int>(answer.size()), 15);
}

// The first word has two pictures and gives two models, which share all its data but the picture's
// name, address and index. They follow the names, so a-sound comes first although b-sound stands
// first in the answer. The second word has no preview and gives no model. The type text comes from
// the entry that has a taxonname.
TEST(ModelDecoders, NewWordCardGivesOneModelPerPictureInNameOrder) {
  CCategoryTree::GetInstance()->SetGradeCode(L"g2");
  const std::string answer =
      R"js({"total":1,"items":[{"identifier":"w1","title":"apple","description":"d",)js"
      R"js("categories":{"res_type":[{"taxoncode":"$RT0204"},{"taxoncode":"$RT0205","taxonname":"fruit"}]},)js"
      R"js("tech_info":{"href":{"location":"http://cdn.example/w1.zip"}},"life_cycle":{"last_update":"u"},)js"
      R"js("preview":{"b-sound":"http://cdn.example/b.png","a-sound":"http://cdn.example/a.png"}},)js"
      R"js({"identifier":"w2","title":"no pictures"}]})js";
  std::vector<ModelHandle<IModel>> models;
  ASSERT_TRUE(NewWords(answer, models));
  ASSERT_EQ(models.size(), 2u);
  const std::wstring names[] = {L"a-sound", L"b-sound"};
  for (int i = 0; i < 2; ++i) {
    // The cast is not checked at run time; it holds because this decoder fills the list with word
    // models.
    const auto* word = static_cast<const CNewWordModel*>(models[i].Get());
    EXPECT_EQ(word->kind, 15);
    EXPECT_EQ(word->text, L"a");  // a word's title is its first character
    EXPECT_EQ(word->identifier, L"w1");
    EXPECT_EQ(word->description, L"d");
    EXPECT_EQ(word->updateText, L"u");
    EXPECT_EQ(word->fileUrl, L"");
    EXPECT_EQ(word->wordFileUrl, L"http://cdn.example/w1.zip");
    EXPECT_EQ(word->typeText, L"fruit");
    EXPECT_EQ(word->gradeCode, L"g2");
    EXPECT_EQ(word->phonetic, names[i]);
    EXPECT_EQ(word->pictureUrl, i == 0 ? L"http://cdn.example/a.png" : L"http://cdn.example/b.png");
    EXPECT_EQ(word->pictureCount, 2);
    EXPECT_EQ(word->pictureIndex, i);
    EXPECT_EQ(models[i].UseCount(), 1);  // the list holds the only handle
  }
}

// Two characters are kept whole, unlike "apple", which is cut to "a". The second title is two
// Chinese characters in six UTF-8 bytes, so the length has to be judged in characters and not in
// bytes.
TEST(ModelDecoders, ShortWordTitlesStayWhole) {
  for (const std::string title : {"ab", "\xE8\x8B\xB9\xE6\x9E\x9C"}) {
    std::vector<ModelHandle<IModel>> models;
    ASSERT_TRUE(NewWords(R"({"total":1,"items":[{"title":")" + title + R"(","preview":{"p":"u"}}]})", models));
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->text.size(), 2u);
  }
}

// The update text is last_update where the answer has it. The second object has none and takes the
// md5 of its source, "m5", instead. Unlike a word, an experiment object puts its source location
// into fileUrl.
TEST(ModelDecoders, ExperimentObjectsCarryTheVersionMark) {
  const std::string answer =
      R"js({"total":2,"items":[{"identifier":"x1","title":"Lens","tech_info":{"source":{"location":"http://cdn.example/x1.zip"}},)js"
      R"js("preview":{"png":"http://cdn.example/x1.png"},"life_cycle":{"last_update":"2026-12-01"}},)js"
      R"js({"identifier":"x2","tech_info":{"source":{"md5":"m5"}}}]})js";
  std::vector<ModelHandle<IModel>> models;
  ASSERT_TRUE(ParseExperimentObjectModels(answer.data(), models, static_cast<int>(answer.size())));
  ASSERT_EQ(models.size(), 2u);
  const auto* lens = static_cast<const CExperimentObjectModel*>(models[0].Get());
  EXPECT_EQ(lens->kind, 23);
  EXPECT_EQ(lens->text, L"Lens");
  EXPECT_EQ(lens->fileUrl, L"http://cdn.example/x1.zip");
  EXPECT_EQ(lens->pictureUrl, L"http://cdn.example/x1.png");
  EXPECT_EQ(lens->updateText, L"2026-12-01");
  EXPECT_EQ(static_cast<const CExperimentObjectModel*>(models[1].Get())->updateText, L"m5");
}

// Covers an empty answer, a missing total, a null total and an answer cut off inside an item. The
// last one shows that no half-read model stays in the list.
TEST(ModelDecoders, RefusedAnswersAppendNothing) {
  for (const std::string answer : {"", "{\"items\":[]}", "{\"total\":null}", "{\"total\":1,\"items\":[{\"preview\":"}) {
    std::vector<ModelHandle<IModel>> models;
    EXPECT_FALSE(NewWords(answer, models)) << answer;
    EXPECT_FALSE(ParseExperimentObjectModels(answer.data(), models, static_cast<int>(answer.size())));
    EXPECT_TRUE(models.empty());
  }
}

}  // namespace
