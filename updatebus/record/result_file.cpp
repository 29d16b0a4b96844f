#include "updatebus/record/result_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "updatebus/util/path_helpers.h"

namespace assistantOrvane {

std::string StyledResultText(const Json::Value& object) {
  Json::StyledWriter writer;
  const std::string styled = writer.write(object);
  std::string out;
  for (char ch : styled) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

bool WriteResultText(const std::string& path, const std::string& text) {
  if (path.empty()) return false;
  const std::string target = utils::NormalizeSeparators(path);
  const std::string temporary = target + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

std::string ReadResultText(const std::string& path) {
  std::ifstream in(utils::NormalizeSeparators(path), std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ParseResultText(const std::string& text, Json::Value& out) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return !text.empty() && reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

}  // namespace assistantOrvane
