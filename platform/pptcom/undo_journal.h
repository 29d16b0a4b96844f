// The host's undo history. Every change to a presentation that has a window,
// through the object model or a command, is recorded under an entry with the
// document state before it; changes that follow one another merge into the
// open entry, as automation steps do in the host, until a new entry is started
// (PushUndoEntry, which also names it) or an undo or redo closes it. Undo puts
// the state of the top entry back (slides, shapes with their ids, tags,
// backgrounds, page size) and keeps the state it replaced for redo. The lists
// are the entries' names, most recent first, at most kDepth of each.
// Called under the host's state lock only.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/pptcom/tag_store.h"

namespace PowerPoint::detail {

struct PresentationNode;
struct SlideNode;
struct SDocumentState;

class CUndoJournal {
 public:
  static constexpr size_t kDepth = 100;

  // From now on the presentation's changes are recorded.
  static void Track(PresentationNode& presentation);
  // A new entry named name, holding the state of presentation (when there is one) as it is now.
  void Push(std::wstring name, const std::shared_ptr<PresentationNode>& presentation);
  // The presentation is about to be, or has just been, changed by the current step.
  void NoteChange(const std::shared_ptr<PresentationNode>& presentation);
  // False when there is nothing to undo or redo.
  bool Undo();
  bool Redo();
  std::vector<std::wstring> UndoNames() const { return Names(m_undo); }
  std::vector<std::wstring> RedoNames() const { return Names(m_redo); }

 private:
  struct SEntry {
    std::wstring name;
    std::weak_ptr<PresentationNode> presentation;
    std::shared_ptr<SDocumentState> state;
  };
  static std::vector<std::wstring> Names(const std::deque<SEntry>& entries);
  // The open entry takes no more changes; its presentation's state now is the next entry's start.
  void Close();
  static void Add(std::deque<SEntry>& to, SEntry entry);
  // Moves the top entry of from to to, putting its state back and keeping the replaced one.
  static bool Swap(std::deque<SEntry>& from, std::deque<SEntry>& to);

  std::deque<SEntry> m_undo;
  std::deque<SEntry> m_redo;
  std::weak_ptr<PresentationNode> m_open;
};

}  // namespace PowerPoint::detail
