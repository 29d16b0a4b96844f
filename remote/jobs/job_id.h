// Ids of background jobs. They come from one counter for the whole program, so
// an id never repeats while it runs and a cancel always reaches the job it was
// given for, however close together two jobs were made. 0 means "no job".
#pragma once

#include <cstdint>

uint32_t NextJobId();
