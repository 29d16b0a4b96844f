// The root handler's holders and trigger, the parameters a download carries,
// and the metadata texts a card shows, read once from the resource's item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "resource/handler/invoke_paramer.h"
#include "resource/handler/item_handler.h"
#include "resource/handler/item_metadata.h"

namespace orva::test {
namespace {

class CBareHandler : public CItemHandler {
 public:
  void ReadFrom(CByteStream&) override {}
  std::wstring GetUrl() const override { return {}; }
  std::wstring GetMd5() const override { return {}; }
  std::wstring GetUrlSuffix() const override { return {}; }
  int GetMode() const override { return 0; }
  std::wstring GetTitle() const override { return {}; }
  std::wstring GetIdentifier() const override { return {}; }
  void LoadThumbnail(const std::wstring&) override {}
  void InsertAt(DuiLib::TNotifyUI&) override {}
  void OnAttach(CStyleItemUI*) override {}
  void OnDetach(CStyleItemUI* card) override { Remove(card); }
  const wchar_t* GetClassName() const override { return L"CBareHandler"; }
  std::wstring GetKey() const override { return {}; }
  void ApplySettings(const SHandlerSettings&) override {}
  const SHandlerSettings& GetSettings() const override { return m_settings; }
  void SetModel(ModelHandle<IModel>) override {}
  ModelHandle<IModel> GetModel() const override { return {}; }
  std::wstring GetChapterInfo() const override { return {}; }
  std::wstring GetProvider() const override { return {}; }

