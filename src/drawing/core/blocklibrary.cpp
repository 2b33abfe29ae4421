/*
 * Loads the block list from Graphics.Lib into DrawingState and maps library entries to file paths
 * in the Blocks or Icons folder. readBlockLibrary empties the four library fields first, so any
 * failed read leaves an empty library, never the previous one.
 */
#include "blocklibrary.h"

#include "drawingstate.h"
#include "errors.h"
#include "numbers.h"
#include "paths.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <algorithm>

namespace {

QString libraryPath(const QString &folder, const QString &entry)
{
    // Only the last name part of the entry is kept, so an entry cannot name a path outside the
    // folder.
    const QString name = Get_File_Name(entry.trimmed());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QString dir = resolvePathNocase(Paths::root(), folder);
    // If the folder is not found under the root, the path it would have is used.
    const QString inside = dir.isEmpty() ? Paths::file(folder) : dir;
    const QString found = resolvePathNocase(inside, name);
    return found.isEmpty() ? joinPath(inside, name) : found;
}

} // namespace

void readBlockLibrary(DrawingState &state)
{
    state.BlockCount = 0;
    state.BlockFiles.clear();
    state.BlockIcons.clear();
    state.BlockLabels.clear();

    const QString path = resolvePathNocase(Paths::root(), QStringLiteral("Graphics.Lib"));
    if (path.isEmpty())
        return;
    QStringList lines;
    try {
        lines = textfile::readLines(path);
    } catch (const SolvaneError &) {
        return;
    }
    if (lines.isEmpty())
        return;
    QString head = lines.first();
    // The count is the first field's leading number rounded half to even, so "12.5,..." gives 12;
    // a count of 0 or below makes the loop run zero times.
    const int count = num::roundHalfEven(num::leadingNumber(Get_Token_Comma(head)));
    // Limited to the lines present, so a short file gives only the entries it holds.
    const int present = std::min<qsizetype>(count, lines.size() - 1);
    for (int i = 1; i <= present; ++i) {
        QString rest = lines[i];
        state.BlockFiles << Get_Token_Comma(rest);
        state.BlockIcons << Get_Token_Comma(rest);
        state.BlockLabels << Get_Token_Comma(rest);
    }
    // The count comes from the entries actually read, not from the header.
    state.BlockCount = int(state.BlockFiles.size());
}

QString blockFilePath(const QString &entry)
{
    return libraryPath(QStringLiteral("Blocks"), entry);
}

QString iconFilePath(const QString &entry)
{
    return libraryPath(QStringLiteral("Icons"), entry);
}
