// The phone's cloud-file commands arrive as protobuf transfers (command 48)
// whose TransferData is itself a protobuf message. The packet processor hands
// every transfer here first; one that carries no protobuf data is not ours and
// is refused with ParseException, so the processor dispatches it as a binary
// phone packet instead. Called on the packet processor's thread only.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace cmds {

class ParseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The connection and the phone a command came from.
struct SCommandSource {
  int64_t socket = -1;
  int connectionKind = 0;
  uint32_t controllerId = 0;
  uint32_t controllerType = 0;
  uint32_t seqId = 0;
};

class CmdMgr {
 public:
  // commonData: the envelope's CommonData. Throws ParseException when it is
  // not a transfer of protobuf data, std::runtime_error when that data is not
  // a cloud-file command.
  void Notify(uint32_t commandId, const SCommandSource& source, const std::string& commonData);
};

}  // namespace cmds
