// New-word and experiment-object answers read into resource models instead
// of list streams. Each model goes into the caller's list with the list's
// handle as its only owner. On false (the answer does not parse or has no
// total) nothing is appended. Run on the calling thread.
#pragma once

#include <vector>

#include "core/helpers/model.h"

// One model per picture of each card; kind is the caller's (15 or 16).
bool ParseNewWordModels(const char* reply, std::vector<ModelHandle<IModel>>& models, int length, int kind);
bool ParseExperimentObjectModels(const char* reply, std::vector<ModelHandle<IModel>>& models, int length);
