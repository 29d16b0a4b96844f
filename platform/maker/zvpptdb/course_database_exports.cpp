/*
 * Wraps the course database in C functions that take a handle and JSON text. Records and queries
 * are parsed and checked here before the database sees them, and failures come back as 0 or an
 * empty text. Text returned by ZvDBFind belongs to the caller, who gives it back through
 * ZvDBFreeBuf.
 */
#include "platform/maker/zvpptdb/course_database_exports.h"

#include <json/json.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/maker/zvpptdb/course_database.h"

namespace {

using orva::maker::CourseDatabase;
using orva::maker::CourseDatabaseHandles;

bool ParseObject(const char* text, Json::Value& object) {
  if (!text) {
    return false;
  }
  Json::CharReaderBuilder reader;
  std::string errors;
  std::istringstream stream(text);
  // The object test must come before the member lookup, because JsonCpp does not allow looking up
  // a name in an array or a plain value.
  return Json::parseFromStream(reader, stream, &object, &errors) && object.isObject() &&
         object["zvkey"].isString();
}

// Allocated with malloc to match the free in ZvDBFreeBuf; null when memory runs out.
char* CopyOut(const std::string& text) {
  auto buffer = static_cast<char*>(std::malloc(text.size() + 1));
  if (buffer) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
  }
  return buffer;
}

}  // namespace

int32_t ZvDBOpen(const char* path) {
  if (!path || !*path) {
    return 0;
  }
  auto database = CourseDatabase::Open(path);
  return database ? CourseDatabaseHandles::Instance().Add(std::move(database)) : 0;
}

uint32_t ZvDBInsert(int32_t handle, const char* recordJson) {
  CourseDatabase* database = CourseDatabaseHandles::Instance().Get(handle);
  Json::Value record;
  if (!database || !ParseObject(recordJson, record) || !record["zvvalue"].isString()) {
    return 0;
  }
  return database->Store(record["zvkey"].asString(), record["zvvalue"].asString()) ? 1 : 0;
}

char* ZvDBFind(int32_t handle, const char* queryJson) {
  CourseDatabase* database = CourseDatabaseHandles::Instance().Get(handle);
  Json::Value query;
  if (!database || !ParseObject(queryJson, query)) {
    return CopyOut("");
  }
  // A missing key looks the same as a stored empty value.
  return CopyOut(database->Find(query["zvkey"].asString()).value_or(""));
}

void ZvDBFreeBuf(char* buffer) { std::free(buffer); }

int32_t ZvDBClose(int32_t handle) {
  CourseDatabaseHandles::Instance().Remove(handle);
  return 0;
}
