// The store library's C interface, as the program looks it up by name.
#pragma once

#include <cstdint>

#define ZVPPTDB_EXPORT extern "C" __attribute__((visibility("default")))

ZVPPTDB_EXPORT int32_t ZvDBOpen(const char* path);
ZVPPTDB_EXPORT uint32_t ZvDBInsert(int32_t handle, const char* recordJson);
ZVPPTDB_EXPORT char* ZvDBFind(int32_t handle, const char* queryJson);
ZVPPTDB_EXPORT void ZvDBFreeBuf(char* buffer);
ZVPPTDB_EXPORT int32_t ZvDBClose(int32_t handle);
