// Class and format identifiers: the Windows-shaped GUID, which the platform's
// own layer defines so that its program check uses the same type.
#pragma once

#include "platform/win/guid.h"
