// The card factories follow their recipes: card class, look, chain, height,
// handler and its settings, by kind and card mode.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "cloud/model/cloud_resource_model.h"
#include "platform/dui/language.h"
#include "resource/card/card_factory.h"
#include "resource/card/record_only_handler.h"

namespace {

using E = EStyleable;

// Cards are built through CreateResourceItem and CreateResourceModelItem and compared with tables
// of expected class, look, height, handler and settings. Before each test the fixture loads the
// English texts and puts its handler factory in the shared slot, because a card receives its
// handler while it is being built. The cards are owned by local smart pointers and are not put in
// a window, so what is checked is the state the factory leaves behind.
class CardFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The empty wide literal in front makes the whole joined path wide, so the macro has to expand
    // to a string literal and not to a variable.
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
    ItemHandlerFactorySlot::Install(&m_handlers);
  }
  // The slot holds the address of a fixture member, which dies after this call, so it is cleared
  // to leave no dangling pointer for the next test.
  void TearDown() override { ItemHandlerFactorySlot::Install(nullptr); }

  CRecordOnlyHandlerFactory m_handlers;
};

struct SCase {
  int kind;
  int mode;
  // type_info cannot be copied, so the row keeps a reference; the object typeid names lives until
  // the program ends.
  const std::type_info& card;
  E look;
  int height;
  const wchar_t* handler;
  int handlerMode;
  bool cloudDrive;
  bool courseFlag;
  bool dragFlag;
};

// Kinds 1 and 102 appear with two modes because the mode decides their class: kind 1 is a shadowed
// card 140 high with mode -1, but a plain one 170 high with mode 0. Kind 102 goes from 160 to 190
// in the same way.
const SCase kCases[] = {
    {2, -1, typeid(CResourceItemExUI), E::kVideo, 170, L"CCloudVideoHandler", 1, false, false, true},
    {103, -1, typeid(CResourceItemExUI), E::kVideo, 190, L"CCloudVideoHandler", 1, true, false, true},
    {1, -1, typeid(CShadowItemUI), E::kCourse, 140, L"CCloudCourseHandler", 2, false, true, true},
    {1, 0, typeid(CResourceItemExUI), E::kCourse, 170, L"CCloudCourseHandler", 2, false, true, true},
    {102, 1, typeid(CResourceItemExUI), E::kBankCourse, 190, L"CCloudCourseHandler", 2, true, true, true},
    {102, -1, typeid(CShadowItemUI), E::kBankCourse, 160, L"CCloudCourseHandler", 2, true, true, true},
    {8, 2, typeid(CResourceItemExUI), E::kPPTTemplate, 170, L"CCloudCourseHandler", 8, false, true, true},
    {3, 2, typeid(CResourceItemExUI), E::kPhoto, 190, L"CCloudPhotoHandler", 8, false, false, true},
    {5, -1, typeid(CResourceItemExUI), E::kVolume, 170, L"CCloudVideoHandler", 1, false, false, true},
    {107, -1, typeid(CResourceItemExUI), E::kQuestion, 190, L"CCloudQuestionHandler", 3, true, false, true},
    {12, -1, typeid(CVRItemExUI), E::kVRResource, 170, L"CCloudVRResourceHandler", 0, false, false, true},
    {16, -1, typeid(CResourceItemExUI), E::kNewWord, 170, L"CCloudNewWordHandler", 5, false, false, false},
    {17, -1, typeid(CShadowItemUI), E::kEBookResource, 140, L"CCloudEBookHandler", 7, false, false, true},
    {18, -1, typeid(CResourceItemExUI), E::kPPTBackground, 170, L"CCloudPPTBackgroundHandler", 9, false, false, false},
    {32, -1, typeid(CShadowItemUI), E::kVexaVR, 140, L"CCloudVexaVRHandler", 0, false, false, true},
};

TEST_F(CardFactoryTest, EachKindAndModeGetsItsRecipe) {
  for (const SCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
    // The mode comes first here although the table lists the kind first. Both are ints, so
    // swapping them would compile and ask for another card.
    std::unique_ptr<CStyleItemUI> card(CreateResourceItem(c.mode, c.kind, 0, true));
    ASSERT_NE(card, nullptr);
    // Through the dereferenced pointer typeid gives the exact dynamic class, so a shadowed card
    // does not pass for a plain one, which the cast further down would accept.
    EXPECT_EQ(typeid(*card), c.card);
    // Addresses are compared, not contents: a look has to be one shared object, and an equal copy
    // would fail.
    EXPECT_EQ(card->Chain()->GetStyleable(), &Styleable(c.look));
    EXPECT_EQ(card->Chain()->GetName(), L"CloudItemMaskToolbar" + Styleable(c.look).GetTypeName());
    EXPECT_EQ(card->Chain()->GetHeight(), c.height);
    ASSERT_NE(card->GetHandler(), nullptr);
    EXPECT_STREQ(card->GetHandler()->GetClassName(), c.handler);
    EXPECT_EQ(card->GetHandler()->GetSettings().mode, c.handlerMode);
    EXPECT_EQ(card->GetHandler()->GetSettings().cloudDrive, c.cloudDrive);
    // The cast has to succeed for the shadowed and VR rows too, so those classes must stay derived
    // from CResourceItemExUI.
    auto* resource = dynamic_cast<CResourceItemExUI*>(card.get());
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->CourseFlag(), c.courseFlag);
    EXPECT_EQ(resource->DragFlag(), c.dragFlag);
  }
}

