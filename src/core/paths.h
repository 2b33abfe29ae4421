#pragma once

#include <QString>

// Every fixed place of the working folder. Internal paths use "/"; only
// records and documents show the Windows form (see recordPath).
namespace Paths {

// The working folder: $SOLVANE_HOME, else C:/3DEriruvu on Windows and
// $HOME/3DEriruvu elsewhere. No trailing separator.
QString root();

// A fixed file or folder directly in the working folder, by its name as the
// program has always spelled it: file("Solvane.Cfg").
QString file(const QString &name);

QString dataRoot(); // <root>/Data (no trailing separator)
QString dataFolderPrefix(); // <root>/Data/ (the start of every DataFolder)
QString jobsFolder(); // <root>/Jobs/
QString defaultArchiveFolder(); // <root>/Archive/

// The working folder as records show it.
inline constexpr const char *kRecordRoot = "C:\\3DEriruvu\\";

} // namespace Paths

// A path as records, the JSON record and the PDFs carry it: under the working
// folder it becomes "C:\3DEriruvu\..." with "\" separators; any other path is
// written as it is.
QString recordPath(const QString &path);

// The inverse, for paths read from records: "C:\3DEriruvu\..." (any case)
// maps back under the working folder with "/" separators.
QString fromRecordPath(const QString &recordPath);

// Where another drive's path lands off Windows, under <root>/External/.
enum class OtherDrive {
    // The drive is dropped: the scanners' programs and folders, which the
    // demo and the clinics' copies keep at <root>/External/Scansoft/...
    Dropped,
    // The drive letter is the first folder: "D:\Archive\" gives
    // <root>/External/D/Archive/, apart from "C:\Archive\".
    AsFolder,
};

// A Windows path from a setting or a fixed program location, as this
// machine uses it: under "C:\3DEriruvu\" (or "C:/3DEriruvu/", as Windows takes
// either separator) it maps as fromRecordPath does;
// any other drive path stays as it is on Windows (with "/" separators) and
// elsewhere becomes the same path under <root>/External/ (as `drive` says), so
// "C:\Scansoft\Bin\Scansoft.exe" gives <root>/External/Scansoft/Bin/Scansoft.exe.
// A trailing separator is kept; any other path is returned as it is.
QString fromWindowsPath(const QString &windowsPath, OtherDrive drive = OtherDrive::Dropped);

// A folder a settings file names (the archive folder, the NAS folder), as
// this machine uses it: a drive path as fromWindowsPath maps it, the drive
// letter kept as a folder; a relative folder is taken under the working
// folder; "\" separates folders; and the folder ends in "/" whether or not
// the setting ends in a separator, so that a file name may follow it.
QString fromSettingsFolder(const QString &setting);

// True for a path that names no file: empty, "None" in any case, or a path
// whose file name is "None". Never a substring test.
bool isAbsentPath(const QString &path);

// Relative as the record writers see it: a path holding ":" or "\3DEriruvu"
// counts as absolute even off Windows.
bool isRelativePath(const QString &path);

// Joins a folder and a name with exactly one "/".
QString joinPath(const QString &folder, const QString &name);

// Finds a file the installation or a Windows program wrote, whatever the
// case of its name: the exact path when it exists, else the one entry of
// the folder whose name matches without regard to case, else empty.
QString resolvePathNocase(const QString &folder, const QString &name);

// The same for a path: resolves its file name within its folder.
QString resolveFileNocase(const QString &path);

// True when the extension of the path's file name is `ext` (no dot), any case.
bool hasExtension(const QString &path, const QString &ext);

// Two spellings of one file: the same file on the disk, whatever names lead
// to it (a link, a second hard link), or, while either is not there, the
// same path once cleaned.
bool isSameFile(const QString &a, const QString &b);
