/*
 * Holds one process-wide pointer to the installed context and falls back to a built-in empty one
 * while it is null.
 */
#include "app/tools/tool_context.h"

#include <atomic>

namespace {

class CNoToolContext : public IToolContext {
 public:
  bool GetCurrentChapter(std::wstring& id, std::wstring& title) override {
    id.clear();
    title.clear();
    return false;
  }
  int32_t UserId() override { return 0; }
  int64_t OrganisationId() override { return 0; }
  bool IsPresentationHost64() override { return false; }
};

std::atomic<IToolContext*> g_context{nullptr};

}  // namespace

void InstallToolContext(IToolContext* context) { g_context.store(context); }

// Callers get a usable reference without a null check. The pointer is read anew on each call, and
// an installed object must outlive the references handed out.
IToolContext& ToolContext() {
  static CNoToolContext none;
  IToolContext* installed = g_context.load();
  return installed ? *installed : none;
}
