/*
 * Acts as a tablet whose link handlers do the work: commands are answered at once, and file pieces
 * are written and hashed as they arrive, so the end of a file only has to compare sums. The
 * outcome, kept in m_packageOk, decides how a later install command is answered. Run owns closing
 * and remaking the link; handlers ask for that by setting m_dropRequested and waking it. The mutex
 * guards the transfer state and these flags, since handlers and Run are on different threads.
 */
#include "tests/support/fake_device/fake_tablet.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <utility>
#include <thread>
#include <filesystem>
#include <sstream>

#include <openssl/evp.h>

// Makes the folder before anything is noted, and one digest context that is reused for each file.
FakeTablet::FakeTablet(TabletOptions options) : m_options(std::move(options)), m_md5(EVP_MD_CTX_new()) {
  std::filesystem::create_directories(m_options.folder);
}

FakeTablet::~FakeTablet() {
  // The link goes first because its handlers use the digest context freed next.
  m_link.reset();
  EVP_MD_CTX_free(m_md5);
}

// Takes no lock itself, so handlers may call it while they hold m_mutex.
void FakeTablet::Note(const std::string& line) {
  std::ofstream(std::filesystem::path(m_options.folder) / "events.log", std::ios::app) << line << "\n";
}

bool FakeTablet::LinkUp() {
  peerkitsdk::DeviceLink::Handlers handlers;
  handlers.onCmd = [this](uint64_t id, const std::string& text) { OnCmd(id, text); };
  handlers.onFileBegin = [this](uint64_t id, uint64_t size, const std::string& d, const std::string& n) {
    OnFileBegin(id, size, d, n);
  };
  handlers.onFileData = [this](uint64_t id, const char* data, size_t length) { OnFileData(id, data, length); };
  handlers.onFileEnd = [this](uint64_t id) { OnFileEnd(id); };
  handlers.onFileCancel = [this](uint64_t) {
    {
      std::lock_guard lock(m_mutex);
      // Clearing this keeps a later close from noting the cancelled transfer as cut.
      m_inTransfer = false;
    }
    Note("cancelled");
  };
  // A link the computer closed (it stopped) is taken up again when asked to reconnect.
  handlers.onClosed = [this] {
    std::lock_guard lock(m_mutex);
    // The exchange notes a broken transfer once and leaves none open for the next link.
    if (std::exchange(m_inTransfer, false)) Note("cut");
    // m_closing marks a close that Run itself is making. Without this test, that close would ask
    // for another drop and the tablet would keep relinking.
    if (m_closing || !m_options.reconnect) return;
    m_dropRequested = true;
    m_changed.notify_all();
  };
  m_link = std::make_unique<peerkitsdk::DeviceLink>(handlers);
  if (!m_link->Connect("127.0.0.1", m_options.port, "link-" + m_options.mac)) return false;
  Json::Value data;
  data["mac"] = m_options.mac;
  data["level"] = 80;
  data["status"] = true;
  data["versionname"] = "tablet-1.0";
  Reply("login", data);
  Note("linked");
  return true;
}

// Serves one drop request per round. The lock is held except while closing, noting and linking.
int FakeTablet::Run() {
  if (!LinkUp()) return 2;
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_dropRequested; });
    m_dropRequested = false;
    m_closing = true;
    // Released before Close because onClosed locks the same mutex; m_closing is already set for it
    // to see.
    lock.unlock();
    m_link->Close();
    Note("dropped");
    lock.lock();
    m_closing = false;
    // Without reconnect the process lives on unlinked and waits here again until it is ended.
    if (!m_options.reconnect) continue;
    lock.unlock();
    // The computer may be restarting: keep trying for a while.
    bool linked = false;
    // 600 tries with pauses of 100 ms give the computer at least a minute to return.
    for (int attempt = 0; attempt < 600 && !linked; ++attempt) {
      linked = LinkUp();
      if (!linked) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!linked) return 3;
    lock.lock();
  }
}

void FakeTablet::Reply(const char* cmd, Json::Value data) {
  Json::Value root;
  root["cmd"] = cmd;
  root["data"] = std::move(data);
  m_link->SendCmd(0, Json::FastWriter().write(root));
}

