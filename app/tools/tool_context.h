// What the launchers and page addresses need of the subsystems above this
// layer: the current chapter (the chapter tree), the logged-in user (the
// user-centre client) and whether the presentation host is a 64-bit program
// (its controller). The shell installs its implementation; until then there
// is no chapter, no user (ids 0) and a 32-bit host.
#pragma once

#include <cstdint>
#include <string>

class IToolContext {
 public:
  virtual ~IToolContext() = default;

  // False (both texts empty) when no chapter tree is loaded or the current
  // chapter is not in it.
  virtual bool GetCurrentChapter(std::wstring& id, std::wstring& title) = 0;
  virtual int32_t UserId() = 0;
  virtual int64_t OrganisationId() = 0;
  virtual bool IsPresentationHost64() = 0;
};

// Not owned; null uninstalls.
void InstallToolContext(IToolContext* context);
IToolContext& ToolContext();
