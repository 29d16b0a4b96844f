// The previews the cards' handlers open, installed at start-up.
#pragma once

void InstallResourcePreviews();
