#include "tests/support/cloudsim/chunked_upload.h"

#include <algorithm>
#include <cctype>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

std::string FieldText(const RecordedRequest& request, const char* name) {
  const MultipartField* field = request.Field(name);
  return field == nullptr ? std::string() : field->content;
}

bool SameHex(std::string a, std::string b) {
  auto lower = [](std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  };
  lower(a);
  lower(b);
  return a == b;
}

Reply BadChunk(const std::string& problem) { return Refusal(400, "CS/INVALID_ARGUMENT", problem); }

}  // namespace

bool ChunkedUpload::ReadTarget(const RecordedRequest& request, std::string& target) const {
  std::string whole = FieldText(request, "filePath");
  if (!whole.empty()) {
    target = whole;
    return true;
  }
  std::string name = FieldText(request, "name");
  std::string folder;
  for (const char* field : {"FilePath", "Path", "path"}) {
    if (folder.empty()) folder = FieldText(request, field);
  }
  if (folder.empty() && request.Field("parentId") != nullptr) {
    auto parent = m_store->FolderById(FieldText(request, "parentId"));
    if (!parent) return false;
    folder = *parent;
  }
  if (name.empty() || name.find('/') != std::string::npos) {
    return false;
  }
  target = ContentStore::Normalise(folder + "/" + name);
  return true;
}

bool ChunkedUpload::ReadForm(const RecordedRequest& request, SForm& form, std::string& problem) const {
  uint64_t chunkSize = 0;
  const MultipartField* file = request.Field("file");
  if (!ReadTarget(request, form.target)) {
    problem = "the upload names no target file";
  } else if (!ReadDecimal(FieldText(request, "size"), form.size) ||
             !ReadDecimal(FieldText(request, "chunks"), form.chunks) ||
             !ReadDecimal(FieldText(request, "chunk"), form.chunk) ||
             !ReadDecimal(FieldText(request, "chunkSize"), chunkSize)) {
    problem = "size, chunks, chunk and chunkSize must be decimal numbers";
  } else if (file == nullptr || chunkSize != file->content.size()) {
    problem = "the file part must hold chunkSize bytes";
  } else if ((form.chunks == 0 && form.size != 0) || form.chunk >= std::max<uint64_t>(form.chunks, 1)) {
    problem = "chunk " + std::to_string(form.chunk) + " does not fit " + std::to_string(form.chunks) + " chunks";
  } else {
    form.md5 = FieldText(request, "md5");
    form.bytes = file->content;
    return true;
  }
  return false;
}

Reply ChunkedUpload::Accept(const RecordedRequest& request) {
  SForm form;
  std::string problem;
  if (!ReadForm(request, form, problem)) {
    return BadChunk(problem);
  }
  const std::string session = request.Query("session");
  if (!m_store->Allows(session, form.target)) {
    return Refusal(403, "CS/INVALID_SESSION", "the session does not allow writing " + form.target);
  }
  SPending pending;
  {
    std::lock_guard lock(m_mutex);
    SPending& kept = m_pending[session + "\n" + form.target];
    if (kept.size != form.size || kept.chunks != form.chunks) {
      kept = SPending{form.size, form.chunks, {}};  // another file under the same name starts over
    }
    kept.parts[form.chunk] = std::move(form.bytes);
    if (kept.parts.size() < std::max<uint64_t>(form.chunks, 1)) {
      Json::Value answer;
      answer["chunk"] = Json::UInt64(form.chunk);
      answer["chunks"] = Json::UInt64(form.chunks);
      return JsonAnswer(answer);
    }
    pending = std::move(kept);
    m_pending.erase(session + "\n" + form.target);
  }
  return Complete(form, pending);
}

Reply ChunkedUpload::Complete(const SForm& form, const SPending& pending) {
  std::string bytes;
  for (const auto& [index, part] : pending.parts) {
    bytes += part;
  }
  if (bytes.size() != form.size) {
    return Refusal(400, "CS/SIZE_MISMATCH",
                   "received " + std::to_string(bytes.size()) + " bytes of " + std::to_string(form.size));
  }
  const std::string md5 = ContentStore::Md5Hex(bytes);
  if (!form.md5.empty() && !SameHex(form.md5, md5)) {
    return Refusal(400, "CS/MD5_MISMATCH", "the file's md5 is " + md5);
  }
  return JsonAnswer(DescribeEntry(m_store->Put(form.target, std::move(bytes))));
}

}  // namespace orva::test::cloudsim
