/*
 * Checks where the per-user runtime folder is placed and that neither it nor the objects and ports
 * inside it can be steered by another user. The tests first arrange the file system, with planted
 * links, folders of another owner or a foreign listening socket, and then ask for the folder, a
 * mutex or a delivery. They look at both the result of the call and the files that must have
 * stayed untouched. Two of them change owners or user ids and are skipped unless run as root.
 */
#include "platform/win/runtime_folder.h"
#include "tests/support/program_folder.h"
#include "tests/support/scoped_environment.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/win/copy_data.h"
#include "platform/win/message_port.h"
#include "platform/win/messages.h"
#include "platform/win/last_error.h"
#include "platform/win/mutex.h"
#include "platform/win/handle_table.h"

namespace orva::test {
namespace {

// Tests start with the runtime folder set to one under Root(); those about the fallback call
// UseSharedTemporaryFolder before they first ask for the folder.
class RuntimeFolderTest : public ProgramFolderTest {
 protected:
  // The fallback in the shared temporary folder, with TMPDIR pointed at one of the test's own.
  void UseSharedTemporaryFolder() {
    std::filesystem::create_directories(SharedTemporary());
    m_environment.Set("TMPDIR", SharedTemporary().c_str());
    // Both variables have to go, since the fallback is reached only when neither names a folder.
    m_environment.Set("ORVASHOW_RUNTIME_DIR", nullptr);
    m_environment.Set("XDG_RUNTIME_DIR", nullptr);
  }
  std::filesystem::path SharedTemporary() const { return Root() / "tmp"; }
  // The name carries the effective user id, so users do not share a folder: for id 1000 it is
  // "orvashow-1000", and "orvashow-1000.1" with the suffix for the next candidate.
  std::filesystem::path Fallback(const std::string& suffix = "") const {
    return SharedTemporary() / ("orvashow-" + std::to_string(geteuid()) + suffix);
  }
  // A file that cannot be opened reads as empty text.
  static std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  CScopedEnvironment m_environment;
};

TEST_F(RuntimeFolderTest, IsTheOverriddenFolderAndPrivateToTheUser) {
  std::filesystem::path folder = win::RuntimeFolder().value();
  EXPECT_EQ(folder, Root() / "runtime");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask leaves only the permission bits; 0700 gives the owner full access and everyone else
  // none.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(RuntimeFolderTest, TheSharedTemporaryFallbackIsMadePrivateAndALinkThereIsPassedOver) {
  UseSharedTemporaryFolder();
  EXPECT_EQ(win::RuntimeFolder(), Fallback());
  struct stat info {};
  // lstat looks at the name itself, so a link there could not pass with the mode of its target.
  ASSERT_EQ(lstat(Fallback().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // This remove deletes a folder only while it is empty, and the name must be free for the link.
  std::filesystem::remove(Fallback());
  std::filesystem::create_directories(Root() / "elsewhere");
  std::filesystem::create_directory_symlink(Root() / "elsewhere", Fallback());
  // The look-up comes before the call that creates the folder, so it has to pass over the link on
  // its own.
  EXPECT_EQ(win::RuntimeFolderPath(), Fallback(".1")) << "a look-up does not follow the link either";
  EXPECT_EQ(win::RuntimeFolder(), Fallback(".1"));
  EXPECT_TRUE(std::filesystem::is_empty(Root() / "elsewhere"));
}

// Another user who made the folder first must neither see nor steer the
// user's named objects: the planted link would make a mutex rewrite a file.
TEST_F(RuntimeFolderTest, AFolderAnotherUserMadeIsNeverUsed) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to make a folder of another user";
  }
  UseSharedTemporaryFolder();
  const std::filesystem::path teacherFile = Home() / "lesson-notes.txt";
  std::ofstream(teacherFile) << "notes";
  std::filesystem::create_directories(Fallback());
  ASSERT_EQ(chmod(Fallback().c_str(), 0777), 0);
  // The link bears the file name that a mutex called "OrvaPlanted" gets, so using this folder
  // would lead the mutex to the notes.
  std::filesystem::create_symlink(teacherFile, Fallback() / "object.local.OrvaPlanted");
  // lchown changes the link itself; chown would follow it and give away the notes.
  ASSERT_EQ(lchown((Fallback() / "object.local.OrvaPlanted").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown(Fallback().c_str(), 65534, 65534), 0);

  EXPECT_EQ(win::RuntimeFolder(), Fallback(".1"));
  HANDLE mutex = CreateMutex(nullptr, FALSE, L"OrvaPlanted");
  ASSERT_NE(mutex, nullptr);
  CloseHandle(mutex);
  EXPECT_EQ(Text(teacherFile), "notes");
  struct stat info {};
  ASSERT_EQ(lstat(Fallback().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0777u) << "another user's folder is not taken over";
}

TEST_F(RuntimeFolderTest, ANamedObjectIsNeverOpenedThroughALink) {
  const std::filesystem::path teacherFile = Home() / "lesson-notes.txt";
  std::ofstream(teacherFile) << "notes";
  std::filesystem::create_symlink(teacherFile, win::RuntimeFolder().value() / "object.local.OrvaLinked");
  // Here the folder is the user's own and only the object's name is a link. The create must fail,
  // not follow the link or choose another name.
  EXPECT_EQ(CreateMutex(nullptr, FALSE, L"OrvaLinked"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Text(teacherFile), "notes");
}

// The sender holds the listener to the check the listener makes of its peers:
// a socket another user listens on at a port's name gets nothing.
TEST_F(RuntimeFolderTest, ASenderRefusesAListenerOfAnotherUser) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user";
  }
  const std::filesystem::path ports = win::RuntimeFolder().value() / "ports";
  std::filesystem::create_directories(ports);
  // Mode 0711 lets the other user pass through the folders without listing them, and 0777 on the
  // last one lets it create its socket there.
  chmod(Root().c_str(), 0711);
  chmod(ports.parent_path().c_str(), 0711);
  chmod(ports.c_str(), 0777);
  // Bound under a name of its own and renamed to the port's name once the child's id is known,
  // so that the forked child only makes system calls.
  const std::filesystem::path bound = ports / "planted.sock";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, bound.c_str());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    // With the child's copy of the read end closed, the pipe carries only the child's word to the
    // parent.
    close(ready[0]);
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(3);
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 1) != 0) {
      _exit(4);
    }
    chmod(address.sun_path, 0666);
    // Sent only after listen has succeeded, so the parent does not rename or connect too early.
    [[maybe_unused]] ssize_t told = write(ready[1], "r", 1);
    int connection = accept(listener, nullptr, nullptr);
    // The timeout bounds the wait for a request on an open connection. A closed connection, a
    // timeout or a partial request all end in exit code 1.
    timeval timeout{10, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    win::SPortRequest request;
    // Exits 0 only when the sender handed it a request.
    _exit(recv(connection, &request, sizeof(request), MSG_WAITALL) == static_cast<ssize_t>(sizeof(request)) ? 0 : 1);
  }
  // The parent must drop its write end: if the child exits early, the read then returns 0 and the
  // test fails instead of waiting forever.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  // A port's name is derived from its process id. Renaming keeps the socket bound, so a sender
  // looking up the child finds this listener.
  std::filesystem::rename(bound, win::PortPath(ports.parent_path(), static_cast<DWORD>(child)));

  win::SDirectoryEntry target;
  target.processId = static_cast<DWORD>(child);
  std::string secret = "teacher-token";
  COPYDATASTRUCT copy{1, static_cast<DWORD>(secret.size()), secret.data()};
  EXPECT_FALSE(win::CMessagePort::Deliver(target, win::EPortDelivery::Send, WM_COPYDATA, 0,
                                          reinterpret_cast<LPARAM>(&copy), 0, 2000, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  int status = 0;
  // The child's exit code is the only evidence of what arrived on the other side; codes 3 and 4
  // would mean that it never got as far as listening.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the other user's listener received the request";
}

}  // namespace
}  // namespace orva::test
