#include "tests/explore/lesson_world.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/explore/process_family.h"
#include "tests/support/cloudsim/admin_module.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/content_store.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/cloudsim/search_module.h"
#include "tests/support/cloudsim/teacher_drive_module.h"
#include "tests/support/cloudsim/user_centre_module.h"
#include "tests/support/program_folder.h"
#include "tests/unowrap/own_office.h"

namespace orva::test::explore {

namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

const fs::path kDecks = ORVA_DECKS_DIR;
// The office's first start with a fresh profile is slow on a loaded machine.
constexpr seconds kOfficeStart{150};
constexpr seconds kDeckOpen{60};
constexpr uint32_t kTeacherId = 42;
constexpr const char* kPasswordSalt = "explore-salt";

// The settings file is UTF-16LE after its mark; sections are appended in that encoding.
std::string Utf16(const std::string& text) {
  std::string wide;
  for (char c : text) wide += std::string{c, '\0'};
  return wide;
}

// The desktop's file dialog opens on the lesson deck, so an open or a save the teacher confirms stays in the world.
void PutTheFileDialogOnThePath(const fs::path& folder, const fs::path& deck) {
  static const std::string kPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  fs::create_directories(folder);
  std::ofstream(folder / "zenity") << "#!/bin/sh\nexec /usr/bin/zenity \"$@\" --filename='" << deck.string() << "'\n";
  fs::permissions(folder / "zenity", fs::perms::owner_all);
  setenv("PATH", (folder.string() + ":" + kPath).c_str(), 1);
}

// A port nothing listens on now, for the program's phone server to take.
uint16_t FreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

}  // namespace

CLessonWorld::CLessonWorld(road::CXDesk& desk) : m_desk(desk) {
  m_root = EnterFreshWorld();
  LayOut();
  Start();
}

CLessonWorld::~CLessonWorld() {
  EndTheProgram();
  if (m_keep) return;
  std::error_code ignored;
  fs::remove_all(m_root, ignored);
}

void CLessonWorld::LayOut() {
  const fs::path home = Home();
  // The run folder's parts, but for the folders a program writes into: those are the world's own.
  LinkRunFolder(home, {"Setting", "log", "Cache", "Temp", "Dump"});
  fs::create_directories(home / "Setting");
  std::ofstream(home / "Setting" / "Config.ini", std::ios::binary | std::ios::trunc)
      << "\xFF\xFE" << Utf16("[config]\r\nPPTMode=1\r\n");
  PointTheProgramAtTheCloud();
  ListenForPhones();
  fs::create_directories(m_root / "lessons");
  fs::copy_file(kDecks / "lesson.pptx", m_root / "lessons" / "lesson.pptx");
  PutTheFileDialogOnThePath(m_root / "dialog", m_root / "lessons" / "lesson.pptx");
  fs::create_directories(ControlMaps());
  fs::permissions(ControlMaps(), fs::perms::owner_all, fs::perm_options::replace);
  setenv("ORVA_CONTROL_MAP_DIR", ControlMaps().c_str(), 1);
  // The program's own office, not one a test of the suite shares.
  unsetenv("ORVASHOW_OFFICE_PIPE");
}