 private:
  SHandlerSettings m_settings;
};

struct SCards {
  SCards() {
    for (int i = 0; i < 3; ++i) cards.push_back(std::make_unique<CStyleItemUI>(nullptr));
  }
  CStyleItemUI* operator[](size_t i) const { return cards[i].get(); }
  std::vector<std::unique_ptr<CStyleItemUI>> cards;
};

TEST(ItemHandler, HoldersComeOnceInOrderAndOutsideTheRangeIsNull) {
  CBareHandler handler;
  SCards cards;
  handler.Add(cards[0]);
  handler.Add(cards[1]);
  handler.Add(cards[0]);
  handler.Add(nullptr);
  EXPECT_EQ(handler.GetCount(), 2);
  EXPECT_EQ(handler.IndexOf(cards[1]), 1);
  EXPECT_EQ(handler.IndexOf(nullptr), -1);
  EXPECT_EQ(handler.IndexOf(cards[2]), -1);
  EXPECT_EQ(handler.GetAt(-1), nullptr);
  EXPECT_EQ(handler.GetAt(handler.GetCount()), nullptr);
  EXPECT_EQ(handler.GetAt(0), cards[0]);
  EXPECT_EQ(handler.Remove(cards[2]), -1) << "a card it never held";
}

TEST(ItemHandler, RemovingTheTriggerClearsItAndRemovingAnotherKeepsIt) {
  CBareHandler handler;
  SCards cards;
  handler.Add(cards[0]);
  handler.Add(cards[1]);
  handler.SetTrigger(cards[1]);
  EXPECT_EQ(handler.Remove(cards[0]), 0);
  EXPECT_EQ(handler.GetTrigger(), cards[1]);
  EXPECT_EQ(handler.Remove(cards[1]), 0);
  EXPECT_EQ(handler.GetTrigger(), nullptr);
  EXPECT_EQ(handler.GetCount(), 0);
}

TEST(ItemHandler, EachActionFiresItsSourceAndANoDelegateKeyIsUnhandled) {
  CBareHandler handler;
  DuiLib::TEventUI key;
  EXPECT_FALSE(handler.OnKeyDown(key)) << "nobody listens";
  std::vector<std::string> heard;
  const auto note = [&heard](const char* what) {
    return DuiLib::CDelegate(&heard, [&heard, what](void*) {
      heard.push_back(what);
      return true;
    });
  };
  handler.clickSource += note("click");
  handler.rightClickSource += note("right");
  handler.keyDownSource += note("key");
  handler.menuSource += note("menu");
  handler.buttonSource += note("button");
  DuiLib::TNotifyUI notify;
  handler.OnClick(L"");
  handler.ShowMenu(L"");
  EXPECT_TRUE(handler.OnKeyDown(key));
  handler.OnMenuCommand(notify);
  handler.OnButton(notify);
  EXPECT_EQ(heard, (std::vector<std::string>{"click", "right", "key", "menu", "button"}));
}

TEST(InvokeParamer, WithoutACompletionInvokeKeepsNothing) {
  CInvokeParamer parameters;
  CDownloadResult result;
  parameters.Invoke(&result, &result);
  EXPECT_EQ(parameters.GetResult(), nullptr);
  EXPECT_EQ(parameters.GetValue(), nullptr);
}

TEST(InvokeParamer, ACompletionThatDeletesTheParametersEndsItsFiringCleanly) {
  auto* parameters = new CInsertParamer();
  int calls = 0;
  parameters->SetCompletion(DuiLib::CDelegate(parameters, [&calls](void* argument) {
    ++calls;
    delete static_cast<CInvokeParamer*>(argument);
    return true;
  }));
  CDownloadResult result;
  parameters->Invoke(&result, nullptr);
  EXPECT_EQ(calls, 1);
}

TEST(InvokeParamer, AnInsertCloneCarriesThePlaceholderSlideStampAndPointButNoResult) {
  CInsertParamer parameters;
  SCards cards;
  int fired = 0;
  parameters.SetCompletion(DuiLib::CDelegate(&fired, [&fired](void*) { return ++fired > 0; }));
  parameters.SetTrigger(cards[0]);
  parameters.SetPlaceHolder(41);
  parameters.SetInsertData(7);
  parameters.SetStamp(0xFEEDu);
  parameters.SetPoint(120, 80);
  CDownloadResult result;
  parameters.Invoke(&result, nullptr);
  const std::unique_ptr<IBaseParamer> clone(parameters.Clone());
  const auto* copy = dynamic_cast<const CInsertParamer*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPlaceHolder(), 41);
  EXPECT_EQ(copy->GetInsertData(), 7);
  EXPECT_EQ(copy->GetStamp(), 0xFEEDu);
  EXPECT_EQ(copy->X(), 120);
  EXPECT_EQ(copy->Y(), 80);
  EXPECT_EQ(copy->GetTrigger(), cards[0]);
  EXPECT_EQ(copy->GetResult(), nullptr);
  EXPECT_EQ(copy->GetType(), 0);
  const_cast<CInsertParamer*>(copy)->Invoke(&result, nullptr);
  EXPECT_EQ(fired, 2) << "the clone fires the same completion";
}

struct SCategoryCase {
  const char* item;
  const wchar_t* category;
};

TEST(ItemMetadata, TheCategoryTextIsThePhaseOrGradeAndTheChapterParts) {
  const SCategoryCase cases[] = {
      {R"({"categories":{"phase":[{"taxoncode":"$ON040000","taxonname":"High"}]}})", L"High"},
      {R"({"categories":{"phase":[{"taxoncode":"$on040000","taxonname":"High"}]},
           "custom_properties":{"chapter_info":{"chapter":"1","sub_section":"3"}}})",
       L"High-1-3"},
      {R"({"categories":{"phase":[{"taxoncode":"$ON030000"}],"grade":[{"taxonname":"Grade 7"}]},
           "custom_properties":{"chapter_info":{"chapter":"Cells","section":"Walls","sub_section":"A",
                                                "sub_sub_section":"i"}}})",
       L"Grade 7-Cells-Walls-A-i"},
      {R"({"categories":{"phase":[{"taxoncode":"$ON030000"}],"grade":[{}]},
           "custom_properties":{"chapter_info":{"chapter":"Cells"}}})",
       L""},
      {R"({"categories":{"phase":[{"taxoncode":"$ON030000"}],"grade":[]}})", L" "},
      {R"({"categories":{"phase":[]}})", L" "},
      {R"({"categories":{"phase":[{"taxonname":"No code"}]}})", L" "},
      {R"({"title":"no categories"})", L" "},
      {"not json at all", L" "},
      {"", L" "},
  };
  for (const SCategoryCase& item : cases) {
    CItemMetadata metadata;
    std::wstring text;
    for (const char* c = item.item; *c != '\0'; ++c) text.push_back(static_cast<wchar_t>(*c));
    metadata.SetItemText(text);
    EXPECT_EQ(metadata.CategoryText(), item.category) << item.item;
  }
}

TEST(ItemMetadata, LifeCycleProviderAndChapterIdComeFromTheirMembersAndABadItemGivesNone) {
  CItemMetadata metadata;
  metadata.SetItemText(LR"({"life_cycle":{"last_update":"2026-11-30","provider":"人教社"},
                           "custom_properties":{"chapter_info":{"chapter_id":"c-11"}}})");
  EXPECT_EQ(metadata.LastUpdate(), L"2026-11-30");
  EXPECT_EQ(metadata.Provider(), L"人教社");
  EXPECT_EQ(metadata.ChapterId(), L"c-11");

  std::wstring deep;
  for (int i = 0; i < 5000; ++i) deep += L"[";
  for (const std::wstring& bad : {std::wstring(L"{\"life_cycle\":"), deep}) {
    CItemMetadata broken;
    broken.SetItemText(bad);
    EXPECT_EQ(broken.CategoryText(), L" ");
    EXPECT_EQ(broken.LastUpdate(), L"");
    EXPECT_EQ(broken.Provider(), L"");
    EXPECT_EQ(broken.ChapterId(), L"");
  }
}

}  // namespace
}  // namespace orva::test
