// How stand-in programs record what they were asked: one JSON line per record
// in <ORVASHOW_RECORDER_DIR>/<program>.jsonl, nothing when the folder is not
// set. Tests start several copies at once, and a record can outgrow one
// buffered write: the whole line goes out under a lock, so lines of copies
// running side by side never interleave. Header-only, so each stand-in takes
// it without a library of its own.
#pragma once

#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

inline void AppendRecord(const Json::Value& record, const std::string& program) {
  const char* folder = std::getenv("ORVASHOW_RECORDER_DIR");
  if (!folder || !*folder) {
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  const std::string line = Json::writeString(writer, record) + '\n';
  const std::string path = (std::filesystem::path(folder) / (program + ".jsonl")).string();
  const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (file < 0) {
    return;
  }
  flock(file, LOCK_EX);
  for (size_t written = 0; written < line.size();) {
    const ssize_t count = write(file, line.data() + written, line.size() - written);
    if (count <= 0) {
      break;
    }
    written += static_cast<size_t>(count);
  }
  close(file);
}