// The catalogue's coursewares, pictures, questions and video, a courseware found by a word, the teacher's account.
void CLessonWorld::PointTheProgramAtTheCloud() {
  auto store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::LifecycleAssetsModule& lifecycle = m_cloud.AddModule<cloudsim::LifecycleAssetsModule>(store);
  m_cloud.AddModule<cloudsim::ContentModule>(store);
  auto lists = std::make_unique<cloudsim::ResourceListsModule>();
  const std::vector<std::string> found = lists->AddGenerated("courseware", {"cells lesson", "light lesson"});
  std::ifstream deck(kDecks / "lesson.pptx", std::ios::binary);
  lists->ServeCoursewareFile(found.front(), std::string(std::istreambuf_iterator<char>(deck), {}));
  lists->AddGenerated("question", {"cells question", "light question", "lens question"});
  lists->AddGenerated("image", {"cells picture", "lens picture"});
  lists->AddGenerated("video", {"cells video"});
  m_cloud.Add(std::move(lists));
  m_cloud.AddModule<cloudsim::TeacherDriveModule>(lifecycle);
  cloudsim::UserCentreModule& users = m_cloud.AddModule<cloudsim::UserCentreModule>();
  users.AddTeacher({kTeacherLogin, cloudsim::ContentStore::Md5Hex(std::string(kTeacherPassword) + kPasswordSalt),
                    kTeacherId, R"({"user_id":)" + std::to_string(kTeacherId) +
                                    R"(,"nick_name":"Teacher","org_exinfo":{"org_id":7,"real_name":"Ann"}})"});
  cloudsim::AdminModule& admin = m_cloud.AddModule<cloudsim::AdminModule>(&users);
  admin.SetClasses(kTeacherId, R"([{"class_id":11,"class_name":"1A","grade_id":1,"grade_name":"G1",)"
                               R"("school_id":9,"school_name":"S"}])");
  admin.SetClassLists(7, "11", R"({"items":[]})", R"({"groups":[]})", R"({"devices":[]})");
  m_cloud.AddModule<cloudsim::SearchModule>();
  const std::string address = m_cloud.Address();
  std::string hosts = "[EduPlatformSetting]\r\n";
  for (const char* key : {"CoursewareHost", "CDNCSHost", "LCHost", "UCHost", "AdminHost", "ChapterHost", "SearchHost",
                          "FeedbackHost"}) {
    hosts += std::string(key) + "=" + address + "\r\n";
  }
  hosts += std::string("PasswordSalt=") + kPasswordSalt + "\r\n";
  std::ofstream(Home() / "Setting" / "Config.ini", std::ios::binary | std::ios::app) << Utf16(hosts);
}

void CLessonWorld::ListenForPhones() {
  m_phonePort = FreeLoopbackPort();
  std::ofstream(Home() / "Setting" / "Config.ini", std::ios::binary | std::ios::app)
      << Utf16("[Phone]\r\nLanPort=" + std::to_string(m_phonePort) + "\r\n");
}

void CLessonWorld::Start() {
  m_program = std::make_unique<CChildProcess>(RunFolder() / "Orvashow", std::vector<std::string>{});
  m_frame = m_desk.WaitForWindow("Orvashow", kOfficeStart);
  if (m_frame == None) {
    m_startFailure = "the frame was not mapped";
    return;
  }
  if (!m_desk.WaitUntil([&] { return m_office.AttachAnew(m_program->Pid()); }, kOfficeStart)) {
    m_startFailure = "the program started no office";
    return;
  }
  // A double click in the file manager hands the deck to the running program through a second copy.
  CChildProcess second(RunFolder() / "Orvashow", {(m_root / "lessons" / "lesson.pptx").string()});
  if (!m_desk.WaitUntil([&] { return second.Finished(); }, kDeckOpen)) {
    m_startFailure = "the second copy that hands the deck over did not end";
    return;
  }
  if (!m_desk.WaitUntil([&] { return m_office.SlideCount() == 3; }, kDeckOpen)) {
    m_startFailure = "the office did not open the lesson deck";
    return;
  }
  m_started = true;
}

pid_t CLessonWorld::ProgramPid() const { return m_program ? m_program->Pid() : -1; }

bool CLessonWorld::ProgramEnded() { return !m_program || m_program->Finished(); }

const std::string& CLessonWorld::ProgramOutput() {
  static const std::string kNone;
  if (!m_program) return kNone;
  m_program->Finished();
  return m_program->Result().output;
}

// The office and whatever else the program started go with it: a world must not leave a process to the next one.
void CLessonWorld::EndTheProgram() {
  if (!m_program) return;
  const pid_t program = m_program->Pid();
  std::vector<pid_t> family = DescendantsOf(program);
  for (pid_t office : OfficePidsOf(program)) family.push_back(office);
  if (!m_program->Finished()) kill(program, SIGKILL);
  for (pid_t member : family) kill(member, SIGKILL);
  m_program.reset();
}

}  // namespace orva::test::explore
