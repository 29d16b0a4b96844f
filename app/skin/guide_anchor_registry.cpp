#include "app/skin/guide_anchor_registry.h"

#include <cwchar>

namespace {

int IdOf(const std::wstring& text) { return static_cast<int>(std::wcstoul(text.c_str(), nullptr, 10)); }

}  // namespace

CGuideAnchorRegistry* CGuideAnchorRegistry::GetInstance() {
  static auto* registry = new CGuideAnchorRegistry;
  return registry;
}

CControlAdpterUI* CGuideAnchorRegistry::Store(int id, std::unique_ptr<CControlAdpterUI> anchor) {
  std::unique_ptr<CControlAdpterUI>& slot = m_anchors[id];
  if (slot) m_replaced.push_back(std::move(slot));
  slot = std::move(anchor);
  return slot.get();
}

void CGuideAnchorRegistry::CreateAnchor(int id, const CDUIButton* button) {
  auto anchor = std::make_unique<CControlAdpterUI>();
  anchor->BindCaptionButton(button);
  anchor->SetName(std::to_wstring(id).c_str());
  Store(id, std::move(anchor));
}

CControlAdpterUI* CGuideAnchorRegistry::CreateWindowAnchor(HWND window, const std::wstring& idText) {
  auto anchor = std::make_unique<CControlAdpterUI>();
  anchor->BindWindow(window);
  anchor->SetName(idText.c_str());
  return Store(static_cast<int>(std::wcstol(idText.c_str(), nullptr, 10)), std::move(anchor));
}

void CGuideAnchorRegistry::RemoveAnchor(int id) { m_anchors.erase(id); }

CControlAdpterUI* CGuideAnchorRegistry::FindAnchor(int id) const {
  const auto found = m_anchors.find(id);
  return found == m_anchors.end() ? nullptr : found->second.get();
}

CControlAdpterUI* CGuideAnchorRegistry::FindAnchor(const std::wstring& idText) const { return FindAnchor(IdOf(idText)); }

void CGuideAnchorRegistry::ClickAnchor(int id) {
  if (CControlAdpterUI* anchor = FindAnchor(id)) anchor->FireClick();
}

void CGuideAnchorRegistry::FireAnchorEvent(int id) {
  if (CControlAdpterUI* anchor = FindAnchor(id)) anchor->OnSize(anchor);
}

void CGuideAnchorRegistry::FireAllAnchorEvents() {
  for (const auto& [id, anchor] : m_anchors) anchor->OnSize(anchor.get());
}
