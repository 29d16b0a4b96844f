// The owned, ordered array behind both delegate lists. It keeps heap copies of
// the delegates given to it and grows the way the program's lists always have
// (11 slots first, then doubling, growing when the count reaches the capacity).
//
// Each entry carries a sequence number taken when it was added, so a caller
// that walks the list while it changes (the event bus delivering while a
// subscriber unsubscribes) can always find "the entry after the one it just
// ran" without skipping or repeating one. Entries are shared pointers: an entry
// removed while its call is running stays alive until that call returns.
//
// No lock inside; the owner guards the array.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

template <typename Delegate>
class CDelegateArray {
 public:
  int Count() const { return static_cast<int>(m_entries.size()); }
  int Capacity() const { return m_capacity; }

  // Appends a copy; false when the array could not grow (nothing stored then).
  bool Append(const Delegate& source) {
    try {
      std::shared_ptr<Delegate> copy(source.Copy());
      const int count = Count() + 1;
      if (count >= m_capacity) {
        const int grown = m_capacity == 0 ? kFirstCapacity : m_capacity * 2;
        m_entries.reserve(static_cast<size_t>(grown));
        m_capacity = grown;
      }
      m_entries.push_back({std::move(copy), ++m_lastSequence});
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  template <typename Predicate>
  const Delegate* FindIf(Predicate matches) const {
    for (const Entry& entry : m_entries) {
      if (matches(*entry.delegate)) {
        return entry.delegate.get();
      }
    }
    return nullptr;
  }

  // Removes the first entry that matches; later entries move down one place.
  template <typename Predicate>
  void RemoveFirst(Predicate matches) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (matches(*it->delegate)) {
        m_entries.erase(it);
        return;
      }
    }
  }

  // The first entry added after the one with the given sequence number (0 for
  // the first entry), and its own number; null at the end.
  std::shared_ptr<Delegate> NextAfter(uint64_t sequence, uint64_t& nextSequence) const {
    for (const Entry& entry : m_entries) {
      if (entry.sequence > sequence) {
        nextSequence = entry.sequence;
        return entry.delegate;
      }
    }
    return nullptr;
  }

  // Invokes the entries in order; false at the first that returns false.
  bool Fire(void* argument) const {
    uint64_t sequence = 0;
    while (std::shared_ptr<Delegate> next = NextAfter(sequence, sequence)) {
      if (!next->Invoke(argument)) {
        return false;
      }
    }
    return true;
  }

  void AppendAll(const CDelegateArray& other) {
    for (const Entry& entry : other.m_entries) {
      Append(*entry.delegate);
    }
  }

  void Clear() {
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_capacity = 0;
  }

 private:
  static constexpr int kFirstCapacity = 11;

  struct Entry {
    std::shared_ptr<Delegate> delegate;
    uint64_t sequence;
  };

  std::vector<Entry> m_entries;
  int m_capacity = 0;
  uint64_t m_lastSequence = 0;
};
