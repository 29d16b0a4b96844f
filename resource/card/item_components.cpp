/*
 * Builds a card's controls layer by layer: a wrapping component adds its own controls to a DuiLib
 * container, then calls BuildInner with the container that takes the next layer. Layers meet
 * through control names, so nesting order matters: the progress layer searches the card for places
 * that must already be there. Skin files are parsed on first use and kept in static builders, with
 * CComponentCallback making the custom controls they name. Presses and hovers leave through the
 * IControlDelegate passed down the chain. A skin that yields no tree is logged and the card is
 * built without it.
 */
#include <map>
#include <memory>

#include "app/controls/gif_anim_ui.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "resource/card/card_controls.h"
#include "resource/card/components.h"

using namespace card_controls;

// The base class changes the state first, so a subscriber to OnSelected already sees the new
// selection. The event is raised on every call, even one that leaves the state as it was, and
// whatever the notify flag says; only pSender is filled in.
void CItemOptionUI::Selected(bool selected, bool notify) {
  DuiLib::COptionUI::Selected(selected, notify);
  if (!OnSelected.IsEmpty()) {
    DuiLib::TNotifyUI notice;
    notice.pSender = this;
    OnSelected(&notice);
  }
}

CComponentCallback& CComponentCallback::Get() {
  static CComponentCallback callback;
  return callback;
}

// The caller receives a new control to place in its tree. Null means the class name is not one of
// those made here.
DuiLib::CControlUI* CComponentCallback::CreateControl(const wchar_t* className) {
  const std::wstring_view name = className;
  if (name == L"GifAnim") return new CGifAnimUI;
  if (name == L"ItemOption") return new CItemOptionUI;
  return nullptr;
}

// A style found further in wins; m_fallback serves only when the inner chain has none, and the
// result may still be null.
const IResourceStyleable* CItemComponent::GetStyleable() const {
  const IResourceStyleable* inner = CWrappingComponent::GetStyleable();
  return inner != nullptr ? inner : m_fallback;
}

void CItemComponent::Build(DuiLib::CContainerUI* content, IControlDelegate* delegate) {
  // The picture goes in before the border option and the inner layer, so those lie over it. With
  // the mouse disabled on the inset, the picture does not take presses meant for the card.
  auto* inset = new DuiLib::CContainerUI;
  inset->SetName(L"image_inset");
  inset->SetMouseEnabled(false);
  inset->SetInset({2, 0, 2, 4});
  auto* image = new DuiLib::CControlUI;
  image->SetName(L"image");
  image->SetBkColor(0xFFFFFFFF);
  // The style is asked once, during the build; without one the picture stays a plain white area.
  if (const IResourceStyleable* styleable = GetStyleable()) image->SetBkImage(styleable->GetBackgroundImage().c_str());
  inset->Add(image);
  content->Add(inset);
  if (m_borderOption) {
    auto* item = new CItemOptionUI;
    item->SetName(L"item");
    item->SetAttribute(L"selectedimage", L"file='Item/item_border_pushed.png' corner='20,20,20,20'");
    SendNotifiesTo(item, delegate);
    content->Add(item);
  }
  BuildInner(content, delegate);
}

const IResourceStyleable* CMaskComponent::GetStyleable() const {
  const IResourceStyleable* inner = CWrappingComponent::GetStyleable();
  return inner != nullptr ? inner : m_fallback;
}

