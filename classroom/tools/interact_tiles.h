// The interactive view's tiles: one per tool of the interactive catalogue,
// laid over the view's grid of cells, with empty icon-only tiles filling the
// last row. The "interact_item" body of each runs its tool. UI thread only.
#pragma once

namespace DuiLib {
class CControlUI;
}
class CInteractToolViewUI;

// Loads the catalogue (until a load succeeds) and builds the grid and its tiles.
void LoadInteractTools(CInteractToolViewUI& view);
// A click on a tile's body: runs its tool unless the tile is an empty cell.
void RunInteractTile(DuiLib::CControlUI* body, CInteractToolViewUI& view);
// Fits both lists to the tiles still shown, and the owner item places the view again.
void RelayoutInteractTools(CInteractToolViewUI& view);
