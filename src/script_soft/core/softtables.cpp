/*
 * Loads the soft window's four option lists from the "Solvane.Tbl" table in the root folder, with
 * built-in lists wherever the table gives none. Read_Tables fills each list's table and count in
 * the job and sets TablesLoadedFlag. optionListItems reads that flag to pick the table or the
 * built-in items, and chooseFirstOptions takes its first entries for both feet. The style position
 * also picks a template code prefix and a foot size file.
 */
#include "softtables.h"

#include "countedsections.h"
#include "errors.h"
#include "messagetext.h"
#include "numbers.h"
#include "paths.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "textfile.h"

namespace {

const QString kTableName = QStringLiteral("Solvane.Tbl");

// The auto& return keeps the record's constness, so one template serves both Read_Tables' writes
// and optionListItems' reads.
template <typename Record>
auto &tableOf(Record &job, SoftOptionList list)
{
    switch (list) {
    case SoftOptionList::Styles: return job.OrthoticStyleTable;
    case SoftOptionList::Densities: return job.EvaDensityTable;
    case SoftOptionList::TopCovers: return job.TopCoverTable;
    // The insole options case breaks out to the return below, so every path, an out-of-range value
    // included, returns a table.
    case SoftOptionList::InsoleOptions: break;
    }
    return job.InsoleOptionTable;
}

int &countOf(ScriptRecord &job, SoftOptionList list)
{
    switch (list) {
    case SoftOptionList::Styles: return job.OrthoticStyleTableCount;
    case SoftOptionList::Densities: return job.EvaDensityTableCount;
    case SoftOptionList::TopCovers: return job.TopCoverTableCount;
    case SoftOptionList::InsoleOptions: break;
    }
    return job.InsoleOptionTableCount;
}

} // namespace

const QStringList &builtInOptionList(SoftOptionList list)
{
    // Function-local statics: each list is built on the first call and the same object returned
    // after that.
    static const QStringList styles = {
        QStringLiteral("Mens (Wide)"),
        QStringLiteral("Womens Regular (Medium Width)"),
        QStringLiteral("Womens Dress (Narrow Width)"),
        QStringLiteral("Revere"),
    };
    static const QStringList densities = {
        QStringLiteral("125 white"),  QStringLiteral("190 brown"),
        QStringLiteral("220 black"),  QStringLiteral("220 white"),
        QStringLiteral("260 blue"),   QStringLiteral("260 blacks"),
        QStringLiteral("350 grey"),   QStringLiteral("350 black"),
        QStringLiteral("350 blue"),   QStringLiteral("350 red"),
        QStringLiteral("350 purple"), QStringLiteral("350 avo"),
        QStringLiteral("350 brown"),  QStringLiteral("350 purple/yellow_swill"),
        QStringLiteral("350 green"),  QStringLiteral("350 yellow"),
    };
    static const QStringList topCovers = {
        QStringLiteral("VINYL denim"),
        QStringLiteral("VINYL blue"),
        QStringLiteral("VINYL green"),
        QStringLiteral("VINYL purple"),
        QStringLiteral("VINYL cream"),
        QStringLiteral("VINYL red"),
        QStringLiteral("VINYL teal"),
        QStringLiteral("MULTIFORM 1 mm blue"),
        QStringLiteral("MULTIFORM 1 mm red"),
        QStringLiteral("MULTIFORM 1 mm multicolour"),
        QStringLiteral("MULTIFORM 1 mm black"),
        QStringLiteral("MULTIFORM 2 mm blue"),
        QStringLiteral("MULTIFORM 2 mm red"),
        QStringLiteral("MULTIFORM 2 mm green"),
        QStringLiteral("MULTIFORM 2 mm multi"),
        QStringLiteral("MULTIFORM 2 mm black"),
        QStringLiteral("MULTIFORM 2 mm purple/black"),
        QStringLiteral("MULTIFORM 3 mm blue"),
        QStringLiteral("MULTIFORM 3 mm red"),
        QStringLiteral("MULTIFORM 3 mm green"),
        QStringLiteral("MULTIFORM 3 mm black"),
        QStringLiteral("VITA brown"),
        QStringLiteral("VITA black"),
        QStringLiteral("VITA cream"),
        QStringLiteral("P.U. LINING biscuit"),
        QStringLiteral("P.U. LINING black"),
        QStringLiteral("SPENCO 1.5 mm blue"),
        QStringLiteral("SPENCO 3 mm green"),
        QStringLiteral("Cushmax 1.6 mm"),
        QStringLiteral("Cushmax 3.2 mm"),
        QStringLiteral("Ultralure 1.6 mm"),
        QStringLiteral("Ultralure 3.2 mm"),
        QStringLiteral("PPT/PORON 1.6 mm"),
        QStringLiteral("PPT/PORON 3.2 mm"),
        QStringLiteral("PPT/PORON 6 mm"),
        QStringLiteral("RESPONSE 1.5 mm blue"),
        QStringLiteral("RESPONSE 1.5 mm black"),
        QStringLiteral("RESPONSE 3 mm blue"),
        QStringLiteral("RESPONSE 3 mm black"),
        QStringLiteral("PIGSKIN LEATHER natural"),
        QStringLiteral("PIGSKIN LEATHER black"),
        QStringLiteral("PIGSKIN LEATHER tan"),
        QStringLiteral("SUEDE LEATHER tan"),
        QStringLiteral("SUEDE LEATHER black"),
    };
    static const QStringList insoleOptions = {
        QStringLiteral("None"),
        QStringLiteral("Hooks"),
        QStringLiteral("3/4 Length"),
        QStringLiteral("1st MPJ Cutout"),
        QStringLiteral("Heel Lift Ext (mm)"),
        QStringLiteral("45 Deg Cutout"),
        QStringLiteral("1st Ray Grind (mm)"),
        QStringLiteral("Sulcus Cutout"),
        QStringLiteral("Plantar Grind(mm)"),
    };
    switch (list) {
    case SoftOptionList::Styles: return styles;
    case SoftOptionList::Densities: return densities;
    case SoftOptionList::TopCovers: return topCovers;
    case SoftOptionList::InsoleOptions: break;
    }
    return insoleOptions;
}

