#include "resource/assets/assets_layout.h"

#include <cwchar>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/label_multi_ui.h"
#include "app/controls/more_button_layouts.h"
#include "core/log/log.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/vertical_layout_ui.h"
#include "resource/card/card_factory.h"
#include "resource/card/item_handler.h"

namespace {

constexpr int kHintBefore = 123009;
constexpr int kHintAfter = 123008;
constexpr int kMoreButtonText = 111001;
constexpr int kDefaultColumns = 2;

// Parsed on first use; every grid of the process builds from the same markup.
DuiLib::CDialogBuilder& SkinBuilder() {
  static DuiLib::CDialogBuilder builder;
  return builder;
}

template <typename T>
T* Under(DuiLib::CContainerUI& root, const wchar_t* name) {
  return dynamic_cast<T*>(root.FindSubControl(name));
}

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

int CourseKindOfFormat(int format) { return format == 0 ? 1 : format == 1 ? 9 : 11; }

int VRKindOfMediaForm(int form, int given) {
  switch (form) {
    case 0:
      return 12;
    case 1:
      return 21;
    case 2:
      return 22;
    default:
      return given;
  }
}

}  // namespace

std::wstring AssetsEmptyHint(int middleText) {
  return L"{f 160000}{c #7F7F7F}" + Text(kHintBefore) + L"{/c}{c #6B8F2F}" + Text(middleText) +
         L"{/c}{c #7F7F7F}" + Text(kHintAfter) + L"{/c}{/f}";
}

void* CAssetsLayout::GetInterface(const wchar_t* name) {
  return wcscmp(name, L"AssetsLayout") == 0 ? this : CContainerUI::GetInterface(name);
}

DuiLib::CControlUI* CAssetsLayout::CreateControl(const wchar_t* className) {
  if (wcscasecmp(className, L"GifAnim") == 0) return new CGifAnimUI;
  if (wcscasecmp(className, L"LabelMulti") == 0) return new CLabelMultiUI;
  if (wcscasecmp(className, L"TileWithButtonLayout") == 0) return new CTileWithButtonLayoutUI;
  return nullptr;
}

void CAssetsLayout::Init() {
  // Moving the grid between windows attaches it again; its skin is built once.
  if (m_built) return;
  m_built = true;
  DuiLib::CDialogBuilder& builder = SkinBuilder();
  DuiLib::CControlUI* built = builder.IsLoaded() ? builder.Create(this, m_pManager)
                                                 : builder.Create(kSkin, nullptr, this, m_pManager);
  auto* root = dynamic_cast<DuiLib::CContainerUI*>(built);
  if (!root) {
    delete built;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CAssetsLayout %ls: the skin %ls did not build",
             m_settings.name, kSkin);
    return;
  }
  Add(root);
  FindStateControls(*root);
  if (content) content->SetColumns(m_settings.columns > 0 ? m_settings.columns : kDefaultColumns);
  ApplyEmptyHint();
}

void CAssetsLayout::FindStateControls(DuiLib::CContainerUI& root) {
  content = Under<CTileWithButtonLayoutUI>(root, L"content");
  loading = Under<DuiLib::CVerticalLayoutUI>(root, L"loading");
  netless = Under<DuiLib::CVerticalLayoutUI>(root, L"netless");
  resless = Under<DuiLib::CContainerUI>(root, L"resless");
  loadinggif = Under<CGifAnimUI>(root, L"loadinggif");
  if (resless) {
    resless_icon = resless->FindSubControl(L"resless_icon");
    resless_vlay = resless->FindSubControl(L"resless_vlay");
    resless_txt = Under<CLabelMultiUI>(*resless, L"resless_txt");
  }
  if (!content || !loading || !netless || !resless || !loadinggif || !resless_icon || !resless_vlay || !resless_txt) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CAssetsLayout %ls: the skin %ls lacks a state control",
             m_settings.name, kSkin);
  }
}

