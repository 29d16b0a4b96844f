// What a killed office of the library leaves behind, and which of it a later
// open or start may remove: a lock file beside a document only when an office
// of this library wrote it, for this user on this machine, and that office no
// longer runs; a private folder only when the process that made it and its
// office have both ended. No office is needed: the locks are written here as the
// office writes them, and a running office is stood in for by a process that
// carries its profile argument.
#include <gtest/gtest.h>

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "unowrap/office_launcher.h"
#include "unowrap/orphaned_lock.h"

extern char** environ;

namespace {

std::string UserName() { return getpwuid(getuid())->pw_name; }

std::string HostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// A process that looks like an office running with the profile, for as long as
// the object lives: a shell that carries the profile argument and waits for
// the end of a pipe. The constructor returns only once the shell has written to
// a second pipe: the kernel lets the spawner go before it has set up the new
// program's arguments, and until then the process shows no command line.
class ProfileUser {
 public:
  explicit ProfileUser(const std::filesystem::path& profile) {
    int hold[2], ready[2];
    if (pipe(hold) != 0) {
      return;
    }
    if (pipe(ready) != 0) {
      close(hold[0]);
      close(hold[1]);
      return;
    }
    std::string shell = "/bin/sh", option = "-c", script = "echo; read -r _",
                argument = "-env:UserInstallation=file://" + profile.string();
    char* argv[] = {shell.data(), option.data(), script.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, hold[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, hold[1]);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    m_spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(hold[0]);
    close(ready[1]);
    m_pipe = hold[1];
    char line = 0;
    m_started = m_spawned && read(ready[0], &line, 1) == 1;
    close(ready[0]);
  }
  bool Started() const { return m_started; }
  ~ProfileUser() {
    close(m_pipe);
    if (m_spawned) {
      waitpid(m_pid, nullptr, 0);
    }
  }
  ProfileUser(const ProfileUser&) = delete;
  ProfileUser& operator=(const ProfileUser&) = delete;

 private:
  pid_t m_pid = -1;
  int m_pipe = -1;
  bool m_spawned = false;
  bool m_started = false;
};

struct LockCase {
  const char* what;
  bool ours;      // the profile is a private one of the library's offices
  bool running;   // an office runs with it
  bool sameUser;
  bool sameMachine;
  bool removed;
};

TEST(OrphanedLock, OnlyALockOfOursWhoseOfficeIsGoneIsRemoved) {
  const LockCase cases[] = {
      {"left by a killed office of ours", true, false, true, true, true},
      {"of an office of ours that runs", true, true, true, true, false},
      {"of another user", true, false, false, true, false},
      {"of another machine", true, false, true, false, false},
      {"of an office with its usual profile", false, false, true, true, false},
  };
  auto temp = std::filesystem::temp_directory_path();
  auto folder = temp / ("unowrap-lock-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto document = folder / "unit, one.odp";
  std::ofstream(document) << "slides";
  const auto lock = folder / ".~lock.unit, one.odp#";
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto profile = c.ours ? temp / ("orvashow-office-lock" + std::to_string(getpid())) / "profile" : folder / "home" / "office" / "user";
    std::ofstream(lock) << "Teacher\\, Class 3," << (c.sameUser ? UserName() : "someone") << ","
                        << (c.sameMachine ? HostName() : "elsewhere") << ",15.12.2026 09:30,file://"
                        << profile.string() << ";";
    {
      std::optional<ProfileUser> office;
      if (c.running) {
        office.emplace(profile);
        // On a loaded machine a spawn can fail for lack of resources; the
        // case means nothing unless the office stand-in really runs.
        ASSERT_TRUE(office->Started());
        ASSERT_TRUE(UNO::COfficeLauncher::ProfileInUse(profile));
      }
      UNO::RemoveOrphanedLock(document);
    }
    EXPECT_EQ(!std::filesystem::exists(lock), c.removed);
    EXPECT_TRUE(std::filesystem::exists(document));
  }
  std::filesystem::remove(lock);
  UNO::RemoveOrphanedLock(document);  // no lock: nothing to do
  UNO::RemoveOrphanedLock(folder / "missing.odp");
  std::filesystem::remove_all(folder);
}

pid_t EndedProcess() {
  std::string program = "/bin/true";
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ);
  waitpid(pid, nullptr, 0);
  return pid;
}

TEST(OrphanedFolders, OnlyAFolderWhoseMakerAndOfficeHaveEndedIsRemoved) {
  struct FolderCase {
    const char* what;
    bool hasOwner;
    bool ownerRuns;
    bool officeRuns;
    bool removed;
  };
  const FolderCase cases[] = {
      {"of a maker and an office that ended", true, false, false, true},
      {"whose office outlived its maker", true, false, true, false},
      {"of a running maker", true, true, false, false},
      {"being made", false, false, false, false},
  };
  auto temp = std::filesystem::temp_directory_path();
  int index = 0;
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder name of its own per case, as the launcher's are: an office start
    // elsewhere that judged an earlier case's folder may still be removing it.
    auto folder = temp / ("orvashow-office-test" + std::to_string(getpid()) + "-" + std::to_string(index++));
    std::filesystem::create_directories(folder / "profile");
    {
      // The office runs from before its folder names a maker until the folder
      // is looked at, so no office start elsewhere ever sees this folder as
      // orphaned when the case says it is not.
      std::optional<ProfileUser> office;
      if (c.officeRuns) {
        office.emplace(folder / "profile");
        ASSERT_TRUE(office->Started());
      }
      if (c.hasOwner) {
        std::ofstream(folder / "owner") << (c.ownerRuns ? getpid() : EndedProcess()) << "\n";
      }
      UNO::COfficeLauncher::RemoveOrphanedFolders();
      EXPECT_EQ(!std::filesystem::exists(folder), c.removed);
    }
    std::error_code removedMeanwhile;  // another program's office start may clear it too
    std::filesystem::remove_all(folder, removedMeanwhile);
  }
}

}  // namespace
