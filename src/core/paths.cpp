/*
 * Converts paths between the form this machine uses and the fixed "C:\3DEriruvu\" form that
 * records carry, and finds settings folders and file names. root() reads SOLVANE_HOME afresh on
 * every call, so each derived path and both record-path conversions follow that variable.
 * fromWindowsPath and fromSettingsFolder send working-folder paths through fromRecordPath. Off
 * Windows they place other drives' paths under External. The nocase lookups and isSameFile check
 * names or files on the disk itself.
 */
#include "paths.h"

#include "shellhelpers.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace Paths {

QString root()
{
    QString r = qEnvironmentVariable("SOLVANE_HOME");
    if (r.isEmpty()) {
#ifdef Q_OS_WIN
        r = QStringLiteral("C:/3DEriruvu");
#else
        r = QDir::homePath() + QStringLiteral("/3DEriruvu");
#endif
    }
    r = QDir::fromNativeSeparators(r);
    // Trailing slashes are dropped so that file() adds exactly one, while the size check leaves a
    // bare "/" root as it is.
    while (r.size() > 1 && r.endsWith(u'/'))
        r.chop(1);
    return r;
}

QString file(const QString &name)
{
    return root() + u'/' + name;
}
QString dataRoot()
{
    return file(QStringLiteral("Data"));
}
QString dataFolderPrefix()
{
    return dataRoot() + u'/';
}
QString jobsFolder()
{
    return file(QStringLiteral("Jobs")) + u'/';
}
QString defaultArchiveFolder()
{
    return file(QStringLiteral("Archive")) + u'/';
}

} // namespace Paths

QString recordPath(const QString &path)
{
    const QString rootSlash = Paths::root() + u'/';
    const QString normal = QDir::fromNativeSeparators(path);
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // Example: with root "/home/a/3DEriruvu", the path "/home/a/3DEriruvu/Jobs/x.pdf" gives
    // "C:\3DEriruvu\Jobs\x.pdf". The slash in rootSlash stops a sibling such as ".../3DEriruvuOld"
    // from matching.
    if (normal.startsWith(rootSlash, cs)) {
        QString rest = normal.mid(rootSlash.size());
        rest.replace(u'/', u'\\');
        return QLatin1String(Paths::kRecordRoot) + rest;
    }
    // The working folder itself has no trailing slash, so it maps to the record root without that
    // root's final backslash.
    if (normal.compare(Paths::root(), cs) == 0)
        return QString::fromLatin1(Paths::kRecordRoot).chopped(1);
    return path;
}

QString fromRecordPath(const QString &recordPath)
{
    const QString prefix = QString::fromLatin1(Paths::kRecordRoot);
    // Record paths are Windows paths, so the prefix matches in any case on every platform.
    if (recordPath.startsWith(prefix, Qt::CaseInsensitive)) {
        QString rest = recordPath.mid(prefix.size());
        rest.replace(u'\\', u'/');
        return Paths::root() + u'/' + rest;
    }
    if (recordPath.compare(prefix.chopped(1), Qt::CaseInsensitive) == 0)
        return Paths::root();
    return recordPath;
}

QString fromWindowsPath(const QString &windowsPath, OtherDrive drive)
{
    // Windows takes "/" as it takes "\", and settings typed by hand use
    // both: "C:/3DEriruvu/..." is the working folder as "C:\3DEriruvu\..." is.
    const QString backslashed = QString(windowsPath).replace(u'/', u'\\');
    const QString prefix = QString::fromLatin1(Paths::kRecordRoot);
    if (backslashed.startsWith(prefix, Qt::CaseInsensitive)
        || backslashed.compare(prefix.chopped(1), Qt::CaseInsensitive) == 0)
        return fromRecordPath(backslashed);
    // Only an ASCII drive letter, a colon and a separator count as a drive path, as in "D:\" or
    // "d:/". "D:" alone, UNC paths and relative paths come back unchanged.
    const bool drivePath = windowsPath.size() >= 3 && windowsPath[0].isLetter() && windowsPath[0].unicode() < 128
                           && windowsPath[1] == u':' && (windowsPath[2] == u'\\' || windowsPath[2] == u'/');
    if (!drivePath)
        return windowsPath;
#ifdef Q_OS_WIN
    Q_UNUSED(drive)
    return QDir::fromNativeSeparators(windowsPath);
#else
    // Example off Windows: "D:\Archive\" gives <root>/External/D/Archive/ with AsFolder and
    // <root>/External/Archive/ with Dropped.
    QString rest = windowsPath.mid(3);
    rest.replace(u'\\', u'/');
    if (drive == OtherDrive::AsFolder)
        rest.prepend(QString(windowsPath[0].toUpper()) + u'/');
    return Paths::file(QStringLiteral("External/")) + rest;
#endif
}

QString fromSettingsFolder(const QString &setting)
{
    // A relative setting comes back from fromWindowsPath unchanged and is then placed under the
    // working folder: "Archive\Old" gives <root>/Archive/Old/.
    QString folder = fromWindowsPath(setting, OtherDrive::AsFolder);
    folder.replace(u'\\', u'/');
    if (QDir::isRelativePath(folder))
        folder = Paths::file(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool isAbsentPath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return true;
    // The whole file name is compared, in any case, so a name that only contains "None" still
    // counts as a path.
    return Get_File_Name(path).compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

bool isRelativePath(const QString &path)
{
    // A drive colon or the "\3DEriruvu" record root marks a Windows absolute path. Off Windows,
    // QDir would call such a path relative.
    if (path.contains(u':') || path.contains(QLatin1String("\\3DEriruvu"), Qt::CaseInsensitive))
        return false;
    return QDir::isRelativePath(path);
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + u'/' + name;
}

QString resolvePathNocase(const QString &folder, const QString &name)
{
    const QString exact = joinPath(folder, name);
    // The exact name is tried first, so the folder is listed only when that name is missing.
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(folder, entry);
    }
    return {};
}

QString resolveFileNocase(const QString &path)
{
    const QString normal = QDir::fromNativeSeparators(path);
    // A path with no "/" is looked up in the current folder. Otherwise the folder part keeps its
    // trailing slash, and joinPath adds no second one.
    const qsizetype cut = normal.lastIndexOf(u'/');
    if (cut < 0)
        return resolvePathNocase(QString(), normal);
    return resolvePathNocase(normal.left(cut + 1), normal.mid(cut + 1));
}

bool hasExtension(const QString &path, const QString &ext)
{
    const QString name = Get_File_Name(path);
    // Only the text after the last dot counts: "scan.tar.stl" has the extension "stl". A name with
    // no dot never matches.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && name.mid(dot + 1).compare(ext, Qt::CaseInsensitive) == 0;
}

bool isSameFile(const QString &a, const QString &b)
{
    const QFileInfo ia(a);
    const QFileInfo ib(b);
    // The disk is asked only when both paths exist, so links and hard links to one file compare
    // equal. A filesystem error counts as different files.
    if (ia.exists() && ib.exists()) {
        std::error_code ec;
        return std::filesystem::equivalent(ia.filesystemAbsoluteFilePath(), ib.filesystemAbsoluteFilePath(), ec);
    }
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // Otherwise the cleaned absolute paths are compared as text, ignoring case on Windows only.
    return QDir::cleanPath(ia.absoluteFilePath()).compare(QDir::cleanPath(ib.absoluteFilePath()), cs) == 0;
}
