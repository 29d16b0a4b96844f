// The classroom tools beside the slide-show tool bar, installed behind the
// bar's companion slot at start-up: the subject view, the interactive tiles,
// the plug-in's wait window, the live dialog of the bar's live button and the
// subject tools opened by the phones' network ids.
#pragma once

void InstallInstrumentCompanions();
void UninstallInstrumentCompanions();
