// The rigid window's prescription grid: the rebuild from the job (the
// core's Load_Grid applied to the grid control), the reading back, and the
// three grid events: a list opening, a user's change and a label click.
#include "scriptform2.h"

#include "gridcontrol.h"
#include "gridediting.h"
#include "rigidgrid.h"

#include "csveva.h"
#include "jobnames.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "windowregistry.h"

#include <QColor>
#include <QScopedValueRollback>

using namespace RigidGrid;

namespace {

QColor colour(const Rgb &rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

constexpr double kCellFontSize = 10;
constexpr int kRightAligned = 14;
constexpr int kLeftAligned = 10;

} // namespace

void ScriptForm2::fillGrid()
{
    GridControl *g = grid();
    g->Grid_Clear();
    g->Grid_Set_Rows(1);
    g->Grid_Set_Cols(ColumnCount);
    const Headings headings = Grid_Headings();
    for (int column = 0; column < ColumnCount; ++column) {
        const ColumnHeading &heading = headings.columns[std::size_t(column)];
        g->setGridCellText(0, column, heading.header);
        g->Grid_Column_Width(column, heading.width);
        g->Grid_Column_Alignment(column, heading.alignment & Qt::AlignRight ? kRightAligned : kLeftAligned);
        g->gridColumnLocked(column, column != LeftColumn && column != RightColumn);
    }

    // One repaint for the whole rebuild.
    g->Grid_Redraw(false);
    const Content content = Load_Grid(currentJob());
    for (int row = 1; row <= RowCount; ++row) {
        g->Grid_Add_Row(QStringList{content.at(row, LabelColumn).text, content.at(row, LeftColumn).text,
                                    content.at(row, RightColumn).text, content.at(row, UnitColumn).text});
        g->setGridCellText(row, IndexColumn, content.at(row, IndexColumn).text);
        for (int column = LabelColumn; column <= UnitColumn; ++column) {
            const Cell &c = content.at(row, column);
            if (c.background)
                g->Grid_Cell_Back_Colour(row, column, colour(*c.background));
            if (c.bold)
                g->Grid_Cell_Bold(row, column);
            if (c.kind != CellKind::Plain)
                g->Grid_Cell_Kind(row, column, GridControl::Kind(int(c.kind)));
            g->Grid_Cell_Font_Size(row, column, kCellFontSize);
        }
    }
    // The notes take several lines; typing replaces their placeholder.
    for (const int column : {LeftColumn, RightColumn}) {
        g->gridCellMultiline(RowCount, column, true);
        g->gridCellPlaceholders(RowCount, column, {kNoNotes});
    }
    // The labels and the bold headings show whole in this font, whatever
    // the column's starting width.
    g->gridColumnFit(LabelColumn);
    ClickedRow = 1;
    ClickedColumn = 1;
    g->Grid_Redraw(true);
    g->Grid_Refresh();
}

void ScriptForm2::Set_Default()
{
    ::Set_Default(currentJob());
    fillGrid();
}

void ScriptForm2::rebuildGrid()
{
    fillGrid();
}

void ScriptForm2::resetForNewJob(NewJobRoad road)
{
    showNewJobData();
    // Formed from a copy: forming the grid also changes the job it is
    // formed from.
    ScriptRecord job = currentJob();
    const Content content = Load_Grid(job);
    GridControl *g = grid();
    // A value half typed for the last job is not the new one's.
    g->discardOpenEditor();
    for (int row = 1; row <= RowCount; ++row)
        if (newJobRenews(rowAt(row).pair, road))
            for (const int column : {LeftColumn, RightColumn})
                g->setGridCellText(row, column, content.at(row, column).text);
    g->Grid_Refresh();
}

Texts ScriptForm2::gridTexts()
{
    GridControl *g = grid();
    g->commitOpenEditor();
    Texts texts;
    for (int row = 1; row <= RowCount; ++row)
        for (int column = 0; column < ColumnCount; ++column)
            texts.at(row, column) = g->Grid_Cell_Text(row, column);
    return texts;
}

QString ScriptForm2::footSizeEntered(Side side)
{
    GridControl *g = grid();
    g->commitOpenEditor();
    return g->Grid_Cell_Text(FootSizeRow, side == Side::Left ? LeftColumn : RightColumn);
}

void ScriptForm2::Save_Grid()
{
    ::Save_Grid(currentJob(), gridTexts());
}

void ScriptForm2::Grid1_List_Open(int row)
{
    GridControl *g = grid();
    const ListFill fill = listForRow(currentJob(), row);
    if (fill.fontSize > 0)
        g->Grid_List_Font_Size(fill.fontSize);
    g->Grid_List_Clear();
    for (const QString &item : fill.items)
        g->Grid_List_Add_Item(item);
    if (fill.selected >= 0)
        g->Grid_List_Select(fill.selected);
}

void ScriptForm2::Grid1_Cell_Changed(int row, int column)
{
    GridControl *g = grid();
    QString text = g->Grid_Cell_Text(row, column);
    if (column == LeftColumn || column == RightColumn) {
        // The cell shows what the record will hold once the edit ends, and a
        // number cell keeps its number rather than take a text without one.
        const std::optional<QString> shown = editedCellText(row, text);
        if (!shown) {
            g->setGridCellText(row, column, g->replacedText());
            // The warning takes the focus from the cell's editor, which hands
            // the same text in once more: it is put back again, without a
            // second warning.
            if (!m_refusingEdit) {
                const QScopedValueRollback<bool> refusing(m_refusingEdit, true);
                UI().message(numberWantedText(row), QStringLiteral("Warning"), Prompter::Icon::Warning);
            }
            return;
        }
        text = *shown;
        g->setGridCellText(row, column, text);
    }
    if (const std::optional<CellSet> set = cellChanged(currentJob(), row, column, text))
        g->setGridCellText(set->row, set->column, set->text);
}

void ScriptForm2::Grid1_Cell_Click()
{
    const GridControl::ActiveCell active = grid()->Grid_Active_Cell();
    ClickedRow = active.row;
    ClickedColumn = active.column;
    const std::optional<QString> page = helpPageForClick(HelpLinks, ClickedRow, ClickedColumn);
    if (!page)
        return;
    currentJob().BrowserPage = *page;
    // An open browser comes to the front with the page it shows.
    runCommand([] { windowRegistry().show(QStringLiteral("Browser")); });
}
