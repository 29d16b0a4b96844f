// What start-up installs of the pager: the frame's and the tool bar's way to
// the pager of the show (which comes and goes with the tool bar), and the 3D
// presentation tool's message sender.
#pragma once

void InstallPagerServices();
