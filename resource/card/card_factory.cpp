#include "resource/card/card_factory.h"

#include <algorithm>
#include <array>

#include "platform/dui/language.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/item_handler_factory.h"

bool g_bOfficeSuiteCourse = false;

namespace {

using C = ECardClass;
using S = EStyleable;
constexpr ECardStyle kFixed = ECardStyle::kFixed;

// kinds, class, style, styleable, vip, row, sales, vr, downloaded, head row, head title, handler, mode, mode in
// card mode 2, video flag, sub-kind, course flag, drag cleared
const std::array<SCardRecipe, 23> kRecipes{{
    {{1}, C::kResourceOrShadow, ECardStyle::kCourseByHost, S::kCourse, true, true, false, false, true, false, 0,
     L"CCloudCourseHandler", 2, 8, true, 0, true, false},
    {{8}, C::kResourceOrShadow, kFixed, S::kPPTTemplate, true, true, false, false, true, false, 0,
     L"CCloudCourseHandler", 2, 8, true, 0, true, false},
    {{102}, C::kResourceOrShadow, kFixed, S::kBankCourse, true, true, false, false, true, false, 0,
     L"CCloudCourseHandler", 2, 8, true, 0, true, false},
    {{2, 103}, C::kResource, kFixed, S::kVideo, false, false, false, false, true, false, 0, L"CCloudVideoHandler", 1, 0,
     true, 0, false, false},
    {{3, 104}, C::kResource, kFixed, S::kPhoto, false, false, false, false, true, false, 0, L"CCloudPhotoHandler", 1, 8,
     true, 0, false, false},
    {{4, 105}, C::kResource, kFixed, S::kFlash, false, false, false, false, true, false, 0, L"CCloudFlashHandler", 1, 0,
     true, 0, false, false},
    {{5, 106}, C::kResource, kFixed, S::kVolume, false, false, false, false, true, false, 0, L"CCloudVideoHandler", 1,
     0, false, 0, false, false},
    {{6, 107}, C::kResource, kFixed, S::kQuestion, false, false, false, false, true, true, 0, L"CCloudQuestionHandler",
     3, 0, true, 0, false, false},
    {{7, 108}, C::kResource, kFixed, S::kQuestion, false, false, false, false, true, true, 0,
     L"CCloudInteractQuestionHandler", 4, 0, true, 0, false, false},
    {{9, 110}, C::kResource, kFixed, S::kZvp, true, true, false, false, true, false, 0, L"CCloudZvpHandler", 2, 0, true,
     0, false, false},
    {{11, 112}, C::kResource, kFixed, S::kZvpX, true, true, false, false, true, false, 0, L"CCloudZvpXHandler", 2, 0,
     true, 0, false, false},
    {{10, 161}, C::kResource, kFixed, S::k3DResource, true, false, true, false, true, false, 0,
     L"CCloud3DResourceHandler", 0, 0, true, 0, false, false},
    {{23}, C::kResource, kFixed, S::k3DResource, true, false, true, false, true, false, 0, L"CCloud3DResourceHandler", 0,
     0, true, 2, false, false},
    {{14, 165}, C::kResource, kFixed, S::k3DResource, false, false, true, false, true, false, 0,
     L"CCloud3DResourceHandler", 0, 0, true, 1, false, false},
    {{12}, C::kVR, kFixed, S::kVRResource, false, false, true, true, true, false, 0, L"CCloudVRResourceHandler", 0, 0,
     true, 0, false, false},
    {{21}, C::kVR, kFixed, S::kVRResource, false, false, true, true, true, true, 124020,
     L"CCloudVRPanoramaImageHandler", 0, 0, true, 0, false, false},
    {{22}, C::kVR, kFixed, S::kVRResource, false, false, true, true, true, true, 124021,
     L"CCloudVRPanoramaVideoHandler", 0, 0, true, 0, false, false},
    {{27}, C::kVR, kFixed, S::kVRResource, false, false, true, true, true, true, 124024, L"CCloudVRCourseHandler", 0, 0,
     true, 0, false, false},
    {{15}, C::kResource, kFixed, S::kQuestion, false, false, false, false, true, false, 0, L"CCloudNewWordHandler", 5, 0,
     true, 0, false, false},
    {{16}, C::kResource, kFixed, S::kNewWord, false, false, false, false, true, false, 0, L"CCloudNewWordHandler", 5, 0,
     true, 0, false, true},
    {{17}, C::kShadow, kFixed, S::kEBookResource, false, false, false, false, false, false, 0, L"CCloudEBookHandler", 7,
     0, true, 0, false, false},
    {{18}, C::kResource, kFixed, S::kPPTBackground, false, false, false, false, true, false, 0,
     L"CCloudPPTBackgroundHandler", 9, 0, true, 0, false, true},
    {{31, 32, 33}, C::kShadow, kFixed, S::kVexaVR, false, false, false, false, false, false, 0, L"CCloudVexaVRHandler",
     0, 0, true, 0, false, false},
}};

const std::array<SModelRecipe, 8> kModelRecipes{{
    {15, S::kQuestion, true, L"CCloudNewWordHandler", 5, false, false, 0},
    {16, S::kNewWord, true, L"CCloudNewWordHandler", 5, false, true, 0},
    {23, S::k3DResource, true, L"CCloudExperimentObjectHandler", 0, false, false, 0},
    {24, S::kSubjectTool, true, L"CCloudSubjectToolHandler", 0, false, false, 0},
    {25, S::kNewWordEntry, false, L"CCloudNewWordEntryHandler", 0, false, true, 0},
    {26, S::kExperimentObjectEntry, false, L"CCloudExperimentObjectEntryHandler", 0, false, true, 0},
    {35, S::kSubjectTool, false, L"CCloudCustomWebToolHandler", 0, false, false, 0},
    {114, S::kCRResource, false, L"CCloudCRHandler", 0, true, false, 189},
}};

bool IsCloudDriveKind(int kind) { return kind >= 102 && kind <= 112; }

bool OfficeSuiteHost() {
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  return manager != nullptr && manager->Mode() != 0;
}

std::wstring Caption(int cardMode) {
  if (cardMode < 0 || cardMode > 2) return {};
  return DuiLib::CLanguage::GetText(130020 + cardMode).GetData();
}

ComponentPtr MakeChain(const SCardRecipe& recipe, int cardMode, int kind, int vipCount, bool noSalesBadge,
                       const IResourceStyleable* styleable, bool shadow) {
  SToolbarFlags flags;
  flags.vrButtons = recipe.vrButtons;
  flags.downloadedBadge = recipe.downloadedBadge;
  flags.vipBadge = recipe.vipBadge && vipCount > 0;
  flags.toolbarRow = recipe.toolbarRow && cardMode >= 0 && cardMode <= 2;
  flags.salesBadge = recipe.salesBadge && !noSalesBadge;
  ComponentPtr chain = std::make_unique<CMaskComponent>(std::make_unique<CToolbarComponent>(styleable, flags));
  if (recipe.cardClass == ECardClass::kVR) chain = std::make_unique<CVRMaskComponent>(std::move(chain));
  chain = std::make_unique<CItemComponent>(std::move(chain), !shadow);
  auto cloud = std::make_unique<CCloudComponent>(std::move(chain), Caption(cardMode), IsCloudDriveKind(kind),
                                                 recipe.headRow);
  if (recipe.headTitle != 0) cloud->SetHeadTitle(DuiLib::CLanguage::GetText(recipe.headTitle).GetData());
  if (shadow) return std::make_unique<CShadowComponent>(std::move(cloud));
  return cloud;
}

void AttachHandler(CStyleItemUI* card, const wchar_t* className, const SHandlerSettings& settings,
                   ModelHandle<IModel> model = {}) {
  IItemHandler* handler = ItemHandlerFactorySlot::Get().CreateHandler(className);
  if (handler == nullptr) return;
  handler->ApplySettings(settings);
  if (model) handler->SetModel(std::move(model));
  card->SetHandler(handler);
}

}  // namespace

