// What the explorers ask of the list bar beside them. The list bar lies above
// the explorers (its rows open their lists here), so it implements this and
// hands itself to the group explorer when its window is made; until then, and
// in tests that make no list bar, the explorers go without it. UI thread only.
#pragma once

class IListBarAccess {
 public:
  virtual ~IListBarAccess() = default;
  // Repaints the bar after the panel or an account changed what it shows.
  virtual void Refresh() = 0;
  virtual void ResetSearchButtons() = 0;
  // The row the teacher opened last loses, or takes again, its selected look.
  virtual void MarkCurrentItem(bool marked) = 0;
  // The kind code of that row (25 keeps the item explorer open); -1 when none.
  virtual int CurrentKind() const = 0;
  // Opens the drive's row that lists that kind or local type.
  virtual void OpenKobbinCategory(int kind) = 0;
};
