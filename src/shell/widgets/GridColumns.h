#pragma once

class QTableView;

namespace Tessaro {

// The columns of a grid fill its width, as equal shares would, but none is narrower than its
// title and values need: with equal shares a long title such as "Sattelnummer" was cut. Spare
// width is shared out equally; a grid that cannot scroll sideways and is too narrow for all its
// columns shrinks them in proportion. Follows the model's changes and the grid's size.
void fitColumnsToWidth(QTableView* grid);

} // namespace Tessaro
