#include "app/controls/gif_anim_ui.h"

#include <string_view>

#include "app/controls/gif_frames.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/native_path.h"

namespace {

constexpr UINT kFrameTimer = 0x47494641;
constexpr UINT kDelayWithoutValueMs = 100;

}  // namespace

CGifAnimUI::CGifAnimUI() = default;

CGifAnimUI::~CGifAnimUI() {
  if (m_pManager) m_pManager->KillTimer(this, kFrameTimer);
}

void* CGifAnimUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"GifAnim" ? this : CControlUI::GetInterface(name);
}

void CGifAnimUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"bkimage") {
    SetBkImage(value);
  } else if (key == L"autoplay") {
    m_autoPlay = std::wstring_view(value) == L"true";
  } else if (key == L"autosize") {
    m_autoSize = std::wstring_view(value) == L"true";
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

// Skins are always a folder on disk here, so the file is looked for in the
// skin folder first and then as given; there is no packed resource to read it from.
void CGifAnimUI::InitGifImage() {
  std::wstring inSkins = DuiLib::CPaintManagerUI::GetResourcePath().Str();
  if (m_pManager && !m_pManager->GetSkinFolder().IsEmpty()) inSkins += m_pManager->GetSkinFolder().Str() + L"\\";
  inSkins += m_gifFile.Str();
  for (const std::wstring& name : {inSkins, std::wstring(m_gifFile.Str())}) {
    if (auto found = orva::win::FindFileIgnoringCase(orva::win::NativePath(name))) m_frames = CGifFrames::Open(*found);
    if (m_frames) break;
  }
  if (m_frames && m_autoSize) {
    SetFixedWidth(static_cast<int>(m_frames->Width()));
    SetFixedHeight(static_cast<int>(m_frames->Height()));
  }
}

UINT CGifAnimUI::GetFrameCount() const { return m_frames ? m_frames->FrameCount() : 0; }

// A file may list fewer delays than it has frames: the missing ones count as none.
UINT CGifAnimUI::FrameDelayMs(UINT frame) const {
  const UINT hundredths = m_frames ? m_frames->DelayHundredths(frame) : 0;
  return hundredths == 0 ? kDelayWithoutValueMs : hundredths * 10;
}

bool CGifAnimUI::PlayGif() {
  if (m_playing) return false;
  if (!m_frames) InitGifImage();
  if (!m_frames || !m_frames->HasDelays() || m_frames->FrameCount() == 0 || !m_pManager) return false;
  m_pManager->SetTimer(this, kFrameTimer, FrameDelayMs(m_currentFrame));
  m_playing = true;
  return true;
}

void CGifAnimUI::Rewind() {
  if (m_pManager) m_pManager->KillTimer(this, kFrameTimer);
  m_currentFrame = 0;
  Invalidate();
  m_playing = false;
}

void CGifAnimUI::StopGif() {
  if (m_playing) Rewind();
}

void CGifAnimUI::ReleaseImage() {
  m_frames.reset();
  m_currentFrame = 0;
}

void CGifAnimUI::SetBkImage(const wchar_t* file) {
  if (!file || m_gifFile == file) return;
  m_gifFile = file;
  StopGif();
  ReleaseImage();
  Invalidate();
}

void CGifAnimUI::SetVisible(bool visible) {
  CControlUI::SetVisible(visible);
  if (visible) {
    PlayGif();
  } else {
    StopGif();
  }
}

void CGifAnimUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type != DuiLib::UIEVENT_TIMER || event.wParam != kFrameTimer) return CControlUI::DoEvent(event);
  m_pManager->KillTimer(this, kFrameTimer);
  Invalidate();
  const UINT frames = GetFrameCount();
  m_currentFrame = frames ? (m_currentFrame + 1) % frames : 0;
  m_pManager->SetTimer(this, kFrameTimer, FrameDelayMs(m_currentFrame));
}

void CGifAnimUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  RECT overlap{std::max(rcPaint.left, m_rcItem.left), std::max(rcPaint.top, m_rcItem.top),
               std::min(rcPaint.right, m_rcItem.right), std::min(rcPaint.bottom, m_rcItem.bottom)};
  if (overlap.left >= overlap.right || overlap.top >= overlap.bottom) return;
  if (!m_frames) InitGifImage();
  if (m_autoPlay) PlayGif();
  if (m_frames) m_frames->Draw(hDC, m_rcItem, m_currentFrame);
}
