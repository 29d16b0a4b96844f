// Critical sections: recursive locks that the owning thread may enter again,
// leaving once per entry. The spin count is kept for the caller's sake only;
// the lock underneath already spins briefly before it sleeps.
#pragma once

#include <pthread.h>

#include "platform/win/win_types.h"

struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
  DWORD spinCount;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* section, DWORD spinCount);
void EnterCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
