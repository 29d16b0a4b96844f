// What the launchers and page addresses need of the subsystems above this
// layer: the current chapter (the chapter tree), the logged-in user (the
// user-centre client) and whether the presentation host is a 64-bit program
// (its controller), and where the local question server listens. The shell
// installs its implementation; until then there is no chapter, no user (ids
// 0), a 32-bit host and no question server.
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
  // The local question server this program runs (the course player's): the
  // port of its pages, the port of its control socket and the key its pages
  // carry once. 0 and empty while none of ours runs: a page addressed to a
  // guessed port would reach whatever else listens there.
  virtual int QuestionServerPort() { return 0; }
  virtual int QuestionServerControlPort() { return 0; }
  virtual std::string QuestionServerKey() { return {}; }
  // Whether our local question server runs, started now (bounded) when it did not; false while none can run.
  virtual bool StartQuestionServer() { return false; }
};

// Not owned; null uninstalls.
void InstallToolContext(IToolContext* context);
IToolContext& ToolContext();
