/*
 * Plays a device on the bus with two threads: Run makes the link and sleeps until it closes, while
 * the link's callbacks store the file, check it and report states. OnLinkClosed hands the close to
 * Run through m_linkClosed, under the mutex. A deliberate drop sets m_dropped first, and Run uses
 * it to decide whether to come back. Steps are also noted in events.log in the device's folder,
 * which a test can follow from outside.
 */
#include "tests/support/fake_device/classroom_device.h"

#include "platform/maker/utilan/utilan.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

namespace {

constexpr int kProgressStep = 10;
constexpr auto kAwayTime = std::chrono::milliseconds(300);
constexpr auto kRelinkPause = std::chrono::milliseconds(100);

// Only the bare name, so that a package name cannot leave the device's folder.
std::string BareName(const std::string& name) {
  // "../../a.bin" becomes "a.bin"; a name ending in a slash has no file name and gets the
  // fallback.
  std::string bare = std::filesystem::path(name).filename().string();
  return bare.empty() || bare == "." || bare == ".." ? "package.bin" : bare;
}

}  // namespace

CClassroomDevice::CClassroomDevice(ClassroomDeviceOptions options) : m_options(std::move(options)), m_link(*this) {}

// m_link is declared before the mutex and the file, so it would be destroyed after them; closing
// it here ends the link while they still exist.
CClassroomDevice::~CClassroomDevice() { m_link.Close(); }

void CClassroomDevice::Note(const std::string& line) {
  // The stream is opened and closed for each line, so a line can be read by another process as
  // soon as Note returns.
  std::ofstream(std::filesystem::path(m_options.folder) / "events.log", std::ios::app) << line << "\n";
}

// Takes its data by value and adds the device id, so callers fill in only what changed.
void CClassroomDevice::Report(Json::Value data) {
  data["deviceId"] = m_options.deviceId;
  m_link.Send({"Activity_ResourceState", {}, data});
}

bool CClassroomDevice::LinkUp() {
  if (!m_link.Connect(m_options.port, orva::actora::CHubLink::Device(m_options.deviceId))) return false;
  Json::Value announce(Json::objectValue);
  announce["deviceIp"] = m_options.ip;
  announce["versionName"] = m_options.versionName;
  // Only a link made after the deliberate drop carries a state in its announcement.
  if (m_dropped) announce["state"] = 1;
  Report(announce);
  Note("linked");
  return true;
}

int CClassroomDevice::Run() {
  // Must come before the first Note, because opening a log file does not create its folder.
  std::filesystem::create_directories(m_options.folder);
  for (;;) {
    // The hub may not be listening yet, so linking is tried again without limit.
    if (!LinkUp()) {
      std::this_thread::sleep_for(kRelinkPause);
      continue;
    }
    std::unique_lock lock(m_mutex);
    // The condition also covers a close that came before this wait began, whose notification
    // nobody heard.
    m_changed.wait(lock, [&] { return m_linkClosed; });
    m_linkClosed = false;
    // The exchange runs only after a drop with reconnect set. The first such close finds false and
    // comes back; the next finds true and ends the loop.
    bool again = m_dropped && m_options.reconnect && !std::exchange(m_dropDone, true);
    // Released before Close, since OnLinkClosed takes the same mutex on another thread.
    lock.unlock();
    m_link.Close();
    if (!again) break;
    std::this_thread::sleep_for(kAwayTime);
  }
  Note("gone");
  // Stays away until the test ends it.
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(60));
}

void CClassroomDevice::OnBusMessage(const orva::actora::BusMessage& message) {
  if (message.name != "Activity_Upgrade" || message.receivers.count(m_options.deviceId) == 0) return;
  Note("upgrade");
  Json::Value upgrading(Json::objectValue);
  upgrading["state"] = 8;
  Report(upgrading);
  Json::Value result(Json::objectValue);
  if (m_options.errorCode != 0) {
    result["state"] = 32;
    result["errorCode"] = m_options.errorCode;
  } else {
    result["state"] = 16;
    result["versionName"] = m_options.newVersionName;
  }
  Report(result);
}

// Resets the counters for each file but leaves m_dropped alone, so a second file is not dropped
// again.
void CClassroomDevice::OnFileBegin(const Json::Value& description) {
  m_expectedSize = description["packageSize"].asInt64();
  m_expectedMd5 = description["packageMd5"].asString();
  std::string name = BareName(description["packageName"].asString());
  m_path = (std::filesystem::path(m_options.folder) / name).string();
  m_file = std::ofstream(m_path, std::ios::binary | std::ios::trunc);
  m_receiving = true;
  m_received = 0;
  m_lastReported = -1;
  Note("file " + name + " " + std::to_string(m_expectedSize));
  Json::Value receiving(Json::objectValue);
  receiving["state"] = 2;
  Report(receiving);
}

void CClassroomDevice::OnFileData(const char* data, size_t length) {
  if (!m_receiving) return;
  m_file.write(data, static_cast<std::streamsize>(length));
  m_received += static_cast<int64_t>(length);
  // A negative limit turns the drop off. The piece that reaches the limit has already been
  // written.
  if (m_options.dropAfterBytes >= 0 && !m_dropped && m_received >= m_options.dropAfterBytes) {
    m_dropped = true;
    Note("drop");
    m_link.Drop();
    return;
  }
  // An announced size of zero counts as complete, which avoids a division by zero.
  int percent = m_expectedSize > 0 ? static_cast<int>(m_received * 100 / m_expectedSize) : 100;
  // Reports once for each ten percent crossed: 7 is silent, 12 is sent, 19 is silent, 25 is sent.
  // The initial -1 divides to 0, so nothing goes out below 10. The full 100 is left to OnFileEnd,
  // which sends it with the final state.
  if (percent / kProgressStep > m_lastReported / kProgressStep && percent < 100) {
    m_lastReported = percent;
    Json::Value progress(Json::objectValue);
    progress["progress"] = percent;
    Report(progress);
  }
  // Sleeping on the reader thread delays the reading of the next piece, which is what slows the
  // transfer.
  if (m_options.paceMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_options.paceMs));
  if (m_options.holdAfterBytes >= 0 && m_received >= m_options.holdAfterBytes) {
    // The link's reader stops here, so the sender's socket fills and the
    // transfer stands still, however slowly the test looks at it.
    Note("held");
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(60));
  }
}

void CClassroomDevice::OnFileEnd() {
  if (!m_receiving) return;
  m_receiving = false;
  // Closed before the check, so that buffered bytes are in the file when its MD5 is computed.
  m_file.close();
  bool good = m_received == m_expectedSize && FileUtils::GetFileMd5(Charset::UTF8ToUnicode(m_path)) == m_expectedMd5;
  Note(good ? "received" : "bad file");
  Json::Value done(Json::objectValue);
  if (good) {
    done["progress"] = 100;
    done["state"] = 4;
  } else {
    done["state"] = 32;
    done["errorCode"] = 1000;
  }
  Report(done);
}

void CClassroomDevice::OnFileCancel() {
  Note("cancelled");
  // Data or an end arriving after this is ignored; the partial file stays in the folder.
  m_receiving = false;
}

void CClassroomDevice::OnLinkClosed() {
  {
    // The flag changes under the mutex so that Run cannot miss it between testing the condition
    // and going to sleep.
    std::lock_guard lock(m_mutex);
    m_linkClosed = true;
  }
  m_changed.notify_all();
}
