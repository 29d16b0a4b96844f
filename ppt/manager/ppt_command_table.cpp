#include "ppt/manager/ppt_command_table.h"

#include <algorithm>
#include <iterator>

#include "ppt/manager/ppt_controller_manager.h"

namespace {

struct SControlEntry {
  int code;
  int (*run)(CPPTController&, CByteStream& arguments);
  bool reportsShowState;
};

constexpr SControlEntry kControlCommands[] = {
    {9, [](CPPTController& c, CByteStream&) { return static_cast<int>(c.QuitApplication()); }, false},
    {15, [](CPPTController& c, CByteStream&) { return c.Play(0); }, false},
    {16, [](CPPTController& c, CByteStream&) { return c.Stop(); }, false},
    {17, [](CPPTController& c, CByteStream&) { return c.Next(); }, true},
    {18, [](CPPTController& c, CByteStream& a) { return c.Goto(a.ReadInt()); }, false},
    {19, [](CPPTController& c, CByteStream&) { return c.Prev(); }, false},
    {22, [](CPPTController& c, CByteStream& a) { return c.UndoUserActions(a.ReadInt()); }, false},
    {23, [](CPPTController& c, CByteStream&) { return c.RedoUserAction(); }, false},
    {25, [](CPPTController& c, CByteStream& a) { return c.SetPointerType(a.ReadInt()); }, false},
};

constexpr int kFlushingCommands[] = {4, 13, 14};
constexpr int kCollapsingCommands[] = {15, 16, 17};
constexpr int kRemovePlaceholder = 1099;
constexpr int kAddSlide = 1107;

template <size_t N>
bool Contains(const int (&codes)[N], int code) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

}  // namespace

bool IsInsertFlushingCommand(int code) { return Contains(kFlushingCommands, code); }
bool IsCollapsingCommand(int code) { return Contains(kCollapsingCommands, code); }

int RunControlCommand(CPPTController& controller, int code, CByteStream& command, CByteStream& event) {
  const auto entry = std::find_if(std::begin(kControlCommands), std::end(kControlCommands),
                                  [code](const SControlEntry& e) { return e.code == code; });
  if (entry == std::end(kControlCommands)) return 0;
  const int result = entry->run(controller, command);
  event.WriteInt(result);
  if (entry->reportsShowState) event.WriteInt(controller.GetSlideShowState());
  return result;
}

int RunInsertCommand(CPPTControllerManager& manager, CPPTController& controller, int code, CByteStream& command,
                     CByteStream& event) {
  int result = 0;
  if (code == kRemovePlaceholder) {
    const int slideId = command.ReadInt();
    const int shapeId = command.ReadInt();
    result = manager.RemovePendingPlaceholder(&controller, slideId, shapeId);
  } else if (code == kAddSlide) {
    result = controller.AddSlide();
  } else {
    return 0;
  }
  event.WriteInt(result);
  return result;
}
