/*
 * Fills the page strip with thumbnail cards instead of numbered options. For each page, MakeCell
 * asks the m_cellHandler callback for a handler and wraps a card around it. AfterBuild then
 * subscribes to the handlers' clicks, and BeforeRebuild ends those subscriptions before the cards
 * go. The place of a card in m_cells is its page index, and both selection and clicks rely on
 * that.
 */
#include "resource/preview/control/thumbnail_strip.h"

#include <algorithm>

#include "platform/dui/container_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "resource/card/components.h"
#include "resource/card/resource_styleable.h"
#include "resource/card/thumbnail_item_ui.h"
#include "resource/handler/item_handler.h"
#include "resource/kinds/cloud_course_page_handlers.h"

namespace {

constexpr const wchar_t* kSelectedFrame = L"file='CoursePreview\\CurrentPage_border.png' corner='10,10,10,10'";
constexpr const wchar_t* kNumberPlate = L"file='CoursePreview\\pagenum_bk.png' corner='5,5,5,5'";
constexpr int kNumberWidth = 30;
constexpr int kNumberHeight = 22;

// A page's small picture under a key of its strip's own.
class CStripThumbnailHandler : public CCloudCourseThumbnailHandler {
 public:
  explicit CStripThumbnailHandler(std::wstring suffix) : m_suffix(std::move(suffix)) {}
  void BuildKey() override {
    // The base class builds the page's key first and the suffix is added to it, so strips with
    // different suffixes get different keys for the same page.
    CCloudCourseThumbnailHandler::BuildKey();
    m_key += m_suffix;
  }

 private:
  std::wstring m_suffix;
};

ComponentPtr ThumbnailChain() {
  // The mask component is the inner link and the item component wraps it, so the chain is built
  // from the inside out.
  ComponentPtr chain = std::make_unique<CMaskComponent>(nullptr, &Styleable(EStyleable::kPhoto));
  return std::make_unique<CItemComponent>(std::move(chain), true, &Styleable(EStyleable::kPhoto));
}

DuiLib::CControlUI* PageNumber(int index) {
  auto* row = new DuiLib::CHorizontalLayoutUI;
  // The row lies over the card, so it and its children ignore the mouse and let clicks through to
  // the thumbnail.
  row->SetMouseEnabled(false);
  row->SetMouseChildEnabled(false);
  auto* number = new DuiLib::CLabelUI;
  number->SetText(std::to_wstring(index + 1).c_str());
  number->SetFont(140000);
  number->SetTextColor(0xFFFFFFFF);
  number->SetPadding({2, 0, 0, 0});
  number->SetFixedWidth(kNumberWidth);
  number->SetFixedHeight(kNumberHeight);
  number->SetAttribute(L"align", L"center");
  number->SetBkImage(kNumberPlate);
  row->Add(number);
  return row;
}

IItemHandler* HandlerOf(const CStyleItemUI* card) { return card != nullptr ? card->GetHandler() : nullptr; }

}  // namespace

CThumbnailStrip::CThumbnailStrip(int groupSize, const wchar_t* optionGroup, SCells cells, CellHandler cellHandler,
                                 std::function<void(int)> onClick, bool numbered)
    : CPreviewStrip(groupSize, optionGroup, cells),
      m_cellHandler(std::move(cellHandler)),
      m_numbered(numbered),
      m_onClick(std::move(onClick)) {}

CThumbnailStrip::CellHandler CThumbnailStrip::PageThumbnails(std::wstring keySuffix) {
  // The suffix is captured by value because the callback is used long after this function has
  // returned. Each call makes a new handler on the page's own model, and a page without a model
  // gets none, so MakeCell leaves it out.
  return [keySuffix](IItemHandler& page) -> IItemHandler* {
    if (page.GetModel().Get() == nullptr) return nullptr;
    auto* handler = new CStripThumbnailHandler(keySuffix);
    handler->SetModel(page.GetModel());
    return handler;
  };
}

CThumbnailStrip::CellHandler CThumbnailStrip::SharedHandler() {
  // The cell gets the page card's own handler, so both cards hang on one object, and its clicks
  // can come from either of them.
  return [](IItemHandler& card) { return &card; };
}

// The base destructor cannot reach this class's override, so the click subscriptions have to be
// ended here.
CThumbnailStrip::~CThumbnailStrip() { BeforeRebuild(); }

