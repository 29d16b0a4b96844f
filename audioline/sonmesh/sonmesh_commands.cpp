#include "audioline/sonmesh/sonmesh_commands.h"

#include "audioline/sonmesh/report_codes.h"
#include "audioline/sonmesh/sonmesh_command_line.h"

namespace ZVLineWin {

namespace {

bool IsAmrCommand(DWORD code) { return code >= kCommandPause && code <= kCommandStart; }

}  // namespace

void CSonmeshCommands::OnCopyData(DWORD code, std::string_view payload) {
  std::string_view text = payload.substr(0, payload.find('\0'));
  if (m_mode == kModeLineSend || m_mode == kModeLineReceive) {
    OnLineCommand(code, text);
  } else {
    OnAmrCommand(code);
  }
}

void CSonmeshCommands::OnLineCommand(DWORD code, std::string_view text) {
  if (IsAmrCommand(code) || !m_engine || !*m_engine) {
    return;
  }
  if (code == kCommandLiveClientState) {
    m_engine->GetState();
    return;
  }
  m_engine->GetNetOutput().HandleCommand(static_cast<int>(code), std::string(text));
}

void CSonmeshCommands::OnAmrCommand(DWORD code) {
  switch (code) {
    case kCommandPause:
      m_audio.PauseAudio();
      break;
    case kCommandResume:
      m_audio.ResumeAudio();
      break;
    case kCommandStop:
      m_audio.StopAudio();
      break;
    case kCommandStart:
      m_audio.StartAudio();
      break;
    default:
      break;
  }
}

}  // namespace ZVLineWin
