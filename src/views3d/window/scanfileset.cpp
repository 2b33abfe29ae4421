/*
 * Sorts a scan by extension and names its companion files from the path less its suffix. Only the
 * texture picture is looked up on disk, and image() chooses by that result and the kind.
 */
#include "scanfileset.h"

#include "paths.h"

#include <QFileInfo>

ScanKind scanKind(const QString &scanPath)
{
    if (hasExtension(scanPath, QStringLiteral("stl")))
        return ScanKind::Stl;
    if (hasExtension(scanPath, QStringLiteral("obj")))
        return ScanKind::Obj;
    return ScanKind::Vrml;
}

ScanFileSet scanFileSet(const QString &scanPath)
{
    ScanFileSet set;
    set.scan = scanPath;
    const QString suffix = QFileInfo(scanPath).suffix();
    // "/d/Left.Wrl" drops the suffix and its dot, 4 characters, giving "/d/Left"; a path without a
    // suffix is its own base.
    set.base = suffix.isEmpty() ? scanPath : scanPath.left(scanPath.size() - suffix.size() - 1);
    set.modelFile = set.base + QStringLiteral(".Lcf");
    set.texturePicture = resolveFileNocase(set.base + QStringLiteral("[VRML].Jpg"));
    set.photograph = set.base + QStringLiteral("0.Jpg");
    set.snapshot = set.base + QStringLiteral(".Jpg");
    set.stlImage = set.base + QStringLiteral(".Bmp");
    return set;
}

QString ScanFileSet::image(ScanKind kind) const
{
    if (textureFound())
        return texturePicture;
    return kind == ScanKind::Stl ? stlImage : photograph;
}
