// The two command dispatchers: each queued command's code picks one row of a
// table, which reads the command's arguments, calls the controller and writes
// what the finished-command event carries after the code. The frame around the
// rows (version check, placeholder bookkeeping, pack tip, publishing, usage
// report) is the same for every row of a table.
//
// Rows call only CPPTController operations and manager members, so they serve
// whichever host the controller drives. They run on the manager's workers.
#pragma once

#include <functional>

#include "core/stream/byte_stream.h"
#include "ppt/controller/ppt_controller.h"
#include "ppt/controller/ppt_neighbours.h"

class CPPTControllerManager;

// Fires the command's completion holder with a result record; the manager
// fires it with {result} afterwards when a row did not.
using HolderCompletion = std::function<void(CByteStream& result)>;

struct SCommandContext {
  CPPTControllerManager& manager;
  CPPTController& controller;
  CByteStream& command;  // positioned after the code
  CByteStream& event;    // the code, then what the row appends
  IPPTNeighbours& neighbours;
  const HolderCompletion& completeHolder;
  int slideId = 0;  // the command's placeholder pair, forgotten once the command ran
  int shapeId = 0;
};

struct SCommandRow {
  int code;
  int (*run)(SCommandContext& context);
};

// Insert commands (1099..1124): publishes event 1025 (sent); returns the row's result.
int PPTInsertFunc(CPPTControllerManager& manager, CPPTController& controller, CByteStream& command,
                  const HolderCompletion& completeHolder);
// Control commands (0..54, 1116): publishes event 1024 (posted).
int PPTControlFunc(CPPTControllerManager& manager, CPPTController& controller, CByteStream& command,
                   const HolderCompletion& completeHolder);

// The rows of each table; codes without a row publish their code alone.
const SCommandRow* FindInsertRow(int code);
const SCommandRow* FindControlRow(int code);

template <size_t N>
const SCommandRow* FindRow(const SCommandRow (&rows)[N], int code) {
  for (const SCommandRow& row : rows) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

// Control commands whose posting stops queued inserts until they have run.
bool IsInsertFlushingCommand(int code);
// Control commands of which only the newest queued one matters.
bool IsCollapsingCommand(int code);
