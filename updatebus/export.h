// Tandrel is built with hidden symbols; only what a host calls carries this mark.
#pragma once

#define TANDREL_EXPORT __attribute__((visibility("default")))
