/*
 * Makes one foot's scan, model and photograph names from a chosen scan path, deciding the kind of
 * scan by its extension.
 */
#include "scanchoice.h"

#include "paths.h"
#include "shellhelpers.h"

QString scanBase(const QString &path)
{
    const QString name = Get_File_Name(path);
    // The dot is looked for in the file name only: "b_L.Wrl" has its dot at 3, so 7 - 3 = 4
    // characters are cut from "a/b_L.Wrl", giving "a/b_L".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return path;
    return path.left(path.size() - (name.size() - dot));
}

ScanChoice scanChoiceFor(const QString &path)
{
    ScanChoice choice;
    choice.scanFile = path;
    const QString base = scanBase(path);
    choice.modelFile = base + QStringLiteral(".Lcf");
    if (hasExtension(path, QStringLiteral("stl"))) {
        choice.graphic = QStringLiteral("None");
        choice.stlScan = true;
    } else if (hasExtension(path, QStringLiteral("wrl"))) {
        const QString photo = resolveFileNocase(base + QStringLiteral("[VRML].Jpg"));
        choice.graphic = photo.isEmpty() ? base + QStringLiteral("0.Jpg") : photo;
        choice.stlScan = false;
    }
    return choice;
}
