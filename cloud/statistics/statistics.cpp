#include "cloud/statistics/statistics.h"

#include <ctime>
#include <exception>
#include <fstream>

#include "cloud/cloud_request_list.h"
#include "cloud/statistics/device_id.h"
#include "cloud/statistics/statistics_cache.h"
#include "cloud/statistics/statistics_host.h"
#include "core/files/profile_file.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"
#include "core/thread/singleton.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"

namespace {

constexpr wchar_t kDefaultChannel[] = L"Orvane";
constexpr size_t kVersionTextBytes = 259;
constexpr size_t kChannelBufferChars = 261;  // at most 260 characters
constexpr int kReportPriority = 0;

CHttpTaskManager* Engine() { return CCloudRequestList::GetInstance()->Engine(); }

// At most six significant digits, exponent form above 999999.
std::string SecondsText(int64_t seconds) { return DoubleToString(static_cast<double>(seconds)); }

}  // namespace

CStatistics* CStatistics::GetInstance() { return orva::CSingleton<CStatistics>::GetInstance(); }

CStatistics::CStatistics()
    : m_clock([] { return static_cast<int64_t>(std::time(nullptr)); }), m_adapters(&ReadSystemAdapters) {
  m_identity.channel = kDefaultChannel;
}

void CStatistics::SetUserId(int32_t userId) {
  std::lock_guard lock(m_lock);
  m_userId = userId;
}

int32_t CStatistics::UserId() const {
  std::lock_guard lock(m_lock);
  return m_userId;
}

void CStatistics::SetClock(Clock clock) {
  std::lock_guard lock(m_lock);
  m_clock = std::move(clock);
}

void CStatistics::SetAdapterSource(AdapterSource source) {
  std::lock_guard lock(m_lock);
  m_adapters = std::move(source);
}

SStatisticsIdentity CStatistics::Identity() const {
  std::lock_guard lock(m_lock);
  return m_identity;
}

int CStatistics::Init() {
  AdapterSource adapters;
  {
    std::lock_guard lock(m_lock);
    m_sessionRunning = false;
    m_sessionStart = m_startTime = m_clock();
    adapters = m_adapters;
  }
  const std::wstring deviceId = StatisticsDeviceId(adapters());
  {
    std::lock_guard lock(m_lock);
    m_identity.deviceId = deviceId;
  }
  if (Engine() != nullptr) {
    ResendCachedStatisticsRecords([this](const std::string& body) { return Send(body) != 0; });
  }
  if (!ReadVersion()) {
    return 0;
  }
  ReadChannel();
  return 1;
}

// Version.dat is the file the settings read the program version from too
// (one spelling: the names differ only in case on the original system).
bool CStatistics::ReadVersion() {
  std::ifstream file(ToFsPath(ProgramPath(L"Version.dat")), std::ios::binary);
  if (!file) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Statistics: no Version.dat");
    return false;
  }
  std::string bytes(kVersionTextBytes, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(file.gcount()));
  bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
  const std::wstring version = AnsiToWide(bytes);
  std::lock_guard lock(m_lock);
  m_identity.version = version;
  return true;
}

void CStatistics::ReadChannel() {
  const CProfileFile channelFile(JoinPath(GetSkinDirectory(), L"Config\\config.int"));
  const std::wstring channel = channelFile.GetString(L"CHANNEL", L"name", L"", kChannelBufferChars);
  if (!channel.empty()) {
    std::lock_guard lock(m_lock);
    m_identity.channel = channel;
  }
}

void CStatistics::AddSessionTime(int32_t eventId, int64_t now, StatisticsParameters& added) {
  if (eventId == kEventSessionStart && !m_sessionRunning) {
    m_sessionRunning = true;
    m_sessionStart = now;
  } else if (eventId == kEventSessionEnd && m_sessionRunning) {
    m_sessionRunning = false;
    added["time"] = SecondsText(now - m_sessionStart);
  }
}

void CStatistics::AddRunTime(int64_t now, StatisticsParameters& added) {
  added["time"] = SecondsText(now - m_startTime);
}

int CStatistics::ReportEvent(int32_t eventId, const StatisticsParameters* parameters) {
  if (Engine() == nullptr) {
    return 0;
  }
  try {
    StatisticsParameters added;
    int64_t now = 0;
    std::string body;
    {
      std::lock_guard lock(m_lock);
      now = m_clock();
      AddSessionTime(eventId, now, added);
      if (eventId == kEventExit) {
        AddRunTime(now, added);
      }
      body = BuildStatisticsBody(Json::Value(eventId), m_userId, m_identity, parameters, added);
    }
    if (eventId == kEventExit) {
      CacheStatisticsRecord(body, now);
    } else {
      Send(body);
    }
  } catch (const std::exception& error) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Statistics event %d dropped: %S", eventId, error.what());
  }
  return 1;
}

void CStatistics::PostEventData(const std::wstring& eventId, int32_t userId) {
  if (Engine() == nullptr) {
    return;
  }
  try {
    std::string body;
    {
      std::lock_guard lock(m_lock);
      body = BuildStatisticsBody(Json::Value(WideToUtf8(eventId)), userId != 0 ? userId : m_userId, m_identity, nullptr,
                                 {});
    }
    Send(body);
  } catch (const std::exception& error) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Statistics event %ls dropped: %S", eventId.c_str(),
             error.what());
  }
}

uint32_t CStatistics::Send(const std::string& body) {
  CHttpTaskManager* engine = Engine();
  const uint32_t taskId =
      PostToStatisticsHost(kStatisticsEventPath, body, MakeHttpDelegate(this, &CStatistics::OnReply), true);
  if (taskId != 0 && engine != nullptr) {
    engine->SetTaskPriority(taskId, kReportPriority);
  }
  return taskId;
}

// The service's answer says nothing the program acts on.
bool CStatistics::OnReply(void*) { return true; }