void CMaskComponent::Build(DuiLib::CContainerUI* content, IControlDelegate* delegate) {
  DuiLib::CVerticalLayoutUI* mask = Column(L"mask");
  // The layer starts hidden and is found later by its name, "mask".
  mask->SetVisible(false);
  // The loading layer lies over the card and is only seen through: a press on a card whose picture is still loading
  // reaches the card, as on any other.
  mask->SetMouseEnabled(false);
  mask->SetMouseChildEnabled(false);
  // Equal spacers above and below keep the picture and its tip in the middle of the card's height;
  // the two in the row do the same across its width.
  mask->Add(Spacer());
  DuiLib::CHorizontalLayoutUI* loadingRow = Row(36);
  loadingRow->Add(Spacer());
  auto* loading = new CGifAnimUI;
  loading->SetName(L"loading");
  loading->SetFixedWidth(36);
  loading->SetFixedHeight(36);
  loading->SetAttribute(L"autoplay", L"true");
  loading->SetBkImage(L"Item/item_loading.gif");
  loadingRow->Add(loading);
  loadingRow->Add(Spacer());
  mask->Add(loadingRow);
  DuiLib::CLabelUI* tip =
      Label(L"loading_tip", {{L"textcolor", L"#FFFFFFFF"}, {L"font", L"120000"}, {L"align", L"center"}});
  tip->SetText(DuiLib::CLanguage::GetText(119000));
  mask->Add(tip);
  mask->Add(Spacer());
  content->Add(mask);
  BuildInner(content, delegate);
}

// Returns the skin's tree after adding it to the container, or null when none could be built. The
// first call for a skin reads the file; later calls create a fresh tree from the parsed copy, so
// cards share the markup but never the controls.
DuiLib::CControlUI* CSkinComponent::AddSkin(DuiLib::CContainerUI* container) const {
  // One parsed skin per file for the whole process.
  static std::map<std::wstring, std::unique_ptr<DuiLib::CDialogBuilder>> builders;
  std::unique_ptr<DuiLib::CDialogBuilder>& builder = builders[m_skin];
  if (!builder) builder = std::make_unique<DuiLib::CDialogBuilder>();
  DuiLib::CPaintManagerUI* manager = container->GetManager();
  DuiLib::CControlUI* tree = builder->IsLoaded() ? builder->Create(&CComponentCallback::Get(), manager)
                                                 : builder->Create(m_skin, nullptr, &CComponentCallback::Get(), manager);
  if (tree == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"card component: skin %s cannot be read, its layer is left out", m_skin);
    return nullptr;
  }
  container->Add(tree);
  return tree;
}

void CSkinComponent::Build(DuiLib::CContainerUI* container, IControlDelegate* delegate) {
  DuiLib::CControlUI* tree = AddSkin(container);
  // Without a tree the method ends here, so the inner layer is not built either.
  if (tree == nullptr) return;
  if (m_innerHost == nullptr) {
    // With no inner host named, the inner layer goes into the container beside the skin's tree.
    // Wire follows BuildInner here and below, because it may look for controls that the inner
    // layer adds.
    BuildInner(container, delegate);
    Wire(tree, delegate);
    return;
  }
  // The search by name needs a paint manager, so a container not yet attached to one ends up in
  // the same branch as a skin without the host.
  auto* host = dynamic_cast<DuiLib::CContainerUI*>(container->GetManager() != nullptr
                                                        ? container->GetManager()->FindSubControlByName(tree, m_innerHost)
                                                        : nullptr);
  if (host == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"card component: skin %s lacks \"%s\", its inner layer is left out", m_skin, m_innerHost);
    // The skin's own controls are still connected although the inner layer is missing.
    Wire(tree, delegate);
    return;
  }
  BuildInner(host, delegate);
  Wire(tree, delegate);
}

// The card's name is the inner layer's label, inside the skin's tree once the inner layer is built: a press or
// a hover on the name is one on the card.
void CShadowComponent::Wire(DuiLib::CControlUI* tree, IControlDelegate* delegate) const {
  DuiLib::CPaintManagerUI* manager = tree->GetManager();
  if (manager == nullptr) return;
  // Either control may be absent; each is connected only if found. The item passes on its
  // notifications, the name its raw events.
  if (DuiLib::CControlUI* item = manager->FindSubControlByName(tree, L"item")) SendNotifiesTo(item, delegate);
  if (DuiLib::CControlUI* name = manager->FindSubControlByName(tree, L"name")) SendEventsTo(name, delegate);
}

