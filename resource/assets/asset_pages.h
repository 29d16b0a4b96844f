// The side panel's asset pages join the explorer's page registry under the
// class names their skins give them; start-up installs them.
#pragma once

void InstallAssetPages();
