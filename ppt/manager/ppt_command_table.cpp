/*
 * Runs one queued command from start to finish: rewinds its stream, reads the code, lets the
 * matching row do the work and fill an event, then publishes the event and reports the usage.
 * Inserts add a version check, placeholder bookkeeping and the pack tip. A row works through one
 * context of references, valid only during the run.
 */
#include "ppt/manager/ppt_command_table.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr int kInsertEventSize = 256;
constexpr int kControlEventSize = 512;
constexpr int kFirstInsertCode = 1099;
constexpr int kLastInsertCode = 1124;
// A row added past these bounds is not found until they are widened: with 54 here, control code 55
// is never looked up.
constexpr int kLastControlCode = 54;
constexpr int kExportShapeCode = 1116;
constexpr int kNoVersionNotice = 123066;
// By their rows in the control table, 4 saves and may close, 13 saves if modified and 14 gathers
// the save state.
constexpr int kFlushingCommands[] = {4, 13, 14};
constexpr int kCollapsingCommands[] = {15, 16, 17};

template <size_t N>
bool Contains(const int (&codes)[N], int code) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

void Log(const wchar_t* format, int code) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, code); }

// Delivered, the stream is the subscriber's; with nobody to deliver to it is ours to free.
void PublishInsertEvent(std::unique_ptr<CByteStream> event) {
  // Rewound so that the subscriber starts reading at the code.
  event->position = 0;
  if (CEventBus::GetInstance()->MainWindow() == nullptr) return;
  BroadcastEvent(event_id::kInsertCommandFinished, reinterpret_cast<intptr_t>(event.release()), 0);
}

void PublishControlEvent(std::unique_ptr<CByteStream> event) {
  BroadcastPostedStream(event_id::kControlCommandFinished, std::move(event));
}

}  // namespace

bool IsInsertFlushingCommand(int code) { return Contains(kFlushingCommands, code); }
bool IsCollapsingCommand(int code) { return Contains(kCollapsingCommands, code); }

int PPTInsertFunc(CPPTControllerManager& manager, CPPTController& controller, CByteStream& command,
                  const HolderCompletion& completeHolder) {
  command.position = 0;
  if (GetOfficeVersionType() < 0 && manager.Mode() == 0) {
    // A host too old to drive: the teacher hears why and nothing is tried.
    ShowLanguageToast(kNoVersionNotice, false, 2000);
    return 1;
  }
  // The local shared_ptr keeps the neighbours alive for the whole run, since the context holds
  // only a reference.
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  auto event = std::make_unique<CByteStream>(kInsertEventSize);
  const int code = command.ReadInt();
  event->WriteInt(code);
  Log(L"PPTInsertFunc Command: %d", code);
  SCommandContext context{manager, controller, command, *event, *neighbours, completeHolder};
  int result = 0;
  const SCommandRow* row = code >= kFirstInsertCode && code <= kLastInsertCode ? FindInsertRow(code) : nullptr;
  if (row != nullptr) {
    result = row->run(context);
    // The row fills in this pair; while either id is 0 there is no placeholder to forget.
    if (context.slideId != 0 && context.shapeId != 0) {
      manager.ForgetPendingPlaceholder(context.slideId, context.shapeId);
    }
  }
  manager.OfferPackTip(code);
  // Gives the event away, so context.event must not be used after this line.
  PublishInsertEvent(std::move(event));
  neighbours->ReportUsage(code);
  Log(L"===== PPTInsertFunc Command: %d  === End ======", code);
  return result;
}

int PPTControlFunc(CPPTControllerManager& manager, CPPTController& controller, CByteStream& command,
                   const HolderCompletion& completeHolder) {
  command.position = 0;
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  auto event = std::make_unique<CByteStream>(kControlEventSize);
  const int code = command.ReadInt();
  event->WriteInt(code);
  Log(L"PPTControlFunc Command: %d", code);
  SCommandContext context{manager, controller, command, *event, *neighbours, completeHolder};
  int result = 0;
  const bool known = code == kExportShapeCode || (code >= 0 && code <= kLastControlCode);
  // A code without a row, such as 5, leaves the result at 0 and still has its event published.
  if (const SCommandRow* row = known ? FindControlRow(code) : nullptr) result = row->run(context);
  PublishControlEvent(std::move(event));
  neighbours->ReportUsage(code);
  Log(L"===== PPTControlFunc Command: %d  === End ======", code);
  return result;
}
