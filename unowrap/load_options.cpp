/*
 * Turns option codes into the property values that a load passes to the office, and sets a flag
 * when a hidden load was among them.
 */
#include "unowrap/load_options.h"

#include "unowrap/prevent_duplicate_interaction.h"
#include "unowrap/uno_helpers.h"

namespace UNO {

LoadDescriptor MakeLoadDescriptor(const std::vector<int>& codes) {
  LoadDescriptor descriptor;
  descriptor.arguments.realloc(static_cast<sal_Int32>(codes.size()));
  auto* entries = descriptor.arguments.getArray();
  sal_Int32 next = 0;
  for (int code : codes) {
    auto& entry = entries[next];
    switch (code) {
      case kLoadReadOnly: entry.Name = "ReadOnly"; entry.Value <<= true; break;
      case kLoadWritable: entry.Name = "ReadOnly"; entry.Value <<= false; break;
      case kLoadHidden:
        entry.Name = "Hidden";
        entry.Value <<= true;
        descriptor.hidden = true;
        break;
      case kLoadInteractionHandler: {
        entry.Name = "InteractionHandler";
        entry.Value <<= Reference<css::task::XInteractionHandler>(new CPreventDuplicateInteraction);
        break;
      }
      // These two take up a place but leave it unnamed, unlike the unknown codes below.
      case kLoadNothing1:
      case kLoadNothing3: break;
      default: continue;  // takes no place; the unused ones stay empty at the end
    }
    // The codes {2, 9, 5} give ReadOnly=false at 0, InteractionHandler at 1 and an empty entry at
    // 2.
    ++next;
  }
  return descriptor;
}

}  // namespace UNO
