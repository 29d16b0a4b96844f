// The open command (control code 3) as the frame queues it, not read-only,
// with the path, run through the control table on the calling thread.
#pragma once

#include <filesystem>

#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "ppt/manager/ppt_command_table.h"

namespace orva::test {

inline int RunOpenCommand(CPPTControllerManager& manager, CPPTController& controller,
                          const std::filesystem::path& path) {
  constexpr int kOpenCommand = 3;
  CByteStream command(1024);
  command.WriteInt(kOpenCommand);
  command.WriteInt(0);
  command.WriteWString(FromFsPath(path));
  command.position = 0;
  command.ReadInt();
  return PPTControlFunc(manager, controller, command, [](CByteStream&) {});
}

}  // namespace orva::test
