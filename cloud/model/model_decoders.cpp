/*
 * Turns the JSON list answers for new words and experiment objects into models appended to the
 * caller's vector. CListAnswer does the parsing, and both functions return false on its refusal
 * before they touch the vector. After that a card adds one model per preview picture and an
 * experiment item adds exactly one; an answer without items still returns true.
 */
#include "cloud/model/model_decoders.h"

#include "cloud/decode/list_answer.h"
#include "cloud/decode/list_record_layout.h"
#include "cloud/model/experiment_object_model.h"
#include "cloud/model/new_word_model.h"
#include "cloud/tree/category_tree.h"
#include "core/text/string_convert.h"

namespace {

constexpr size_t kWordTitleKept = 2;

// A card's word is one character; longer titles carry it first.
std::wstring WordTitle(std::wstring title) {
  // Titles of one or two wchar_t units pass whole; one of three or more is cut to its first unit.
  return title.size() > kWordTitleKept ? title.substr(0, 1) : title;
}

}  // namespace

bool ParseNewWordModels(const char* reply, std::vector<ModelHandle<IModel>>& models, int length, int kind) {
  CListAnswer answer;
  if (!answer.Parse(reply, length, ETotalRule::kPresent, L"ParseNewWordModels")) {
    return false;
  }
  // Without an existing tree the models get an empty grade code, which WordCardGradeWord later
  // turns into HighGrade.
  const CCategoryTree* tree = CCategoryTree::Existing();
  const std::wstring gradeCode = tree != nullptr ? tree->GetGradeCode() : std::wstring();
  for (const Json::Value& item : answer.Items()) {
    const Json::Value& preview = MemberAt(item, {"preview"});
    if (!preview.isObject()) {
      // A card without a preview object has no pictures, so it adds no model and does not fail the
      // answer.
      continue;
    }
    const std::vector<std::string> names = preview.getMemberNames();  // sorted by name
    // Previews named a and b give two models with the same card texts, both with pictureCount 2,
    // and with pictureIndex 0 and 1.
    for (size_t index = 0; index < names.size(); ++index) {
      auto* model = new CNewWordModel;
      model->kind = kind;
      model->text = WordTitle(TextAt(item, {"title"}));
      model->identifier = TextAt(item, {"identifier"});
      model->description = TextAt(item, {"description"});
      model->updateText = TextAt(item, {"life_cycle", "last_update"});
      model->typeText = TypeTextOf(item, "$RT0204");
      model->pictureUrl = TextAt(preview, {names[index].c_str()});
      model->wordFileUrl = TextAt(item, {"tech_info", "href", "location"});
      model->gradeCode = gradeCode;
      model->phonetic = Utf8ToWide(names[index]);
      model->pictureCount = static_cast<int32_t>(names.size());
      model->pictureIndex = static_cast<int32_t>(index);
      models.push_back(ModelHandle<IModel>(model));
    }
  }
  return true;
}

bool ParseExperimentObjectModels(const char* reply, std::vector<ModelHandle<IModel>>& models, int length) {
  CListAnswer answer;
  if (!answer.Parse(reply, length, ETotalRule::kPresent, L"ParseExperimentObjectModels")) {
    return false;
  }
  for (const Json::Value& item : answer.Items()) {
    auto* model = new CExperimentObjectModel;
    model->kind = CExperimentObjectModel::kKind;
    model->text = TextAt(item, {"title"});
    model->identifier = TextAt(item, {"identifier"});
    model->fileUrl = TextAt(item, {"tech_info", "source", "location"});
    model->pictureUrl = TextAt(item, {"preview", "png"});
    model->updateText = TextAt(item, {"tech_info", "source", "md5"});
    // The last-update text stands in only when the item has no MD5, so a reader of updateText may
    // find either.
    if (model->updateText.empty()) {
      model->updateText = TextAt(item, {"life_cycle", "last_update"});
    }
    models.push_back(ModelHandle<IModel>(model));
  }
  return true;
}