void CProgressComponent::Build(DuiLib::CContainerUI* card, IControlDelegate* delegate) {
  // One builder is enough here because the skin file is fixed, unlike the map kept by AddSkin.
  static DuiLib::CDialogBuilder builder;
  DuiLib::CPaintManagerUI* manager = card->GetManager();
  // "center_lay" must already be in the card when this runs. Without it, or without a manager, the
  // tree is not even created, and the inner layer is built all the same.
  auto* centre = manager != nullptr ? dynamic_cast<DuiLib::CContainerUI*>(manager->FindSubControlByName(card, L"center_lay"))
                                    : nullptr;
  DuiLib::CControlUI* tree =
      centre == nullptr ? nullptr
      : builder.IsLoaded()
          ? builder.Create(&CComponentCallback::Get(), manager)
          : builder.Create(L"Item\\Download\\ProgressComponent.xml", nullptr, &CComponentCallback::Get(), manager);
  if (tree == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"card component: the progress layer has no place or skin, it is left out");
  } else {
    centre->Add(tree);
  }
  if (auto* middle = manager != nullptr ? dynamic_cast<DuiLib::CContainerUI*>(manager->FindSubControlByName(card, L"center"))
                                        : nullptr) {
    middle->Add(Spacer());
  }
  BuildInner(card, delegate);
}

void CDownloadToolBarComponent::Build(DuiLib::CContainerUI* card, IControlDelegate* delegate) {
  constexpr int kInset = 20;
  constexpr int kPadding = 8;
  constexpr int kButtonWidth = 24;
  constexpr int kCloseWidth = 26;
  DuiLib::CVerticalLayoutUI* column = Column();
  // One transfer button (or its gap) shows at a time, then the close: the column takes just that at the row's end,
  // leaving the title its room.
  column->SetFixedWidth(kInset + kButtonWidth + kPadding + kCloseWidth);
  column->Add(Spacer());
  DuiLib::CHorizontalLayoutUI* row = Row(24);
  row->SetChildPadding(kPadding);
  row->SetInset({kInset, 0, 0, 0});
  struct SButton {
    const wchar_t* name;
    const wchar_t* image;
    int width;
    int tooltip;
    int tag;
    bool shown;
  };
  auto add = [&](const SButton& kind) {
    const std::wstring base = std::wstring(L"Item\\Download\\btn_") + kind.image;
    // The joined strings are temporaries that last until Button returns, so their pointers hold
    // for the call. For "start" the hot picture is Item\Download\btn_start_hot.png.
    DuiLib::CButtonUI* button = Button(kind.name, {{L"normalimage", (base + L"_normal.png").c_str()},
                                                   {L"hotimage", (base + L"_hot.png").c_str()},
                                                   {L"pushedimage", (base + L"_pushed.png").c_str()}});
    button->SetFixedWidth(kind.width);
    button->SetToolTip(DuiLib::CLanguage::GetText(kind.tooltip));
    button->SetTag(static_cast<UINT_PTR>(kind.tag));
    button->SetVisible(kind.shown);
    SendNotifiesTo(button, delegate);
    SendEventsTo(button, delegate);
    row->Add(button);
  };
  if (m_transferButtons) {
    // Only pause starts visible, which keeps to the one-button width reckoned above. Code that
    // shows another of the three must hide this one.
    add({L"dm_item_download_start", L"start", kButtonWidth, 117000, 8, false});
    add({L"dm_item_download_pause", L"pause", kButtonWidth, 117001, 9, true});
    add({L"dm_item_download_retry", L"retry", kButtonWidth, 117002, 10, false});
  } else {
    // The gap is as wide as a transfer button, so the close button sits at the same place on cards
    // with and without transfers.
    DuiLib::CControlUI* gap = Spacer();
    gap->SetFixedWidth(kButtonWidth);
    row->Add(gap);
  }
  add({L"dm_item_download_close", L"close", kCloseWidth, 117003, 11, true});
  column->Add(row);
  column->Add(Spacer());
  card->Add(column);
}
