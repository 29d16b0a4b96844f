// What a pack or an unpack answers, the same on every presentation host, so
// that the pack dialog tells the teacher the same thing whichever host ran it.
#pragma once

#include "platform/win/win_types.h"

// Results of PackAllResource.
enum EPackResult : int {
  kPackWritten = -1,
  kPackHostError = 0,
  kPackBadPath = 1,
  kPackNoSlides = 6,
  kPackZipFailed = 7,
  kPackSaveFailed = 9,
  kPackFinal = 10,
  kPackUnreadable = 50,
  kPackCancelled = 100,
};

// Results of UnPackAllResource.
enum EUnpackResult : int {
  kUnpackSaved = -1,
  kUnpackHostError = 0,
  kUnpackBadPath = 1,
  kUnpackZipFailed = 2,
  kUnpackNoPresentation = 3,
  kUnpackNoApplication = 4,
  kUnpackNoPresentations = 5,
  kUnpackOpenFailed = 6,
  kUnpackNoSlides = 7,
  kUnpackSaveFailed = 9,
  kUnpackAlreadyOpen = 51,
  kUnpackCancelled = 100,
};

// Pause before each slide of a pack; the host needs it between slides.
inline constexpr DWORD kPackSlidePauseMs = 100;
