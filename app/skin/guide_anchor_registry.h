// The novice guides' caption anchors: caption buttons registered under their
// ids, and a notice whenever a button's rectangle was laid out again. The
// guides (a later subsystem) listen through SetListener; until then the
// registry only keeps the anchors.
#pragma once

#include <functional>
#include <map>

class CDUIButton;

class CGuideAnchorRegistry {
 public:
  static CGuideAnchorRegistry* GetInstance();

  void CreateAnchor(int id, CDUIButton* button);
  void FireAnchorEvent(int id);
  CDUIButton* FindAnchor(int id) const;
  void SetListener(std::function<void(int id)> listener) { m_listener = std::move(listener); }

 private:
  std::map<int, CDUIButton*> m_anchors;
  std::function<void(int)> m_listener;
};
