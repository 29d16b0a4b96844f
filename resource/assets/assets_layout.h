// The grid under an asset tile: the cards of one resource list and the three
// states that stand in for them while there are none to show (loading, a
// failed request, an empty list). The grid holds no request and no data: the
// tile above it sends the query, keeps the decoded answer, hands it to
// Arrange, which appends one card per list item through the card factory,
// and tells the grid which state to show.
//
// Every grid builds the same skin (RightBar\AssetsLayout.xml, parsed once per
// process) and differs from the others only in its settings: columns, inset
// and card size, how the kind of each card is read from the item's leading
// integers, the card's padding, and the empty state's hint and icon. The
// side panel's grids are rows of one table (assets_grids.h); a window with
// grids of its own passes its own settings. UI thread only; the controls
// belong to the window's control tree.
#pragma once

#include "core/stream/byte_stream.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"

class CGifAnimUI;
class CLabelMultiUI;
class CStyleItemUI;
class CTileWithButtonLayoutUI;

namespace DuiLib {
class CVerticalLayoutUI;
}

// How a grid reads the leading integers of each list item, which the list's
// decoder wrote ahead of the fields the card's handler reads.
enum class EItemKindRule {
  kGiven,            // none: every card is of the kind Arrange is given
  kPackageForm,      // package form (0 kind 10, 1 kind 14), status flag
  kCourseFormat,     // format (0 kind 1, 1 kind 9, else 11), provider flag; none for the outside lessons
  kOnlineFlagSkip,   // online flag, one integer unused; the kind given
  kOnlineMediaForm,  // online flag, media form (0 kind 12, 1 kind 21, 2 kind 22)
};

// When a grid sets a card's side padding.
enum class ECardPadding {
  kNone,
  kBeforeFill,      // on every card, before its handler reads the item
  kAfterAddKind11,  // only on cards of kind 11, once added
};

struct SAssetsGridSettings {
  const wchar_t* name;  // for the log
  int columns;
  int insetLeft;  // -1: the grid keeps its inset
  SIZE cardSize;  // {0, 0}: the cards keep their own size
  EItemKindRule kindRule;
  ECardPadding padding;
  int paddingSides;
  int hintMiddleText;  // text id of the green middle part of the empty hint
  int hintHeight;      // 0: as the skin has it
  int iconWidth;       // 0: as the skin has it
  const wchar_t* icon;
  bool hidesLoadingOnArrange;
};

// What one list item asks of the card factory.
struct SCardRequest {
  int kind = 0;
  int vipCount = 0;
  bool flag = true;
};

class CAssetsLayout : public DuiLib::CContainerUI, public DuiLib::IDialogBuilderCallback {
 public:
  static constexpr const wchar_t* kSkin = L"RightBar\\AssetsLayout.xml";

  explicit CAssetsLayout(const SAssetsGridSettings& settings) : m_settings(settings) {}
  const wchar_t* GetClass() const override { return L"AssetsLayout"; }
  void* GetInterface(const wchar_t* name) override;

  // Builds the skin into the grid once, when the grid joins its window.
  void Init() override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;

  // Appends one card per item of a decoded list, from its start; leaves the
  // list's position behind the last item read, where its total follows. Never
  // clears: a reload clears `content` first. Stops early at the end of the
  // written bytes (a count above the items), at an item whose kind has no
  // card and at a card that cannot read its item, since the rest of the list
  // cannot be found then.
  virtual void Arrange(CByteStream& list, int kind);

  void ShowLoading();
  void HideLoading();
  void ShowResless(bool show);
  void ShowNetless();
  // The loading state with every card gone, as a reload starts it.
  void ClearForReload();
  void RemoveMoreButton();
  void SetMoreButtonText();

  const SAssetsGridSettings& Settings() const { return m_settings; }
  CTileWithButtonLayoutUI* content = nullptr;
  DuiLib::CVerticalLayoutUI* loading = nullptr;
  CGifAnimUI* loadinggif = nullptr;
  DuiLib::CVerticalLayoutUI* netless = nullptr;
  DuiLib::CContainerUI* resless = nullptr;
  DuiLib::CControlUI* resless_icon = nullptr;
  DuiLib::CControlUI* resless_vlay = nullptr;
  CLabelMultiUI* resless_txt = nullptr;

 private:
  void FindStateControls(DuiLib::CContainerUI& root);
  void ApplyEmptyHint();
  // The kind and factory arguments of the next item; reads its leading integers.
  SCardRequest ReadCardRequest(CByteStream& list, int kind) const;
  bool AddCard(CByteStream& list, const SCardRequest& request);

  const SAssetsGridSettings& m_settings;
  bool m_built = false;
};

// The empty state's hint: grey around the grid's green middle text.
std::wstring AssetsEmptyHint(int middleText);