const SCardRecipe* FindCardRecipe(int kind) {
  const auto found = std::ranges::find_if(
      kRecipes, [kind](const SCardRecipe& recipe) { return std::ranges::find(recipe.kinds, kind) != recipe.kinds.end(); });
  return found != kRecipes.end() ? &*found : nullptr;
}

const SModelRecipe* FindModelRecipe(int modelKind) {
  const auto found = std::ranges::find(kModelRecipes, modelKind, &SModelRecipe::kind);
  return found != kModelRecipes.end() ? &*found : nullptr;
}

bool IsOfficeSuiteCourse(int kind) { return kind == 1 && OfficeSuiteHost(); }

CStyleItemUI* CreateResourceItem(int cardMode, int kind, int vipCount, bool noSalesBadge) {
  const SCardRecipe* recipe = FindCardRecipe(kind);
  if (recipe == nullptr) return nullptr;
  const bool shadow = recipe->cardClass == ECardClass::kShadow ||
                      (recipe->cardClass == ECardClass::kResourceOrShadow && (cardMode < 0 || cardMode > 2));
  const EStyleable look =
      recipe->style == ECardStyle::kCourseByHost && OfficeSuiteHost() ? EStyleable::kBankCourse : recipe->styleable;
  ComponentPtr chain = MakeChain(*recipe, cardMode, kind, vipCount, noSalesBadge, &Styleable(look), shadow);

  CResourceItemExUI* card = nullptr;
  if (shadow) {
    card = new CShadowItemUI(std::move(chain));
  } else if (recipe->cardClass == ECardClass::kVR) {
    card = new CVRItemExUI(std::move(chain));
  } else {
    card = new CResourceItemExUI(std::move(chain));
  }

  SHandlerSettings settings;
  settings.kind = kind;
  settings.mode = cardMode == 2 && recipe->modeInMode2 != 0 ? recipe->modeInMode2 : recipe->mode;
  settings.cloudDrive = IsCloudDriveKind(kind);
  settings.videoFlag = recipe->videoFlag;
  settings.subKind = recipe->subKind;
  if (recipe->courseFlag) g_bOfficeSuiteCourse = IsOfficeSuiteCourse(kind);
  AttachHandler(card, recipe->handler, settings);
  card->SetCourseFlag(recipe->courseFlag);
  if (recipe->dragCleared) card->SetDragFlag(false);
  return card;
}

CResourceModelItemUI* CreateResourceModelItem(ModelHandle<IModel> model) {
  if (!model) return nullptr;
  const SModelRecipe* recipe = FindModelRecipe(model->kind);
  if (recipe == nullptr) return nullptr;
  SToolbarFlags flags;
  flags.downloadedBadge = recipe->downloadedBadge;
  ComponentPtr chain = std::make_unique<CCloudComponent>(
      std::make_unique<CItemComponent>(
          std::make_unique<CMaskComponent>(std::make_unique<CToolbarComponent>(&Styleable(recipe->styleable), flags)),
          true),
      std::wstring(), false, false);
  auto* card = new CResourceModelItemUI(std::move(chain));
  if (recipe->fixedWidth != 0) card->SetFixedWidth(recipe->fixedWidth);
  SHandlerSettings settings;
  settings.kind = model->kind;
  settings.mode = recipe->mode;
  settings.cloudDrive = recipe->cloudDrive;
  AttachHandler(card, recipe->handler, settings, std::move(model));
  if (recipe->dragCleared) card->SetDragFlag(false);
  return card;
}
