// The phone's cloud-file commands arrive as protobuf transfers (command 48)
// whose TransferData is itself a protobuf message. The packet processor hands
// every command 48 here; the tree below dispatches it by the transfer's
// ProtoDataType and then by the cloud-file CommandId (cloudfile/). A transfer
// that carries no protobuf data is not ours and is refused with
// ParseException, so the processor dispatches it as a binary phone packet
// instead. Called on the packet processor's thread only; the tree is built
// in the constructor and never changes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "net/cmds/notify_manager.h"

namespace cmds {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ParseException : public Exception {
 public:
  using Exception::Exception;
};

// The connection and the phone a command came from: the delivery pair of the
// packet processor (the transport's key and the envelope's header words).
struct SCommandSource {
  int64_t socket = -1;
  int connectionKind = 0;
  uint32_t controllerId = 0;  // the phone user, to whom the outcome goes
  uint32_t controllerType = 0;
  uint32_t seqId = 0;
};

using CommandHandler = util::Notify<SCommandSource, std::string>;
using CommandTable = util::NotifyManager<uint32_t, SCommandSource, std::string>;

// Keyed by the envelope's CommandId; only 48 is served.
class CmdMgr : public CommandTable {
 public:
  static constexpr uint32_t kFileTransferCommand = 48;

  CmdMgr();
};

}  // namespace cmds