// Text that is not a JSON object is dropped without a note or an answer. A missing session id is
// echoed as null.
void FakeTablet::OnCmd(uint64_t, const std::string& text) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream in(text);
  if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) return;
  const std::string cmd = root["cmd"].asString();
  const Json::Value sessionId = root["data"]["sessionid"];
  Note("cmd " + cmd);
  if (cmd == "packageinfo") {
    Json::Value data;
    data["packagename"] = m_options.package;
    data["versioncode"] = m_options.installedVersion;
    data["sessionid"] = sessionId;
    Reply("packageinfo", data);
  } else if (cmd == "installandstartservice") {
    std::lock_guard lock(m_mutex);
    // A package that was not received whole and matching answers 5, whatever result was
    // configured.
    const int32_t result = m_packageOk ? m_options.installResult : 5;
    // Only a successful install changes the version: after an offer of 12 the next "packageinfo"
    // answers 12, while a failed one keeps the old number.
    if (result == 0) m_options.installedVersion = m_offeredVersion;
    Json::Value data;
    data["res"] = result;
    data["sessionid"] = sessionId;
    // Noted before the reply, so whoever hears the install has its note to read.
    Note("install " + std::to_string(result));
    Reply("installandstartservice", data);
  }
}

void FakeTablet::OnFileBegin(uint64_t, uint64_t size, const std::string& description, const std::string& name) {
  Json::Value info;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream in(description);
  Json::parseFromStream(builder, in, &info, &errors);
  // Only the bare name is used: a peer's file name never leaves the tablet's folder.
  std::string bare = std::filesystem::path(name).filename().string();
  if (bare.empty() || bare == "." || bare == "..") bare = "package.apk";
  std::lock_guard lock(m_mutex);
  // Missing fields read as an empty sum and version 0. An empty sum never equals a computed one,
  // so such a package counts as corrupt.
  m_expectedMd5 = info["data"]["md5"].asString();
  m_offeredVersion = info["data"]["versioncode"].asInt();
  m_received = 0;
  m_packageOk = false;
  m_transferCut = false;
  m_inTransfer = true;
  // A cut transfer leaves the stream open, and opening an open stream fails. Closing one that is
  // not open only sets an error flag, which a successful open clears.
  m_file.close();
  m_file.open(std::filesystem::path(m_options.folder) / bare, std::ios::binary | std::ios::trunc);
  // Starts the sum afresh, discarding what a broken transfer had hashed.
  EVP_DigestInit_ex(m_md5, EVP_md5(), nullptr);
  Note("file " + bare + " " + std::to_string(size));
}

void FakeTablet::OnFileData(uint64_t, const char* data, size_t length) {
  std::lock_guard lock(m_mutex);
  if (m_transferCut) return;
  m_file.write(data, static_cast<std::streamsize>(length));
  EVP_DigestUpdate(m_md5, data, length);
  m_received += length;
  // With a limit of 1000 and pieces of 400, the third piece reaches 1200 and triggers the drop.
  // m_dropped is never cleared, so this happens once in the process's life.
  if (!m_dropped && m_options.dropAfterBytes >= 0 && m_received >= static_cast<uint64_t>(m_options.dropAfterBytes)) {
    m_dropped = true;
    m_transferCut = true;
    // The link is not closed here, on its own reader thread; Run is woken to do it.
    m_dropRequested = true;
    m_changed.notify_all();
  }
  if (!m_frozen && m_options.freezeAfterBytes >= 0 &&
      m_received >= static_cast<uint64_t>(m_options.freezeAfterBytes)) {
    // Set and noted before the stop, because the process halts inside raise and a waiting test
    // needs the note. After SIGCONT the transfer goes on from here.
    m_frozen = true;
    Note("frozen");
    std::raise(SIGSTOP);  // a tablet that hangs: nothing more is read until SIGCONT
  }
}

void FakeTablet::OnFileEnd(uint64_t sessionId) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  std::string hex;
  {
    std::lock_guard lock(m_mutex);
    // A cut transfer sends no result and stays marked as in transfer, so the close that follows
    // notes it as cut.
    if (m_transferCut) return;
    m_inTransfer = false;
    m_file.close();
    EVP_DigestFinal_ex(m_md5, digest, &length);
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
      // Two lowercase digits for each byte, so 10 gives "0a". The comparison is by text, so the
      // announced sum must be lowercase too.
      std::snprintf(pair, sizeof pair, "%02x", digest[i]);
      hex += pair;
    }
    m_packageOk = hex == m_expectedMd5;
  }
  Note(std::string("received ") + (m_packageOk ? "ok" : "corrupt"));
  m_link->SendFileResult(sessionId, m_packageOk ? peerkitsdk::kOk : peerkitsdk::kFileUnreadable);
}
