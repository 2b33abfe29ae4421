/*
 * Reads the clinic's name list files and turns them into combo entries.
 */
#include "namelists.h"

#include "errors.h"
#include "mainconfig.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

QStringList readNameList(const QString &path)
{
    QStringList lines;
    try {
        lines = textfile::readLines(path);
    } catch (const SolvaneError &) {
        return {};
    }
    QStringList names;
    // Starts at index 1 to skip the header line, so a file holding only a header gives an empty
    // list.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i] == QLatin1String("End"))
            break;
        names << lines[i];
    }
    return names;
}

QStringList nameListItems(const QString &fileName)
{
    const QString path = resolvePathNocase(Paths::root(), fileName);
    QStringList names = path.isEmpty() ? QStringList() : readNameList(path);
    if (names.isEmpty())
        names << QString::fromLatin1(kNoNamesAvailable);
    return names;
}

QStringList userComboNames(const ScriptRecord &job)
{
    return userListNames(job);
}
