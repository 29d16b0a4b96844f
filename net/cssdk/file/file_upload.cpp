/*
 * Sends a file as a chain of multipart requests: the constructor opens it, fills the shared State
 * and sends the first chunk, and each accepted answer makes OnResponse advance the position and
 * send the next. State carries the position, chunk index, boundary and MIME type from one request
 * to the next, while m_chunkBuffer keeps the chunk in flight. The position moves only after an
 * answer has been parsed, so progress counts confirmed bytes. The chain ends at an entry id, at
 * the answer to the last chunk or at the first failure.
 */
#include "net/cssdk/file/file_upload.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/files/json_file.h"
#include "core/hash/file_md5.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/cssdk/instance.h"
#include "net/cssdk/query_builder.h"
#include "net/cssdk/uc_auth.h"
#include "net/cssdk/util/multipart_form_maker.h"
#include "net/httplib/exception.h"

namespace cssdk::file {
namespace {

using httplib::HttpRequest;

constexpr size_t kErrorBodyLimit = 1024;

struct SMimeEnding {
  const char* ending;
  const char* mime;
};
// Endings are compared as exactly four characters, which is why "jpeg" stands without its dot:
// "photo.jpeg" is cut to "jpeg".
constexpr SMimeEnding kMimeEndings[] = {
    {".jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {".png", "image/png"}, {".gif", "image/gif"}};

}  // namespace

FileUpload::Param::Param(std::string session_, std::string filePath_, std::string parentId_, std::string path_,
                         std::string name_, std::string localPath_, std::string mime_, std::string md5_)
    : session(std::move(session_)),
      localPath(std::move(localPath_)),
      filePath(std::move(filePath_)),
      parentId(std::move(parentId_)),
      path(std::move(path_)),
      name(std::move(name_)),
      mime(std::move(mime_)),
      md5(std::move(md5_)) {}

FileUpload::FileUpload(Instance& instance, const Param& param, const httplib::ScopedObject<Callback>& callback) {
  Callback& upload = *callback;
  upload.m_instance = &instance;
  upload.state = std::make_unique<State>();
  State& state = *upload.state;
  state.filePath = param.filePath;
  state.parentId = param.parentId;
  state.path = param.path;
  state.name = param.name;
  state.md5 = param.md5;
  state.scope = param.scope;
  state.mime = param.mime;
  state.fileSize = GetFileSize64(Utf8ToWide(param.localPath));
  state.file.open(std::filesystem::path(Utf8ToWide(param.localPath)), std::ios::binary);
  if (!state.file) {
    throw httplib::Exception("open file " + param.localPath + " failed:" + std::strerror(errno));
  }
  state.url = instance.GetBaseUrl(Instance::kUploadBase) + "/upload?session=" + FormUrlEncode(param.session.c_str());
  // Rounds up, so 250000 bytes make 3 chunks: two of 102400 and one of 45200.
  state.chunks = (state.fileSize + kChunkSize - 1) / kChunkSize;
  upload.m_total = state.fileSize;
  // Resuming starts one chunk after the last one held: index 2 at position 204800 continues with
  // index 3 at 307200. Index 0 means a fresh upload, whatever resumePos says.
  if (param.resumeChunk != 0) {
    state.pos = param.resumePos + kChunkSize;
    state.chunk = param.resumeChunk + 1;
    state.file.seekg(static_cast<std::streamoff>(state.pos));
  }
  upload.SendNextChunk();
}

void FileUpload::Callback::GuessMimeType() {
  if (!state->mime.empty()) {
    return;
  }
  // A filePath shorter than four characters, such as an empty one, falls back to the name; the
  // size check below keeps substr within the text.
  std::string target = state->filePath.size() >= 4 ? state->filePath : state->name;
  if (target.size() < 4) {
    return;
  }
  std::string ending = target.substr(target.size() - 4);
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const SMimeEnding& known : kMimeEndings) {
    if (ending == known.ending) {
      state->mime = known.mime;
    }
  }
}

void FileUpload::Callback::SendNextChunk() {
  State& s = *state;
  if (s.lastSent) {
    Succeed();
    return;
  }
  m_chunkBuffer.resize(kChunkSize);
  s.file.read(m_chunkBuffer.data(), static_cast<std::streamsize>(kChunkSize));
  // The final read is usually short, so the buffer shrinks to what came; the "chunkSize" field and
  // the later step of the position both rely on this size.
  m_chunkBuffer.resize(static_cast<size_t>(s.file.gcount()));
  if (s.file.bad()) {
    Fail(HttpRequest::kRefused, "read file " + s.name + " failed:" + std::strerror(errno));
    return;
  }
  // End of file alone is not enough: a file of 204800 bytes fills the second read exactly without
  // setting eof, and only 102400 + 102400 == 204800 marks that chunk as last. An empty file sets
  // eof at once, so one request with an empty part is sent.
  s.lastSent = s.file.eof() || s.pos + m_chunkBuffer.size() == s.fileSize;

  util::MultipartFormMaker form;
  if (s.boundary.empty()) {
    s.boundary = form.GetBoundary();
  } else {
    form.SetBoundary(s.boundary);
  }
  if (!s.filePath.empty()) {
    form.AddField("filePath", s.filePath);
  } else {
    form.AddField(s.path.empty() ? "parentId" : "path", s.path.empty() ? s.parentId : s.path);
    form.AddField("name", s.name);
  }
  form.AddField("md5", s.md5);
  // Must run before the "mime" field and the file part are added, as both take the type it leaves
  // in the state.
  GuessMimeType();
  if (!s.mime.empty()) {
    form.AddField("mime", s.mime);
  }
  form.AddIntField("scope", s.scope)
      .AddUInt64Field("size", s.fileSize)
      .AddUInt64Field("chunks", s.chunks)
      .AddUInt64Field("chunk", s.chunk)
      .AddUInt64Field("chunkSize", m_chunkBuffer.size())
      .AddUInt64Field("pos", s.pos)
      .AddIntField("expireDays", s.expireDays)
      .AddFile("file", s.name, m_chunkBuffer, s.mime);
  const std::string header = MakeMacAuthorization("POST", UcAuth::GetInstance(), s.url);
  m_request = m_instance->GetSession()->CreateRequest(s.url, "POST", form.Finish(), header,
                                                      httplib::ScopedObject<Callback>(this));
  requestText = header + "\r\n" + form.GetDescription();
  url = s.url;
  m_request->AddHeader(form.GetContentTypeHeader());
  m_request->SetTimeout(FileUpload::kChunkTimeoutSeconds);
  m_request->Start();
}

void FileUpload::Callback::Succeed() {
  // The file is closed before OnSuccess, so the handler can already move or delete it.
  state->file.close();
  if (Finish()) {
    OnSuccess();
  }
}

void FileUpload::Callback::OnResponse(const HttpRequest::Result& answer) {
  if (answer.status != 200) {
    errorText = "status_code : " + std::to_string(answer.status) + "\r\nhead : \r\n" + answer.headers +
                "body : \r\n" + answer.body.substr(0, kErrorBodyLimit);
    Fail(HttpRequest::kRefused, GetErrorCode(answer.body));
    return;
  }
  try {
    Json::Value root;
    if (answer.body.empty() || !ParseJsonText(answer.body, root)) {
      throw httplib::ParseException(answer.body);
    }
    // The root is indexed only when it is an object, because JsonCpp rejects a text key on other
    // kinds of value. A missing or null "dentry_id" is normal and means the service wants more.
    const Json::Value& entry = root.isObject() ? root["dentry_id"] : Json::Value::nullSingleton();
    if (!root.isObject() || (!entry.isNull() && !entry.isString())) {
      throw httplib::ParseException("\"dentry_id\" is not a text: " + answer.body);
    }
    if (!result) {
      result = std::make_unique<ResultData>();
    }
    state->chunk += 1;
    // The buffer still holds the chunk just answered, so its size is the step. This must come
    // before SendNextChunk, which refills the buffer and sends the new position.
    state->pos += m_chunkBuffer.size();
    result->entryId = entry.isString() ? entry.asString() : std::string();
  } catch (const std::exception& error) {
    Fail(HttpRequest::kBadJson, std::string("bad json! ") + error.what());
    return;
  }
  // An entry id ends the upload even when chunks are left to send.
  if (!result->entryId.empty() || state->lastSent) {
    Succeed();
    return;
  }
  try {
    // Opening errors and those of the first chunk go to the caller of Upload; later ones have no
    // caller to reach and become a failure of the callback.
    SendNextChunk();
  } catch (const std::exception& error) {
    Fail(HttpRequest::kTransportError, error.what());
  }
}

}  // namespace cssdk::file
