/*
 * Keeps history as whole-document snapshots. A tracked presentation carries a baseline copy of its
 * state, and the first change after that moves the baseline into a new undo entry; while that
 * entry is open, further changes to the same presentation return early and so merge into it. Close
 * ends the merging and takes a fresh baseline, which is why each push, undo, redo or change to
 * another presentation goes through it first. Undo and redo are one exchange, run with the two
 * lists swapped round.
 */
#include "platform/pptcom/undo_journal.h"

#include <algorithm>

#include "platform/pptcom/host_objects.h"

namespace PowerPoint::detail {

// What an undo puts back: the slides keep their ids, and so do their shapes.
struct SDocumentState {
  std::vector<std::shared_ptr<SlideNode>> slides;
  FillData masterFill;
  TagStore tags;
  float slideWidth = 0, slideHeight = 0;
};

namespace {

constexpr wchar_t kDefaultEntryName[] = L"Edit";

// Slides are cloned rather than shared, so that edits to the live nodes do not reach the stored
// state.
std::shared_ptr<SDocumentState> Snapshot(const PresentationNode& presentation) {
  auto state = std::make_shared<SDocumentState>();
  for (const auto& slide : presentation.slides) state->slides.push_back(CloneSlideNode(*slide, nullptr));
  state->masterFill = presentation.master->background->fill;
  state->tags = presentation.tags;
  state->slideWidth = presentation.slideWidth;
  state->slideHeight = presentation.slideHeight;
  return state;
}

// An id that is not in the list gives the first slide, and an empty list gives null.
std::shared_ptr<SlideNode> SlideWithId(const std::vector<std::shared_ptr<SlideNode>>& slides, int32_t slideId) {
  for (const auto& slide : slides) {
    if (slide->slideId == slideId) return slide;
  }
  return slides.empty() ? nullptr : slides.front();
}

// The state's own slide nodes go live here without another copy, so a state can be installed once
// only; Swap replaces it in the entry straight afterwards.
void Install(const std::shared_ptr<PresentationNode>& presentation, const SDocumentState& state) {
  for (const auto& slide : presentation->slides) MarkDead(*slide);
  presentation->slides = state.slides;
  for (const auto& slide : presentation->slides) {
    slide->presentation = presentation;
    // Ids are never handed out twice, also not after an undo.
    presentation->nextSlideId = std::max(presentation->nextSlideId, slide->slideId + 1);
  }
  presentation->master->background->fill = state.masterFill;
  presentation->tags = state.tags;
  presentation->slideWidth = state.slideWidth;
  presentation->slideHeight = state.slideHeight;
  presentation->saved = false;
  for (const auto& window : presentation->windows) {
    const auto shown = window->viewSlide.lock();
    window->viewSlide = SlideWithId(presentation->slides, shown ? shown->slideId : 0);
    window->selection = SelectionData{};
  }
}

}  // namespace

void CUndoJournal::Track(PresentationNode& presentation) { presentation.undoBaseline = Snapshot(presentation); }

void CUndoJournal::Push(std::wstring name, const std::shared_ptr<PresentationNode>& presentation) {
  Close();
  std::shared_ptr<SDocumentState> state;
  if (presentation) {
    state = Snapshot(*presentation);
    // The new entry already holds this state. With no baseline left, the next one comes from
    // Close, once this entry's changes are over.
    presentation->undoBaseline = nullptr;
    m_open = presentation;
  }
  Add(m_undo, {std::move(name), presentation, std::move(state)});
  m_redo.clear();
}

void CUndoJournal::NoteChange(const std::shared_ptr<PresentationNode>& presentation) {
  if (!presentation || m_open.lock() == presentation) return;
  Close();
  if (!presentation->undoBaseline) return;
  // Moving the baseline out leaves it null until Close takes another.
  Add(m_undo, {kDefaultEntryName, presentation, std::move(presentation->undoBaseline)});
  m_open = presentation;
  m_redo.clear();
}

bool CUndoJournal::Undo() {
  Close();
  return Swap(m_undo, m_redo);
}

bool CUndoJournal::Redo() {
  Close();
  return Swap(m_redo, m_undo);
}

void CUndoJournal::Close() {
  auto open = m_open.lock();
  m_open.reset();
  if (open && open->alive) Track(*open);
}

void CUndoJournal::Add(std::deque<SEntry>& to, SEntry entry) {
  to.push_front(std::move(entry));
  // The front is the newest, so the 101st entry pushes out the oldest.
  if (to.size() > kDepth) to.pop_back();
}

bool CUndoJournal::Swap(std::deque<SEntry>& from, std::deque<SEntry>& to) {
  if (from.empty()) return false;
  SEntry entry = std::move(from.front());
  from.pop_front();
  auto presentation = entry.presentation.lock();
  // An entry with no state, or whose presentation is gone, still changes lists and counts as
  // undone; it just puts nothing back.
  if (presentation && presentation->alive && entry.state) {
    // Taken before Install overwrites the document, as this is what the opposite step will need.
    auto replaced = Snapshot(*presentation);
    Install(presentation, *entry.state);
    Track(*presentation);
    entry.state = std::move(replaced);
  }
  Add(to, std::move(entry));
  return true;
}

std::vector<std::wstring> CUndoJournal::Names(const std::deque<SEntry>& entries) {
  std::vector<std::wstring> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

}  // namespace PowerPoint::detail
