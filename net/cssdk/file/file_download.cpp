/*
 * Runs a download as a loop over answers: the constructor copies the parameters into the callback
 * and sends the first GET, then OnResponse stores each body and decides between finishing, asking
 * for the next range and failing. m_offset drives the loop: it is where the next range begins and,
 * set against m_total, tells when the file is whole. An unknown total is read from the first
 * accepted answer's headers. The temporary file is closed and renamed before success is reported.
 */
#include "net/cssdk/file/file_download.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "core/text/string_convert.h"
#include "net/cssdk/instance.h"
#include "net/cssdk/query_builder.h"
#include "net/httplib/debug_line.h"

namespace cssdk::file {
namespace {

using httplib::HttpRequest;

constexpr long kWholeFileTimeoutSeconds = 86400;
constexpr long kChunkTimeoutSeconds = 300;
constexpr size_t kLongestPath = 260;
constexpr size_t kErrorBodyLimit = 1024;
// What a refusal's body may take, however small the file asked for.
constexpr uint64_t kRefusalRoom = 64 * 1024;

// The header block of the last answer: a redirect's lines come first.
std::string LastAnswerHeaders(const std::string& headers) {
  // Only a status line after an earlier block has a line break before it, so a single answer is
  // returned whole; the 2 skips that break.
  const size_t last = headers.rfind("\r\nHTTP/");
  return last == std::string::npos ? headers : headers.substr(last + 2);
}

// The plain decimal number at `at` up to the line end; 0 for anything else.
uint64_t ReadHeaderNumber(const std::string& block, size_t at) {
  const size_t end = block.find("\r\n", at);
  const std::string text = block.substr(at, end == std::string::npos ? std::string::npos : end - at);
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  uint64_t value = 0;
  for (char digit : text) {
    const uint64_t next = static_cast<uint64_t>(digit - '0');
    // Tests before multiplying, as unsigned overflow would wrap silently. With value
    // 1844674407370955161, a next digit of 5 still fits and gives the 64-bit maximum, while 6
    // makes the limit 1844674407370955160 and yields 0.
    if (value > (std::numeric_limits<uint64_t>::max() - next) / 10) {
      return 0;
    }
    value = value * 10 + next;
  }
  return value;
}

std::filesystem::path NativePath(const std::string& utf8) { return std::filesystem::path(Utf8ToWide(utf8)); }

}  // namespace

FileDownload::Param::Param(std::string session_, std::string path_, std::string localPath_, std::string dentryId_,
                           std::string url_, uint64_t fileSize_)
    : session(std::move(session_)),
      dentryId(std::move(dentryId_)),
      path(std::move(path_)),
      url(std::move(url_)),
      localPath(std::move(localPath_)),
      fileSize(fileSize_) {}

std::string FileDownload::BuildUrl(const Instance& instance, const Param& param, bool& smallChunks) {
  smallChunks = false;
  // A ready address wins over all other parameters: neither session nor size is added to it, and
  // it selects small chunks. Otherwise a path is preferred to the dentryId.
  if (!param.url.empty()) {
    smallChunks = true;
    return param.url;
  }
  QueryBuilder query;
  std::string address;
  if (param.realUrl) {
    address = instance.GetBaseUrl(Instance::kRealUrlBase) + "/realUrl";
    if (!param.session.empty()) query.AddName("session").AddValue(param.session);
    if (!param.path.empty()) {
      query.AddName("path").AddValue(param.path);
    } else {
      query.AddName("dentryId").AddValue(param.dentryId);
    }
  } else if (!param.path.empty()) {
    // The path is joined directly after "/static", so it must bring its own leading slash.
    address = instance.GetBaseUrl(Instance::kDownloadBase) + (param.session.empty() ? "" : "/" + param.session) +
              "/static" + param.path;
  } else {
    address = instance.GetBaseUrl(Instance::kDownloadBase) + "/download";
    if (!param.session.empty()) query.AddName("session").AddValue(param.session);
    query.AddName("dentryId").AddValue(param.dentryId);
  }
  if (param.sizeQuery != -1) {
    query.AddName("size").AddIntValue(param.sizeQuery);
  }
  return address + query.Str();
}

FileDownload::FileDownload(Instance& instance, const Param& param, const httplib::ScopedObject<Callback>& callback) {
  Callback& download = *callback;
  download.url = BuildUrl(instance, param, download.m_smallChunks);
  download.m_total = param.fileSize;
  download.m_alwaysRanged = param.alwaysRanged;
  download.m_localPath = param.localPath;
  download.m_instance = &instance;
  // m_start remembers where this run began and later decides between appending to the temporary
  // file and truncating it; m_offset moves on with each body. Both must be set before
  // StartNextChunk, which computes the range from m_offset.
  download.m_start = download.m_offset = param.startOffset;
  download.StartNextChunk();
}

bool FileDownload::Callback::IsRanged() const {
  // A file of exactly 262144000 bytes is still fetched whole, and so is one of unknown size unless
  // ranges were asked for.
  return (m_total >> 32) != 0 || m_total > kRangedAbove || m_alwaysRanged;
}

void FileDownload::Callback::StartNextChunk() {
  const bool sameCdn = m_instance->GetBaseUrl(Instance::kDownloadBase) == m_instance->GetBaseUrl(Instance::kReferenceBase);
  m_chunkSize = m_smallChunks || sameCdn ? kSmallChunk : kLargeChunk;
  // The last range shrinks to what is left. For 250000 bytes in chunks of 102400, the third starts
  // at 204800 with length 45200 and asks for "bytes=204800-249999", since both ends of a range are
  // inclusive.
  m_chunkLength = m_total != 0 && m_total - m_offset < m_chunkSize ? m_total - m_offset : m_chunkSize;
  requestText = "method: GET\r\n";
  SetReceived(0);
  m_request = m_instance->GetSession()->CreateRequest(url, "GET", "", "", httplib::ScopedObject<Callback>(this));
  long limit = kWholeFileTimeoutSeconds;
  if (IsRanged()) {
    const std::string range =
        "Range: bytes=" + std::to_string(m_offset) + "-" + std::to_string(m_offset + m_chunkLength - 1);
    m_request->AddHeader(range);
    requestText += range;
    limit = kChunkTimeoutSeconds;
  }
  // No answer is longer than the file (a server may ignore the range), nor, of unknown size, than the largest
  // file taken whole; a small file still leaves room for the service's refusal, which says why in its body.
  m_request->SetAnswerLimit(m_total != 0 ? std::max<uint64_t>(m_total, kRefusalRoom) : kRangedAbove);
  m_request->SetTimeout(limit);
  m_request->Start();
}

uint64_t FileDownload::Callback::ParseTotalLength(const std::string& headers) {
  const std::string block = LastAnswerHeaders(headers);
  // Content-Range goes first because a partial answer's Content-Length covers just the part:
  // "bytes 0-102399/250000" must give 250000, not 102400. The slash has to be on the same header
  // line; a total of "*" gives 0.
  const size_t range = block.find("Content-Range: bytes ");
  if (range != std::string::npos) {
    const size_t slash = block.find('/', range);
    const size_t end = block.find("\r\n", range);
    if (slash != std::string::npos && (end == std::string::npos || slash < end)) {
      return ReadHeaderNumber(block, slash + 1);
    }
  }
  const char kLength[] = "Content-Length: ";
  const size_t length = block.find(kLength);
  return length == std::string::npos ? 0 : ReadHeaderNumber(block, length + sizeof kLength - 1);
}

uint64_t FileDownload::Callback::GetCompleted() {
  uint64_t value = m_offset + GetReceived();
  if (m_total != 0 && value > m_total) {
    value = m_total;
  }
  // Progress never steps back, even when a whole-file answer resets m_offset to 0: the old figure
  // stands until the new bytes pass it.
  if (value > m_lastCompleted) {
    m_lastCompleted = value;
  }
  httplib::WriteDebugLine("getCompleted " + std::to_string(m_lastCompleted), httplib::kFileDownloadSource, 317);
  return m_lastCompleted;
}

void FileDownload::Callback::Refuse(const HttpRequest::Result& answer) {
  // Only the quoted body is cut; GetErrorCode gets all of it, since JSON cut short would no longer
  // parse.
  errorText = "status_code : " + std::to_string(answer.status) + "\r\nhead : \r\n" + answer.headers + "body : \r\n" +
              answer.body.substr(0, kErrorBodyLimit);
  Fail(HttpRequest::kRefused, GetErrorCode(answer.body));
}

bool FileDownload::Callback::WriteBody(const HttpRequest::Result& answer) {
  if (answer.status == 200 && m_offset != 0) {
    // A 200 to a range request is the whole file: it replaces what came so far.
    m_file.reset();
    // Clearing m_start too makes the reopening below truncate the temporary file rather than
    // append to it.
    m_start = m_offset = 0;
  }
  // The file is opened with the first non-empty body and stays open across chunks, so later bodies
  // simply continue the stream.
  if (!m_file && !answer.body.empty()) {
    m_tempPath = m_localPath + ".tmp";
    const auto mode = std::ios::binary | (m_start > 0 ? std::ios::app : std::ios::trunc);
    m_file = std::make_unique<std::ofstream>(NativePath(m_tempPath), mode);
    if (m_start > 0 && m_file->good() && static_cast<uint64_t>(m_file->tellp()) != m_start) {
      m_file->setstate(std::ios::failbit);  // the kept part is not the one the range continues
    }
  }
  if (m_file && !m_file->good()) {
    Fail(HttpRequest::kRefused, m_tempPath.size() > kLongestPath ? "file path over length" : "create file error");
    return false;
  }
  if (!answer.body.empty()) {
    m_file->write(answer.body.data(), static_cast<std::streamsize>(answer.body.size()));
    m_offset += answer.body.size();
  }
  // These bytes now count in m_offset; leaving the received counter would make GetCompleted add
  // them twice.
  SetReceived(0);
  return true;
}

void FileDownload::Callback::OnResponse(const HttpRequest::Result& answer) {
  httplib::WriteDebugLine("cssdk::file::FileDownload::Callback::process " + std::to_string(answer.status),
                          httplib::kFileDownloadSource, 328);
  // Refusals leave before WriteBody, so an error page never ends up in the file.
  if (answer.status != 200 && answer.status != 206) {
    Refuse(answer);
    return;
  }
  if (!result) {
    result = std::make_unique<ResultData>();
  }
  result->status = answer.status;
  if (!WriteBody(answer)) {
    return;
  }
  if (m_total == 0) {
    m_total = ParseTotalLength(answer.headers);
  }
  result->completed = m_offset;
  result->total = m_total;
  // A total still 0 here means the headers gave none, and the single answer is taken as the whole
  // file. Otherwise, with a total of 250000, an offset of 204800 after a 206 asks for the rest.
  if (m_total == 0 || m_offset == m_total) {
    Complete();
  } else if (m_offset > m_total) {
    m_file.reset();
    Fail(HttpRequest::kTransportError, "the answer is longer than the file");
  } else if (answer.status == 206 && !answer.body.empty()) {
    NextChunk();  // a short range asks for the rest
  } else {
    m_file.reset();
    Fail(HttpRequest::kTransportError, "the answer ended before the file");
  }
}

// An exception from the first request reaches the caller of Download; by now that call has
// returned, so it is turned into a failure of the callback.
void FileDownload::Callback::NextChunk() {
  try {
    StartNextChunk();
  } catch (const std::exception& error) {
    m_file.reset();
    Fail(HttpRequest::kTransportError, error.what());
  }
}

void FileDownload::Callback::Complete() {
  if (!m_file) {
    // An empty file still arrives as a file.
    m_tempPath = m_localPath + ".tmp";
    m_file = std::make_unique<std::ofstream>(NativePath(m_tempPath), std::ios::binary | std::ios::trunc);
  }
  const bool written = m_file->good();
  m_file->close();
  m_file.reset();
  std::error_code error;
  if (written) {
    // The stream is closed before this, as Windows will not normally rename a file that is still
    // open for writing.
    std::filesystem::rename(NativePath(m_tempPath), NativePath(m_localPath), error);
  }
  if (!written || error) {
    Fail(HttpRequest::kRefused, m_localPath.size() > kLongestPath ? "file path over length" : "create file error");
    return;
  }
  result->path = m_localPath;
  // With no size known from any side, the bytes received become the total.
  if (result->total == 0) {
    result->total = result->completed;
  }
  if (Finish()) {
    OnSuccess();
  }
}

}  // namespace cssdk::file
