/*
 * Builds the cells of a course preview's page strip and turns their clicks into page indices.
 * MakeCell puts a thumbnail card with a handler of its own into each cell, AfterBuild subscribes
 * to the handlers' click events, and OnThumbnailClick looks the clicked card up again. The three
 * share m_cells, where a card's position is its page index, so slots are nulled and not erased
 * while a strip stands. BeforeRebuild must run while the cards are still listed, since it finds
 * the handlers to unsubscribe through them.
 */
#include "resource/preview/course/course_page_strip.h"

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
    // The suffix goes onto the key the base has built, so the same page has different keys in
    // strips with different suffixes.
    CCloudCourseThumbnailHandler::BuildKey();
    m_key += m_suffix;
  }

 private:
  std::wstring m_suffix;
};

ComponentPtr ThumbnailChain() {
  // The mask is made first because the item component takes it over and wraps it; the card then
  // owns the whole chain through one pointer.
  ComponentPtr chain = std::make_unique<CMaskComponent>(nullptr, &Styleable(EStyleable::kPhoto));
  return std::make_unique<CItemComponent>(std::move(chain), true, &Styleable(EStyleable::kPhoto));
}

DuiLib::CControlUI* PageNumber(int index) {
  auto* row = new DuiLib::CHorizontalLayoutUI;
  // The row lies over the thumbnail, so it and its label ignore the mouse and a click on the
  // number still reaches the card below. Index 0 reads "1".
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

CCoursePageStrip::CCoursePageStrip(int groupSize, const wchar_t* optionGroup, int cellTop, std::wstring keySuffix,
                                   std::function<void(int)> onClick)
    : CPreviewStrip(groupSize, optionGroup, cellTop), m_keySuffix(std::move(keySuffix)), m_onClick(std::move(onClick)) {}

// Inside a destructor the virtual call runs this class's own BeforeRebuild, which takes the click
// delegates that hold this strip off its cells' handlers.
CCoursePageStrip::~CCoursePageStrip() { BeforeRebuild(); }

void CCoursePageStrip::Detach() {
  // Unsubscribing comes first, while m_cells still leads to the handlers; only then are the
  // container and scroll buttons dropped.
  BeforeRebuild();
  Attach(nullptr, nullptr, nullptr);
}

// The cells' handlers may outlive them (another card shares one): they stop reporting here.
void CCoursePageStrip::BeforeRebuild() {
  for (CStyleItemUI* card : m_cells) {
    // An emptied slot gives a null handler, and the cast of null is null, so such slots are passed
    // over.
    if (auto* handler = dynamic_cast<CItemHandler*>(HandlerOf(card))) handler->clickSource -= this;
  }
  m_cells.clear();
}

DuiLib::CControlUI* CCoursePageStrip::MakeCell(int index) {
  // The slot is made before the page is checked, so a page that gets no cell still keeps its
  // place: if page 2 is left out, m_cells[2] stays null and page 3 is still m_cells[3].
  if (static_cast<int>(m_cells.size()) <= index) m_cells.resize(static_cast<size_t>(index) + 1, nullptr);
  const CStyleItemUI* page = index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)] : nullptr;
  IItemHandler* pageHandler = HandlerOf(page);
  if (pageHandler == nullptr || pageHandler->GetModel().Get() == nullptr) return nullptr;
  auto* cell = new DuiLib::CContainerUI;
  cell->SetFixedWidth(kCellWidth);
  cell->SetFixedHeight(kCellHeight);
  cell->SetPadding(CellPadding(index));
  cell->SetTag(static_cast<UINT_PTR>(index));
  auto* card = new CThumbnailItemUI(ThumbnailChain());
  card->SetFixedWidth(kCellWidth);
  card->SetFixedHeight(kCellHeight);
  auto* handler = new CStripThumbnailHandler(m_keySuffix);
  // The cell's handler works on the page card's model, so both show the same page, while its key
  // and click event are its own.
  handler->SetModel(pageHandler->GetModel());
  card->SetHandler(handler);
  // A content that goes takes its cards with it, before its own destroy event.
  card->OnDestroy += DuiLib::CDelegate(this, [this](void* gone) {
    // The slot is nulled, not erased, or the pages after it would report an index one too low.
    // Both pointers are compared as CControlUI because the event passes a bare void pointer.
    for (CStyleItemUI*& cell : m_cells) {
      if (static_cast<DuiLib::CControlUI*>(cell) == static_cast<DuiLib::CControlUI*>(gone)) cell = nullptr;
    }
    return true;
  });
  cell->Add(card);
  cell->Add(PageNumber(index));
  m_cells[static_cast<size_t>(index)] = card;
  return cell;
}

void CCoursePageStrip::MarkSelected(int index) {
  CStyleItemUI* card = CardOfPage(index);
  if (card == nullptr) return;
  auto* item = FindCardControl<CItemOptionUI>(card, L"item");
  if (item == nullptr) return;
  item->Selected(true, false);
}

// The cards are in their window now, with the handler each finally holds
// (one of the same key may have taken over): the strip hears its clicks.
void CCoursePageStrip::AfterBuild() {
  for (CStyleItemUI* card : m_cells) {
    if (card == nullptr) continue;
    if (auto* item = FindCardControl<CItemOptionUI>(card, L"item")) item->SetAttribute(L"selectedimage", kSelectedFrame);
    auto* handler = dynamic_cast<CItemHandler*>(card->GetHandler());
    if (handler == nullptr) continue;
    // Removing before adding keeps one subscription per handler. If two cells ended up with the
    // same handler, the second pass would otherwise add another delegate and one click would be
    // reported twice.
    handler->clickSource -= this;
    handler->clickSource += DuiLib::CDelegate(this, [this, handler](void*) { return OnThumbnailClick(handler); });
  }
}

CStyleItemUI* CCoursePageStrip::CardOfPage(int index) const {
  return index >= 0 && index < static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(index)] : nullptr;
}

// The clicked card is its handler's trigger; its cell's place is the page.
bool CCoursePageStrip::OnThumbnailClick(IItemHandler* handler) {
  const CStyleItemUI* trigger = handler->GetTrigger();
  const auto found = std::find(m_cells.begin(), m_cells.end(), trigger);
  // The offset in m_cells is the page: the third card reports 2, though its label reads 3. A
  // trigger that is not listed, such as another card sharing the handler, reports nothing.
  if (found != m_cells.end() && m_onClick) m_onClick(static_cast<int>(found - m_cells.begin()));
  return true;
}