void CThumbnailStrip::Detach() {
  // The subscriptions end while m_cells still names the cards; only then are the strip's controls
  // forgotten.
  BeforeRebuild();
  Attach(nullptr, nullptr, nullptr);
}

// The cells' handlers may outlive them (another card shares one): they stop reporting here.
void CThumbnailStrip::BeforeRebuild() {
  for (CStyleItemUI* card : m_cells) {
    if (auto* handler = dynamic_cast<CItemHandler*>(HandlerOf(card))) handler->clickSource -= this;
  }
  // Once the list is empty, the destroy events of the old cards find nothing to reset.
  m_cells.clear();
}

DuiLib::CControlUI* CThumbnailStrip::MakeCell(int index) {
  // The slot is made before anything can fail, so a page that is left out keeps a null place and
  // the pages after it keep their indexes. In this class m_cells holds the cards, while the cell
  // sizes come from Cells().
  if (static_cast<int>(m_cells.size()) <= index) m_cells.resize(static_cast<size_t>(index) + 1, nullptr);
  const CStyleItemUI* page = index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)] : nullptr;
  IItemHandler* pageHandler = HandlerOf(page);
  IItemHandler* handler = pageHandler != nullptr && m_cellHandler ? m_cellHandler(*pageHandler) : nullptr;
  if (handler == nullptr) return nullptr;
  auto* cell = new DuiLib::CContainerUI;
  cell->SetFixedWidth(Cells().width);
  cell->SetFixedHeight(Cells().height);
  cell->SetPadding(CellPadding(index));
  cell->SetTag(static_cast<UINT_PTR>(index));
  auto* card = new CThumbnailItemUI(ThumbnailChain());
  card->SetFixedWidth(Cells().width);
  card->SetFixedHeight(Cells().height);
  card->SetHandler(handler);
  // A content that goes takes its cards with it, before its own destroy event.
  card->OnDestroy += DuiLib::CDelegate(this, [this](void* gone) {
    for (CStyleItemUI*& cell : m_cells) {
      // Both pointers are compared as CControlUI, since a card's address can differ between its
      // base classes. The slot is set to null rather than erased, which would shift the later
      // pages.
      if (static_cast<DuiLib::CControlUI*>(cell) == static_cast<DuiLib::CControlUI*>(gone)) cell = nullptr;
    }
    return true;
  });
  cell->Add(card);
  // Added after the card, so the number is drawn on top of the picture.
  if (m_numbered) cell->Add(PageNumber(index));
  m_cells[static_cast<size_t>(index)] = card;
  return cell;
}

void CThumbnailStrip::MarkSelected(int index) {
  CStyleItemUI* card = CardOfPage(index);
  // A page without a card changes nothing, so the earlier selection stays.
  if (card == nullptr) return;
  auto* item = FindCardControl<CItemOptionUI>(card, L"item");
  if (item == nullptr) return;
  item->Selected(true, false);
}

// The cards are in their window now, with the handler each finally holds
// (one of the same key may have taken over): the strip hears its clicks.
void CThumbnailStrip::AfterBuild() {
  for (CStyleItemUI* card : m_cells) {
    if (card == nullptr) continue;
    if (auto* item = FindCardControl<CItemOptionUI>(card, L"item")) item->SetAttribute(L"selectedimage", kSelectedFrame);
    auto* handler = dynamic_cast<CItemHandler*>(card->GetHandler());
    if (handler == nullptr) continue;
    // Removing before adding keeps a single subscription when two cells hold the same handler;
    // otherwise one click would be reported twice.
    handler->clickSource -= this;
    handler->clickSource += DuiLib::CDelegate(this, [this, handler](void*) { return OnThumbnailClick(handler); });
  }
}

CStyleItemUI* CThumbnailStrip::CardOfPage(int index) const {
  return index >= 0 && index < static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(index)] : nullptr;
}

// The clicked card is its handler's trigger; its cell's place is the page.
bool CThumbnailStrip::OnThumbnailClick(IItemHandler* handler) {
  const CStyleItemUI* trigger = handler->GetTrigger();
  const auto found = std::find(m_cells.begin(), m_cells.end(), trigger);
  // A click on a card outside this strip that shares the handler is not found in m_cells and is
  // ignored. For a card in the third slot the callback gets 2.
  if (found != m_cells.end() && m_onClick) m_onClick(static_cast<int>(found - m_cells.begin()));
  return true;
}
