/*
 * Loads the two clinic-written configuration files for the rigid form: the four rigid tables into
 * the job, and the grid rows' help links. Both find their file in the working folder whatever the
 * case of its name. Both read through readOrReport, which turns a read error into a shown message,
 * so the window can still open.
 */
#include "rigidtables.h"

#include "countedsections.h"
#include "errors.h"
#include "paths.h"
#include "prompter.h"
#include "rigidgrid.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QDir>

namespace {

// ok is returned separately because an empty list is also a valid read. A SolvaneError leaves ok
// false and the list empty.
QStringList readOrReport(const QString &path, bool &ok)
{
    ok = false;
    try {
        QStringList lines = textfile::readLines(path);
        ok = true;
        return lines;
    } catch (const SolvaneError &error) {
        // The window must still open; the tables keep what they held.
        showError(error.description());
        return {};
    }
}

} // namespace

bool Read_Tables_Rigids(ScriptRecord &job)
{
    // The flag is cleared first, so every early return reports the tables as not loaded even
    // though their contents stay.
    job.RigidTablesLoadedFlag = false;
    const QString name = QString::fromLatin1(kRigidTableName);
    const QString path = resolvePathNocase(Paths::root(), name);
    if (path.isEmpty()) {
        UI().message(QStringLiteral("The File %1 Was Not Found").arg(QDir::toNativeSeparators(Paths::file(name))),
                     QStringLiteral("Table"), Prompter::Icon::Warning, Prompter::Buttons::Ok);
        return false;
    }
    bool ok = false;
    const QStringList lines = readOrReport(path, ok);
    if (!ok)
        return false;

    // The four sections come in file order: styles, materials, top covers, insole options.
    const CountedSections parsed = parseCountedSections(lines, 4);
    job.ShellStyleTable = parsed.sections[0];
    job.ShellMaterialTable = parsed.sections[1];
    job.RigidTopCoverTable = parsed.sections[2];
    job.RigidInsoleOptionTable = parsed.sections[3];
    // Counts follow the entries actually read, so a short file gives smaller counts, never ones
    // past the end.
    job.ShellStyleTableCount = int(job.ShellStyleTable.size());
    job.ShellMaterialTableCount = int(job.ShellMaterialTable.size());
    job.RigidTopCoverTableCount = int(job.RigidTopCoverTable.size());
    job.RigidInsoleOptionTableCount = int(job.RigidInsoleOptionTable.size());
    job.RigidTablesLoadedFlag = true;
    return true;
}

void readHelpLinks(QStringList &helpLinks)
{
    // Sizing to RowCount keeps index i - 1 valid for rows 1 to RowCount while leaving existing
    // links in place.
    helpLinks.resize(RigidGrid::RowCount);
    const QString path = resolvePathNocase(Paths::root(), QString::fromLatin1(kHelpLinksName));
    if (path.isEmpty()) {
        helpLinks.fill(QString());
        return;
    }
    bool ok = false;
    const QStringList lines = readOrReport(path, ok);
    // A read error or an empty file leaves every link as it was.
    if (!ok || lines.isEmpty())
        return;

    const int count = sectionCount(lines[0]);
    for (int i = 1; i <= count && i < lines.size(); ++i) {
        if (lines[i] == QLatin1String("End"))
            break;
        // Row i fills index i - 1, so i = RowCount + 1 would write past the list.
        if (i > RigidGrid::RowCount)
            break; // no row to link
        QString rest = lines[i];
        // The first call takes the key off rest, and the second takes the next field as the link.
        Get_Token_Comma(rest); // the key
        helpLinks[i - 1] = Get_Token_Comma(rest);
    }
}
