#include "resource/preview/full/full_preview_bar.h"

#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/progress_ui.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_pictures.h"

namespace {

constexpr int kInsertText = 128002;

}  // namespace

void CFullPreviewBar::Attach(const TFind& find) {
  m_insert = find(L"btn_insert");
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(find(L"progress"));
  m_progressLayer = find(L"progress_lay");
  m_stripOpen = find(L"showthumbnail_lay");
  m_stripFolded = find(L"hidethumbnail_lay");
  m_total = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_totalpage"));
  if (m_insert != nullptr) m_insert->SetText(DuiLib::CLanguage::GetText(kInsertText).GetData());
}

void CFullPreviewBar::Detach() {
  m_insert = m_progressLayer = m_stripOpen = m_stripFolded = nullptr;
  m_progress = nullptr;
  m_total = nullptr;
}

void CFullPreviewBar::ShowTotal(int count) { ShowTotalPages(m_total, count); }

void CFullPreviewBar::ShowStrip(bool open) {
  SetShown(m_stripOpen, open);
  SetShown(m_stripFolded, !open);
}

bool CFullPreviewBar::StripOpen() const { return m_stripOpen != nullptr && m_stripOpen->IsVisible(); }

void CFullPreviewBar::ShowProgress(double fraction) {
  SetShown(m_progressLayer, true);
  if (m_progress == nullptr) return;
  m_progress->SetVisible(true);
  m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * fraction));
}

void CFullPreviewBar::HideProgress() { SetShown(m_progress, false); }

void CFullPreviewBar::EndProgress() {
  if (m_progress != nullptr) {
    m_progress->SetVisible(false);
    m_progress->SetValue(0);
  }
  SetShown(m_progressLayer, false);
}