bool Read_Tables(ScriptRecord &job)
{
    // Cleared first, so any failure below leaves optionListItems on the built-in lists.
    job.TablesLoadedFlag = false;
    // The table name is matched in any case; an empty path means it was not found.
    const QString path = resolvePathNocase(Paths::root(), kTableName);
    if (path.isEmpty()) {
        UI().message(QStringLiteral("The File %1 Was Not Found").arg(messagePath(Paths::file(kTableName))),
                     QStringLiteral("Table"), Prompter::Icon::Warning, Prompter::Buttons::Ok);
        return false;
    }
    QStringList lines;
    try {
        lines = textfile::readLines(path);
    } catch (const SolvaneError &error) {
        // The window must still open; the built-in lists stand in.
        showError(error.description());
        return false;
    }
    // Four counted sections; section s goes to the list whose enum value is s, and its count is
    // the section's size.
    const CountedSections parsed = parseCountedSections(lines, 4);
    for (int s = 0; s < 4; ++s) {
        const auto list = SoftOptionList(s);
        tableOf(job, list) = parsed.sections[s];
        countOf(job, list) = int(parsed.sections[s].size());
    }
    // Set only after all four lists were written.
    job.TablesLoadedFlag = true;
    return true;
}

QStringList optionListItems(const ScriptRecord &job, SoftOptionList list)
{
    if (job.TablesLoadedFlag) {
        const QStringList &table = tableOf(job, list);
        // A loaded but empty table falls back to the built-in items for that list alone, so the
        // result is never empty.
        if (!table.isEmpty())
            return table;
    }
    return builtInOptionList(list);
}

void chooseFirstOptions(ScriptRecord &job)
{
    // optionListItems never returns an empty list, so value(0) always yields a real first entry;
    // both feet get the same one.
    job.OrthoticStyleL = job.OrthoticStyleR = optionListItems(job, SoftOptionList::Styles).value(0);
    job.EvaDensityL = job.EvaDensityR = optionListItems(job, SoftOptionList::Densities).value(0);
    job.TopCoverL = job.TopCoverR = optionListItems(job, SoftOptionList::TopCovers).value(0);
    job.InsoleOptionsL = job.InsoleOptionsR = optionListItems(job, SoftOptionList::InsoleOptions).value(0);
}

QString styleCode(int stylePosition)
{
    static const QStringList codes = {QStringLiteral("M"), QStringLiteral("WA"), QStringLiteral("WD"),
                                      QStringLiteral("R"), QStringLiteral("CC")};
    // Five codes against four built-in styles: "CC" is reached only from a loaded table with a
    // fifth style; any other position gives an empty code.
    return stylePosition >= 0 && stylePosition < codes.size() ? codes[stylePosition] : QString();
}

QString templateCode(int stylePosition, const QString &footSize)
{
    // For position 1 the code is "WA" followed by the size as num::format0_0Text writes it.
    return styleCode(stylePosition) + num::format0_0Text(footSize);
}

QString sizeFileForStyle(int stylePosition)
{
    // A negative position gives an empty path without looking at the disk; otherwise
    // FootSize<position>.Dat is looked up under the root in any case.
    if (stylePosition < 0)
        return {};
    return resolvePathNocase(Paths::root(), QStringLiteral("FootSize%1.Dat").arg(stylePosition));
}

bool optionTakesValue(const QString &optionText)
{
    // The first character is skipped, so a marker that starts the text does not count.
    const QString rest = optionText.mid(1);
    return rest.contains(QLatin1String("(mm)"), Qt::CaseInsensitive)
           || rest.contains(QLatin1String("(deg)"), Qt::CaseInsensitive);
}
