// The blackboard behind BlackBoardToolSlot (app/services/blackboard_tool.h)
// for the tool bar, its items and the phone commands: each call reaches the
// board that exists, opening makes one. Installed at start-up; uninstalling at
// exit saves an open board and takes it down.
#pragma once

void InstallBlackBoardTool();
void UninstallBlackBoardTool();
