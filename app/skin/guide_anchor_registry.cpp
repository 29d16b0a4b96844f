#include "app/skin/guide_anchor_registry.h"

CGuideAnchorRegistry* CGuideAnchorRegistry::GetInstance() {
  static auto* registry = new CGuideAnchorRegistry;
  return registry;
}

void CGuideAnchorRegistry::CreateAnchor(int id, CDUIButton* button) { m_anchors[id] = button; }

void CGuideAnchorRegistry::FireAnchorEvent(int id) {
  if (m_listener && m_anchors.contains(id)) m_listener(id);
}

CDUIButton* CGuideAnchorRegistry::FindAnchor(int id) const {
  auto found = m_anchors.find(id);
  return found == m_anchors.end() ? nullptr : found->second;
}
