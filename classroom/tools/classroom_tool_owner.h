// The classroom tools' share of the frame's mixed command services, installed
// at start-up behind their owner slot: the two shape commands the caption
// sends the presentation host, the VR distribution's state, the live
// classroom's windows and the 3D presentation tool's alert and end. UI thread
// only.
#pragma once

void InstallClassroomToolServices();
void UninstallClassroomToolServices();
