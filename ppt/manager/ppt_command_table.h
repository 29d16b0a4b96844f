// The commands that map straight onto one controller operation: how each reads
// its arguments and what its finished-event record carries after the code.
// Codes without an entry publish their code alone and give 0.
#pragma once

#include "core/stream/byte_stream.h"
#include "ppt/controller/ppt_controller.h"

class CPPTControllerManager;

// Runs a control command (codes 0..54, 1116); event receives the payload.
int RunControlCommand(CPPTController& controller, int code, CByteStream& command, CByteStream& event);
// Runs an insert command (codes 1099..1124).
int RunInsertCommand(CPPTControllerManager& manager, CPPTController& controller, int code, CByteStream& command,
                     CByteStream& event);
// Control commands whose posting stops queued inserts until they have run.
bool IsInsertFlushingCommand(int code);
// Control commands of which only the newest queued one matters.
bool IsCollapsingCommand(int code);
