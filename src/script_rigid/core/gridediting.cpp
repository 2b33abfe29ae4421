/*
 * Works out the rigid grid's editing behaviour from the job record alone: the drop-down contents
 * of each row, the text an edited cell settles on, the copy to another cell that a change
 * triggers, and the help link a label click opens. The functions read the row table through rowAt,
 * and the job's size chart and rigid tables. Only cellChanged writes to the job. editedCellText
 * gives the text an edit ends with, numberWantedText gives the message shown when a number is
 * refused, and cellChanged gives the extra cell, if any, that the accepted change sets.
 */
#include "gridediting.h"

#include "rigidgrid.h"

#include "jobfoot.h"
#include "numbers.h"
#include "scriptrecord.h"
#include "side.h"
#include "sizechart.h"

#include <algorithm>

namespace RigidGrid {

namespace {

// Builds each static list once, on first use, from Latin-1 literals.
QStringList fromLatin1(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromLatin1(text);
    return list;
}

// The first `count` entries of a table, never more than it holds; a count
// of 0 offers nothing.
QStringList tableEntries(const QStringList &table, int count)
{
    // Clamped at both ends: with a 5-entry table, a count of 8 gives all 5 entries and a count of
    // -1 gives none, so a stale count never reads past the table.
    return table.mid(0, std::clamp<qsizetype>(count, 0, table.size()));
}

ListFill sizeList(const ScriptRecord &job)
{
    ListFill fill;
    fill.fontSize = 10;
    // The smaller of the declared count and the sizes actually held bounds the list; for example,
    // a count of 12 with only 10 sizes offers 10.
    const int count = std::min<int>(job.SizeChartCount, int(job.SizeChartSizes.size()));
    for (int i = 0; i < count; ++i)
        fill.items << num::shortestText(job.SizeChartSizes[i]);
    // Preselects an entry near the middle: 7 sizes give count / 2.0 = 3.5, which roundHalfEven
    // turns into an index. An empty chart leaves selected at -1.
    if (count > 0)
        fill.selected = num::roundHalfEven(count / 2.0);
    return fill;
}

// Sets one foot's size to the leading number of the text in shortest form. It then derives that
// foot's template length from the size chart, and its foot length from the template length, in
// that order because each step needs the one before.
void takeFootSize(ScriptRecord &job, Side side, const QString &text)
{
    const double size = num::leadingNumber(text);
    const JobFoot foot = jobFoot(job, side);
    foot.size = num::shortestText(size);
    foot.templateLength = Get_Template_Length(job, size);
    foot.footLength = footLengthFor(foot.templateLength);
}

} // namespace

const QStringList &builtInShellMaterials()
{
    static const QStringList items = fromLatin1({"Polypropylene (2 mm)", "Polypropylene (3 mm)", "Polypropylene (4 mm)",
                                                 "Polypropylene (4.5 mm)", "Subortholene (3 mm)"});
    return items;
}

const QStringList &builtInTopCovers()
{
    static const QStringList items = fromLatin1({"**3D PRINTED**",
                                                 "FDM Armadillo Black",
                                                 "FDM Armadillo Green",
                                                 "FDM Armadillo Orange",
                                                 "FDM Armadillo Blue",
                                                 "FDM Armadillo White",
                                                 "FDM Armadillo Red",
                                                 "SLS Nylon White",
                                                 "SLS Nylon Grey",
                                                 "SLA/DLP Tough Resin",
                                                 "**CNC MACHINED**",
                                                 "Milled Polypropylene 2mm",
                                                 "Milled Polypropylene 3mm",
                                                 "Milled Polypropylene 4mm",
                                                 "Milled Polypropylene 5mm",
                                                 "**VACUUM FORMED**",
                                                 "Vacuum Formed Polypropylene 2mm",
                                                 "Vacuum Formed Polypropylene 3mm",
                                                 "Vacuum Formed Polypropylene 4mm",
                                                 "Vacuum Formed Polypropylene 5mm",
                                                 "Subortholene 2mm",
                                                 "Subortholene 3mm",
                                                 "Subortholene 4mm"});
    return items;
}

// Returns a fresh ListFill on every call. Cases that give only items leave selected at -1 and
// fontSize at 0. Rows without a case, headings included, give an empty fill.
ListFill listForRow(const ScriptRecord &job, int row)
{
    static const QStringList options = fromLatin1({"Option 1", "Option 2", "Option 3", "Option 4", "Option 5"});
    static const QStringList postWidths = fromLatin1({"None", "Full Width", "Half Width", "Quarter Width"});
    static const QStringList expansions = fromLatin1({"None", "Minimum", "Moderate", "Maximum"});
    switch (row) {
    // Row 2 is the only list with its own font size and a preselected middle entry.
    case 2: return sizeList(job);
    case 12: return {fromLatin1({"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"})};
    case 13:
    case 14: return {expansions};
    case 15:
        return {fromLatin1({"Standard", "Slim", "Super Slim", "Wide", "Gait Plate (Out-Toe)", "Gait Plate (In-Toe)",
                            "Morton's Extension", "Cobra/Hook"})};
    case 16: return {fromLatin1({"Standard", "Short", "Long"})};
    case 30: return {fromLatin1({"1", "2", "3", "4", "S", "M", "L"})};
    case 44:
    case 57: return {postWidths};
    case 45:
    case 58: return {fromLatin1({"Medial", "Lateral"})};
    case 61:
    case 79:
    case 80: return {options};
    case 63:
        return {fromLatin1({"Standard Size 1", "Standard Size 2", "Standard Size 3", "Standard Size 4",
                            "Briggates Small", "Briggates Medium", "Briggates Large", "Metpad Small", "Metpad Medium",
                            "Metpad Large", "Custom"})};
    case 76:
        // Once rigid tables have been read, the record's own tables replace the built-in lists.
        // Both variants preselect the first entry.
        return {job.RigidTablesLoadedFlag ? tableEntries(job.ShellMaterialTable, job.ShellMaterialTableCount)
                                          : builtInShellMaterials(),
                0};
    case 77:
    case 78:
        return {job.RigidTablesLoadedFlag ? tableEntries(job.RigidTopCoverTable, job.RigidTopCoverTableCount)
                                          : builtInTopCovers(),
                0};
    default: return {};
    }
}

std::optional<CellSet> cellChanged(ScriptRecord &job, int row, int column, const QString &text)
{
    // Rows outside 1..RowCount change nothing, whatever the column.
    if (row < 1 || row > RowCount)
        return std::nullopt;
    if (row == 2 && column == LeftColumn) {
        takeFootSize(job, Side::Left, text);
        // The right foot's fields are copied from the left only after the left foot has been
        // computed, so both feet end up with the same size, template length and foot length. The
        // returned cell shows the normalised size, not the text as typed.
        job.FootSizeR = job.FootSizeL;
        job.TemplateLengthR = job.TemplateLengthL;
        job.FootLengthR = job.FootLengthL;
        return CellSet{2, RightColumn, job.FootSizeR};
    }
    if (row == 2 && column == RightColumn) {
        // A right size never touches the left foot, so the two feet differ only when the right
        // cell is edited after the left one.
        takeFootSize(job, Side::Right, text);
        return std::nullopt;
    }
    // Any other row mirrors an edit of its left cell into its right cell exactly as typed; edits
    // of a right cell stay one-sided.
    if (column == LeftColumn)
        return CellSet{row, RightColumn, text};
    return std::nullopt;
}

std::optional<QString> editedCellText(int row, const QString &typed)
{
    // Out-of-range rows and tick cells keep the typed text with no decimal-comma conversion.
    if (row < 1 || row > RowCount)
        return typed;
    const Row &r = rowAt(row);
    if (r.cell == CellKind::Tick)
        return typed;
    // The decimal-comma form is computed once here and used only by the number readings below;
    // Text and the remaining readings return the typed text as it was.
    const QString decimal = num::numberBoxText(typed);
    switch (r.reading) {
    case Reading::DecimalText: return decimal;
    case Reading::NumberText:
    case Reading::Number:
        // A size without a number is a size not set, which the job commands
        // stop on with their own message; any other number cell keeps its
        // number.
        if (!num::hasLeadingNumber(decimal))
            return row == FootSizeRow ? std::optional<QString>(typed) : std::nullopt;
        // A Number row shows one decimal place through format0_0; a NumberText row shows the
        // shortest form of its leading number.
        return r.reading == Reading::Number ? num::format0_0(num::leadingNumber(decimal))
                                            : num::shortestText(num::leadingNumber(decimal));
    default: return typed;
    }
}

QString numberWantedText(int row)
{
    // rowAt asserts the row's range, so only rows 1..RowCount may be passed.
    return QStringLiteral("Please Enter a Number for ") + QString::fromLatin1(rowAt(row).label);
}

std::optional<QString> helpPageForClick(const QStringList &helpLinks, int row, int column)
{
    if (column != LabelColumn || row < 1 || row > RowCount)
        return std::nullopt;
    // QStringList::value gives an empty string when the list has fewer entries than the row
    // number, so a short link list yields an empty page instead of an out-of-range read.
    return helpLinks.value(row - 1);
}

} // namespace RigidGrid
