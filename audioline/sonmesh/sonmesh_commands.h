// What the program does with a WM_COPYDATA command, by mode: 3001 to 3004
// drive the AMR work in AMR mode, 3005 asks the live client's state in line
// mode, and every other code in line mode is a live-stream command for the
// network output. A command of the other mode is ignored. Runs on the window
// thread, one command at a time.
#pragma once

#include <string_view>

#include "audioline/sonmesh/sonmesh_lib.h"
#include "audioline/sonmesh/zv_audio.h"

namespace ZVLineWin {

class CSonmeshCommands {
 public:
  CSonmeshCommands(int mode, Sonmesh::CSonmeshLib* engine, CZvAudio& audio)
      : m_mode(mode), m_engine(engine), m_audio(audio) {}

  // payload is the received bytes; the command text ends at its first NUL.
  void OnCopyData(DWORD code, std::string_view payload);

 private:
  void OnLineCommand(DWORD code, std::string_view text);
  void OnAmrCommand(DWORD code);

  int m_mode;
  Sonmesh::CSonmeshLib* m_engine;
  CZvAudio& m_audio;
};

}  // namespace ZVLineWin
