// Gives the list bar's subject-tool row the classroom's tool catalogue,
// which lies above the list bar. Call once at start-up.
#pragma once

void InstallSubjectToolCatalogue();
