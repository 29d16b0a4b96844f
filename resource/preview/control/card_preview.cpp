/*
 * Keeps the list, index and controls that card previews share. FindCardControls ties the picture
 * box to new content, and SelectCurrentWhenSized either runs the derived class's SelectCurrent at
 * once or leaves a flag for the box's callback.
 */
#include "resource/preview/control/card_preview.h"

#include <algorithm>
#include <utility>

#include "platform/dui/label_ui.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/host/super_edit_state_window.h"

// The holder gets a callback rather than a value, so a derived HearsReports decides on the state
// at the time it is asked.
CCardPreview::CCardPreview(const wchar_t* skin, int contentTag, const wchar_t* who)
    : CPreviewPane(*CSuperEditStateWindow::GetInstance(), skin, contentTag, who),
      m_host(*CSuperEditStateWindow::GetInstance()),
      m_holder(std::make_unique<CPreviewHolder>(*this, [this] { return HearsReports(); })) {}

CCardPreview::~CCardPreview() = default;

void CCardPreview::SetCards(const std::vector<DuiLib::CControlUI*>& cards, int current) {
  m_cards.Set(cards);
  // Clamped against the cards kept, not those passed in: 5 with three kept gives 2, and an empty
  // list gives 0.
  m_current = std::clamp(current, 0, std::max(0, m_cards.Count() - 1));
}

void CCardPreview::FindCardControls() {
  auto find = [this](const wchar_t* name) { return Find(name); };
  m_pictureBox.Attach(find, [this] {
    // The flag is taken down before selecting, so later calls do not select again.
    if (std::exchange(m_pendingSelection, false) && !m_cards.Empty()) SelectCurrent();
  });
  m_title = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_image_name"));
  m_insert = find(L"btn_insert");
}

void CCardPreview::ForgetCardControls() {
  m_pictureBox.Detach();
  m_title = nullptr;
  m_insert = nullptr;
}

void CCardPreview::ShowCardName(const std::wstring& name) {
  if (m_title == nullptr) return;
  m_title->SetText(name.c_str());
  m_title->SetToolTip(name.c_str());
}

void CCardPreview::SelectCurrentWhenSized() {
  if (!m_pictureBox.HasSize()) {
    m_pendingSelection = true;
  } else if (!m_cards.Empty()) {
    SelectCurrent();
  }
}

void CCardPreview::BindHostSources() {
  m_host.OnNext.Clear();
  m_host.OnPrevious.Clear();
  m_host.OnMouseMove.Clear();
  m_host.OnMouseDown.Clear();
  m_host.OnMouseUp.Clear();
}