TEST_F(CardFactoryTest, HandlerSettingsOfAudioAnd3DKinds) {
  std::unique_ptr<CStyleItemUI> audio(CreateResourceItem(-1, 106, 0, true));
  EXPECT_FALSE(audio->GetHandler()->GetSettings().videoFlag);
  // The first element fixes the type as a pair of ints, which lets the others be bare braces.
  // Kinds 10 and 161 share sub-kind 0, 14 and 165 share 1, and 23 has 2.
  for (const auto& [kind, subKind] : {std::pair{10, 0}, {161, 0}, {14, 1}, {165, 1}, {23, 2}}) {
    std::unique_ptr<CStyleItemUI> card(CreateResourceItem(-1, kind, 0, true));
    EXPECT_EQ(card->GetHandler()->GetSettings().subKind, subKind) << kind;
  }
}

TEST_F(CardFactoryTest, UnlistedKindsMakeNoCard) {
  // Besides negative, zero and large values, the list takes numbers right beside kinds that do
  // have cards, such as 13 between 12 and 14, or 160 and 166 around 161 and 165. A recipe lookup
  // by range instead of by exact kind would fail here.
  for (int kind : {-1, 0, 13, 19, 20, 24, 100, 109, 111, 113, 160, 166, 1000}) {
    EXPECT_EQ(CreateResourceItem(-1, kind, 0, false), nullptr) << kind;
  }
}

TEST_F(CardFactoryTest, WithPowerPointAsHostCoursewareBuildsLeaveTheOfficeSuiteFlagDown) {
  // Kind 1 comes again at the end, so it is also built after the others. The flag is global, and
  // one raised by an earlier build would still show in a later round.
  for (int kind : {1, 8, 102, 1}) {
    std::unique_ptr<CStyleItemUI> card(CreateResourceItem(0, kind, 0, true));
    EXPECT_FALSE(g_bOfficeSuiteCourse) << kind;
    EXPECT_FALSE(IsOfficeSuiteCourse(kind));
  }
}

TEST_F(CardFactoryTest, VipAndSalesBadgesFollowTheCallersFlags) {
  struct SBadge {
    int kind;
    int vip;
    bool noSales;
    bool vipBadge;
    bool salesBadge;
  };
  // A badge needs both the recipe's permission and the caller's value. Kind 10 with vip 0 keeps
  // just the sales badge, kind 14 has no VIP badge even with vip 3, and its sales badge goes when
  // noSales is true.
  for (const SBadge& b : {SBadge{10, 1, false, true, true}, SBadge{10, 0, false, false, true},
                          SBadge{14, 3, false, false, true}, SBadge{14, 3, true, false, false},
                          SBadge{2, 5, false, false, false}}) {
    std::unique_ptr<CStyleItemUI> card(CreateResourceItem(-1, b.kind, b.vip, b.noSales));
    const SCardRecipe* recipe = FindCardRecipe(b.kind);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->vipBadge && b.vip > 0, b.vipBadge) << b.kind;
    EXPECT_EQ(recipe->salesBadge && !b.noSales, b.salesBadge) << b.kind;
  }
}

ModelHandle<IModel> Model(int kind) {
  auto* model = new CCloudResourceModel;
  model->kind = kind;
  model->text = L"Model " + std::to_wstring(kind);
  model->identifier = L"id-" + std::to_wstring(kind);
  return ModelHandle<IModel>(model);
}

TEST_F(CardFactoryTest, ModelCardsByModelKind) {
  struct SModel {
    int kind;
    E look;
    const wchar_t* handler;
    int width;
    bool cloudDrive;
    bool dragFlag;
  };
  for (const SModel& m : {SModel{15, E::kQuestion, L"CCloudNewWordHandler", 0, false, true},
                          SModel{23, E::k3DResource, L"CCloudExperimentObjectHandler", 0, false, true},
                          SModel{25, E::kNewWordEntry, L"CCloudNewWordEntryHandler", 0, false, false},
                          SModel{26, E::kExperimentObjectEntry, L"CCloudExperimentObjectEntryHandler", 0, false, false},
                          SModel{35, E::kSubjectTool, L"CCloudCustomWebToolHandler", 0, false, true},
                          SModel{114, E::kCRResource, L"CCloudCRHandler", 189, true, true}}) {
    SCOPED_TRACE(m.kind);
    std::unique_ptr<CResourceModelItemUI> card(CreateResourceModelItem(Model(m.kind)));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Chain()->GetStyleable(), &Styleable(m.look));
    // Kind 114 is the one row with a fixed width, 189; the others expect 0.
    EXPECT_EQ(card->GetFixedWidth(), m.width);
    EXPECT_STREQ(card->GetHandler()->GetClassName(), m.handler);
    EXPECT_EQ(card->GetHandler()->GetSettings().cloudDrive, m.cloudDrive);
    EXPECT_EQ(card->GetHandler()->GetTitle(), L"Model " + std::to_wstring(m.kind));
    // A count of 3 would mean that something besides the handler had kept a handle to the model.
    EXPECT_EQ(card->GetHandler()->GetModel().UseCount(), 2) << "the handler's own handle and this copy; the argument is gone";
    EXPECT_EQ(card->DragFlag(), m.dragFlag);
  }
  EXPECT_EQ(CreateResourceModelItem(ModelHandle<IModel>()), nullptr);
  // Kind 115 has a valid model but no card, which is a different path to null from the empty
  // handle above.
  EXPECT_EQ(CreateResourceModelItem(Model(114 + 1)), nullptr);
}

}  // namespace