void CAssetsLayout::ApplyEmptyHint() {
  if (resless_txt) resless_txt->SetText(AssetsEmptyHint(m_settings.hintMiddleText).c_str());
  if (resless_vlay && m_settings.hintHeight > 0) resless_vlay->SetFixedHeight(m_settings.hintHeight);
  if (!resless_icon) return;
  if (m_settings.iconWidth > 0) resless_icon->SetFixedWidth(m_settings.iconWidth);
  resless_icon->SetBkImage(m_settings.icon);
}

SCardRequest CAssetsLayout::ReadCardRequest(CByteStream& list, int kind) const {
  switch (m_settings.kindRule) {
    case EItemKindRule::kGiven:
      return {kind, 0, true};
    case EItemKindRule::kPackageForm: {
      const int form = list.ReadInt();
      const int status = list.ReadInt();
      return {form == 1 ? 14 : 10, 0, status != 0};
    }
    case EItemKindRule::kCourseFormat: {
      if (kind == 31) return {31, 0, true};
      const int format = list.ReadInt();
      const int provider = list.ReadInt();
      return {CourseKindOfFormat(format), provider, true};
    }
    case EItemKindRule::kOnlineFlagSkip: {
      const int online = list.ReadInt();
      list.ReadInt();
      return {kind, 0, online != 0};
    }
    case EItemKindRule::kOnlineMediaForm: {
      const int online = list.ReadInt();
      return {VRKindOfMediaForm(list.ReadInt(), kind), 0, online != 0};
    }
  }
  return {kind, 0, true};
}

void CAssetsLayout::Arrange(CByteStream& list, int kind) {
  if (m_settings.hidesLoadingOnArrange) HideLoading();
  list.position = 0;
  const int count = list.ReadInt();
  if (content) {
    if (m_settings.insetLeft >= 0) content->SetInset(RECT{m_settings.insetLeft, 0, 0, 0});
    if (m_settings.cardSize.cx > 0) content->SetItemSize(m_settings.cardSize);
  }
  for (int item = 0; item < count && list.position < list.size; ++item) {
    if (!AddCard(list, ReadCardRequest(list, kind))) break;
  }
}

bool CAssetsLayout::AddCard(CByteStream& list, const SCardRequest& request) {
  if (!content) return false;
  CStyleItemUI* card = CreateResourceItem(-1, request.kind, request.vipCount, request.flag);
  if (!card) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CAssetsLayout %ls: no card for kind %d; the list stops there",
             m_settings.name, request.kind);
    return false;
  }
  const RECT sides{m_settings.paddingSides, 0, m_settings.paddingSides, 0};
  if (m_settings.padding == ECardPadding::kBeforeFill) card->SetPadding(sides);
  IItemHandler* handler = card->GetHandler();
  const int start = list.position;
  if (handler) handler->ReadFrom(list);
  content->Add(card);
  if (m_settings.padding == ECardPadding::kAfterAddKind11 && request.kind == 11) card->SetPadding(sides);
  // A card that read nothing leaves the rest of the list where it cannot be found.
  return handler != nullptr && list.position > start;
}

void CAssetsLayout::ShowLoading() {
  if (loading) loading->SetVisible(true);
  if (loadinggif) loadinggif->PlayGif();
  if (netless) netless->SetVisible(false);
}

void CAssetsLayout::HideLoading() {
  if (loading) loading->SetVisible(false);
  if (loadinggif && loadinggif->IsPlaying()) loadinggif->StopGif();
}

void CAssetsLayout::ShowResless(bool show) {
  if (resless) resless->SetVisible(show);
  if (show && netless) netless->SetVisible(false);
}

void CAssetsLayout::ShowNetless() {
  if (netless) netless->SetVisible(true);
  if (resless) resless->SetVisible(false);
}

void CAssetsLayout::ClearForReload() {
  if (content) content->RemoveAll();
  ShowLoading();
}

void CAssetsLayout::RemoveMoreButton() {
  if (content && content->MoreContainer()) content->Remove(content->MoreContainer());
}

void CAssetsLayout::SetMoreButtonText() {
  if (!content || !content->MoreContainer()) return;
  if (auto* button = dynamic_cast<DuiLib::CButtonUI*>(content->MoreContainer()->FindSubControl(L"btnMore"))) {
    button->SetText(Text(kMoreButtonText).c_str());
  }
}
