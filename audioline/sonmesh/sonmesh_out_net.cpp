#include "audioline/sonmesh/sonmesh_out_net.h"

namespace ZVLineWin {

namespace {

struct CommandRow {
  int commandId;
  int messageType;
  const char* fixedText;  // nullptr: the command's own text
};

// Commands without a row of their own go out as type 1 with their text.
constexpr CommandRow kCommands[] = {
    {1, 1, nullptr},
    {100, 100, nullptr},
    {1002, 1002, "0"},
    {2001, 2001, "100"},
};

}  // namespace

bool CSonmeshOutNet::HandleCommand(int commandId, std::string text) {
  int type = 1;
  for (const CommandRow& row : kCommands) {
    if (row.commandId == commandId) {
      type = row.messageType;
      if (row.fixedText) {
        text = row.fixedText;
      }
    }
  }
  m_liveStream.Send(type, text.data(), static_cast<int>(text.size()));
  return true;
}

void CSonmeshOutNet::Write(ZVLineBuffer block) {
  try {
    m_liveStream.Send(kAudioMessage, reinterpret_cast<const char*>(block.data()), static_cast<int>(block.size()));
  } catch (...) {
    RequestStop();  // the queue drains and the thread ends; Start begins anew
  }
}

}  // namespace ZVLineWin
