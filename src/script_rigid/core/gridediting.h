#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct ScriptRecord;

// What the rigid grid's three events do, without a window: the drop-down
// list a row offers, the change rules of a user's edit and the row help of
// a label click. Rows and columns are numbered as in rigidgrid.h.
namespace RigidGrid {

// The list a drop-down cell of `row` shows when it opens: its entries, the
// entry shown as chosen (none: -1) and the list's font size (0: as it is).
// Built afresh at every opening, so a changed table or size chart shows at
// once. Rows without a list (row 62 among them) give an empty one.
struct ListFill
{
    QStringList items;
    int selected = -1;
    int fontSize = 0;
};
ListFill listForRow(const ScriptRecord &job, int row);

// The built-in lists of rows 76 (shell material) and 77/78 (top covers),
// offered while no rigid table was read.
const QStringList &builtInShellMaterials();
const QStringList &builtInTopCovers();

// A cell that a change rule sets.
struct CellSet
{
    int row = 0;
    int column = 0;
    QString text;
    friend bool operator==(const CellSet &, const CellSet &) = default;
};

// What a user's edit of a value cell (column 2 or 3) of `row` becomes once
// the edit ends: the text the cell then shows, which is the value the record
// will hold, so that "2,5" never shows while "2.0" or "2;5" is sent. A ","
// between digits is the decimal point in every cell that holds a number; a
// number cell shows its number as the grid writes it ("2,5" in Thickness is
// "2.5", "12.50 mm" in Heel Width is "12.5"). None when the row refuses
// the text: a number cell given a text without a number keeps its value,
// but for the foot size, which such a text leaves not set. Tick cells and
// cells of text keep what they were given.
std::optional<QString> editedCellText(int row, const QString &typed);

// What a refused edit of `row` says: the row's label and that it takes a number.
QString numberWantedText(int row);

// A user's change of a cell to `text`. A left foot size sets both feet's
// size, template and foot lengths and shows the size in the right cell; a
// right foot size sets the right foot's alone; a left value of any other
// row is copied to its right cell. Returns the cell to set, if any; the
// edited cell keeps the text as entered.
std::optional<CellSet> cellChanged(ScriptRecord &job, int row, int column, const QString &text);

// The help page a click opens: the row's link for a click on a label
// (column 1) of rows 1 to 82, possibly empty (the browser opens blank);
// none for any other cell.
std::optional<QString> helpPageForClick(const QStringList &helpLinks, int row, int column);

} // namespace RigidGrid
