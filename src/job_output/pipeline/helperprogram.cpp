/*
 * Finds helper programs in the root folder whatever their case; the path variant falls back to the
 * name as spelled.
 */
#include "helperprogram.h"

#include "paths.h"
#include "shellhelpers.h"

QString helperProgramFile(const QString &name)
{
    const QString found = resolvePathNocase(Paths::root(), name);
    return File_Exists(found) ? found : QString();
}

QString helperProgramPath(const QString &name)
{
    const QString found = helperProgramFile(name);
    return found.isEmpty() ? Paths::file(name) : found;
}
