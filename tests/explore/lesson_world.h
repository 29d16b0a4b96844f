// One lesson's world for the exploring teacher: a fresh program folder with
// the run folder's parts linked in, the office suite as host, the loopback
// cloud with a small catalogue (coursewares, pictures, questions, a video, a
// teacher's account), the program's control maps asked for in a private
// folder, and the program started from it with the lesson deck open. A world
// lives for one exploration; a shrink starts a world per attempt, so no
// attempt inherits what an earlier one broke. The world's folder is removed
// when the world ends, unless it is kept for a failure's reader.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/road/office_readback.h"
#include "tests/support/child_process.h"
#include "tests/support/cloudsim/cloud_server.h"
// Last: the X headers define short macro names.
#include "tests/road/x_desk.h"

namespace orva::test::explore {

// The teacher's account the world's cloud knows, which she types into the login window.
constexpr const char* kTeacherLogin = "teacher";
constexpr const char* kTeacherPassword = "lesson";

class CLessonWorld {
 public:
  // Lays the world out and starts the program on the desk's display; Started() says whether it came up.
  explicit CLessonWorld(road::CXDesk& desk);
  ~CLessonWorld();
  CLessonWorld(const CLessonWorld&) = delete;
  CLessonWorld& operator=(const CLessonWorld&) = delete;

  bool Started() const { return m_started; }
  // Why the start failed, for the report.
  const std::string& StartFailure() const { return m_startFailure; }
  pid_t ProgramPid() const;
  // Without waiting: whether the program has ended; its output then complete.
  bool ProgramEnded();
  // Once it has ended: its exit code, or 128 and the signal that ended it.
  int ProgramExitCode() const { return m_program ? m_program->Result().exitCode : -1; }
  // What the program printed so far (standard output and error together).
  const std::string& ProgramOutput();
  Window Frame() const { return m_frame; }
  // Where the program's phone server listens, on loopback.
  uint16_t PhonePort() const { return m_phonePort; }
  road::COfficeReadback& Office() { return m_office; }
  std::filesystem::path Home() const { return m_root / "home"; }
  std::filesystem::path ControlMaps() const { return m_root / "controls"; }
  // The world's folder stays after the world for whoever reads why it failed.
  void Keep() { m_keep = true; }
  // A thread may still be inside a call to the office: the world is then never destroyed, only its processes ended.
  void Abandon() { m_abandoned = m_keep = true; }
  bool Abandoned() const { return m_abandoned; }
  // The program and all it started; also what the world's end does.
  void EndTheProgram();
  const std::filesystem::path& Root() const { return m_root; }

 private:
  void LayOut();
  void PointTheProgramAtTheCloud();
  void ListenForPhones();
  void Start();

  road::CXDesk& m_desk;
  std::filesystem::path m_root;
  cloudsim::CloudServer m_cloud;
  std::unique_ptr<CChildProcess> m_program;
  road::COfficeReadback m_office;
  Window m_frame = None;
  uint16_t m_phonePort = 0;
  bool m_started = false;
  bool m_keep = false;
  bool m_abandoned = false;
  std::string m_startFailure;
};

}  // namespace orva::test::explore
