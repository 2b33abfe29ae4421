/*
 * Connects Qt-side callers to the disk layer's disk::WholeFile, turning QString paths into
 * std::filesystem paths and disk errors into messages a user can read. SaveFile creates a
 * WholeFile in open() and forwards each write at the device position. It keeps the first disk
 * error as a sticky failure with its errno value and text, and finish() and commit() go through
 * lastStep, so a failed write blocks every later step. commitTogether finishes each SaveFile,
 * hands all their WholeFiles to disk::commitTogether, then releases and closes each one. Free
 * helpers copy a whole file, flush files and folders, and remove leftover temporaries.
 */
#include "savefile.h"

#include "errors.h"
#include "messagetext.h"
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

std::filesystem::path diskPath(const QString &path)
{
    return QFileInfo(path).filesystemFilePath();
}

QString diskErrorText(int error)
{
    return QString::fromLocal8Bit(disk::errorText(error));
}

QString diskErrorText(const disk::DiskError &error)
{
    return diskErrorText(error.error());
}

QString writeFailureText(const QString &what, const QString &reason)
{
    return writeFailureText(what) + QStringLiteral(": ") + reason;
}

QString writeFailureText(const QString &what)
{
    return QLatin1String(disk::kCannotWrite) + u' ' + what;
}

void copyWholeFile(const QString &source, const QString &target, const QString &after)
{
    try {
        disk::copyFile(diskPath(source), diskPath(target));
    } catch (const disk::DiskError &error) {
        // `after` is appended with no separator, so a caller passes its own leading punctuation or
        // space.
        throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("Cannot copy ") + messagePath(source)
                                                       + QStringLiteral(" to ") + messagePath(target)
                                                       + QStringLiteral(": ") + diskErrorText(error) + after);
    }
}

int syncFile(const QString &path)
{
    return disk::syncFile(diskPath(path));
}

int syncFolder(const QString &folder)
{
    return disk::syncFolder(diskPath(folder));
}

QStringList removeOwnTemporaries(const QString &folder)
{
    QStringList removed;
    if (folder.isEmpty())
        return removed;
    // Read once, before the loop. A file is kept only when its canonical path equals one of these
    // entries exactly.
    const std::vector<std::filesystem::path> journaled = disk::journalPaths(diskPath(Paths::root()));
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Symbolic links and non-regular files are skipped, so a removal never acts through a
        // link. The name is tested in its encoded on-disk form.
        if (file.isSymLink() || !file.isFile()
            || !disk::isOwnTemporary(QFile::encodeName(file.fileName()).toStdString()))
            continue;
        // An older file kept for a commit that was stopped: the next start
        // puts it back or lets it go, never a cleanup.
        std::error_code ec;
        const std::filesystem::path path = std::filesystem::weakly_canonical(diskPath(file.absoluteFilePath()), ec);
        if (std::find(journaled.begin(), journaled.end(), path) != journaled.end())
            continue;
        // A file that cannot be removed is left alone and not reported.
        if (QFile::remove(file.filePath()))
            removed << file.filePath();
    }
    return removed;
}

SaveFile::SaveFile(const QString &path, QObject *parent)
    : QIODevice(parent),
      m_path(path)
{}

SaveFile::~SaveFile() = default; // an uncommitted file removes its temporary

bool SaveFile::open(OpenMode mode)
{
    // Reopening, any read mode, a missing write mode and append are all refused with EINVAL before
    // any file is made.
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly) || (mode & Append)) {
        m_errorNumber = EINVAL;
        setErrorString(QStringLiteral("A file to replace is opened for writing only"));
        return false;
    }
    try {
        // On failure m_file stays null, so writeData returns -1 and lastStep reports that the file
        // is not open.
        m_file = std::make_unique<disk::WholeFile>(diskPath(m_path));
    } catch (const disk::DiskError &error) {
        refusedWith(error);
        return false;
    }
    // Clears a failure left from an earlier, closed use of this object.
    m_failed = false;
    m_errorNumber = 0;
    // Unbuffered lets each write() reach writeData, so a disk error shows up at the write that
    // caused it.
    return QIODevice::open(mode | Truncate | Unbuffered);
}

qint64 SaveFile::readData(char *, qint64)
{
    // The device is write-only, so every read fails.
    return -1;
}

qint64 SaveFile::writeData(const char *data, qint64 size)
{
    // Once a write has failed, every later write is refused, so the first error is the one that is
    // kept.
    if (m_failed || !m_file)
        return -1;
    try {
        // Writes at the current position; QIODevice advances pos() by the returned size, so
        // seeking back overwrites earlier bytes.
        m_file->writeAt(static_cast<std::uint64_t>(pos()), {data, static_cast<std::size_t>(size)});
    } catch (const disk::DiskError &error) {
        failWith(error);
        return -1;
    }
    return size;
}

bool SaveFile::seek(qint64 pos)
{
    // A negative position is refused here rather than being left to QIODevice.
    return pos >= 0 && QIODevice::seek(pos);
}

qint64 SaveFile::size() const
{
    // Is 0 before open() and after commit() or close(), since m_file is null then.
    return m_file ? static_cast<qint64>(m_file->size()) : 0;
}

void SaveFile::failWith(const disk::DiskError &error)
{
    m_failed = true;
    // Unlike refusedWith alone, this makes the failure sticky for the later writes and steps.
    refusedWith(error);
}

void SaveFile::refusedWith(const disk::DiskError &error)
{
    m_errorNumber = error.error();
    setErrorString(diskErrorText(error));
}

bool SaveFile::lastStep(void (disk::WholeFile::*step)())
{
    if (!isOpen() || !m_file) {
        // A failure already recorded keeps its own errno value and text instead of being replaced
        // by EBADF.
        if (!m_failed) {
            m_errorNumber = EBADF;
            setErrorString(QStringLiteral("The file was not open for writing"));
        }
        return false;
    }
    if (!m_failed) {
        try {
            (m_file.get()->*step)();
        } catch (const disk::DiskError &error) {
            failWith(error);
        }
    }
    return !m_failed;
}

bool SaveFile::finish()
{
    return lastStep(&disk::WholeFile::finish);
}

bool SaveFile::commit()
{
    // Read before the step, because a failed step must still release the file and close the
    // device.
    const bool open = isOpen() && m_file;
    const bool committed = lastStep(&disk::WholeFile::commit);
    if (open) {
        // Releases the WholeFile whether or not the commit succeeded; per the destructor's note,
        // an uncommitted one removes its temporary.
        m_file.reset();
        QIODevice::close();
    }
    return committed;
}

void SaveFile::cancelWriting()
{
    close();
}

void SaveFile::close()
{
    // Dropping the WholeFile without a commit discards what was written.
    m_file.reset();
    QIODevice::close();
}

void commitTogether(const QList<SaveFile *> &files)
{
    std::vector<disk::WholeFile *> whole;
    for (SaveFile *file : files) {
        // The first file that fails to finish raises before any name is given. The files finished
        // so far stay open and uncommitted.
        if (!file->finish())
            throw SolvaneError(ErrorNumber::FileWrite,
                               writeFailureText(messagePath(file->fileName()), file->errorString()));
        // Friend access to the raw pointers, which stay valid because the SaveFiles keep ownership
        // until the loop below.
        whole.push_back(file->m_file.get());
    }
    try {
        disk::commitTogether(whole);
    } catch (const disk::DiskError &error) {
        // The message reads "<action> <path>: <reason>", naming whichever file the disk layer
        // reports.
        throw SolvaneError(ErrorNumber::FileWrite,
                           QString::fromStdString(error.action()) + u' '
                               + messagePath(QString::fromStdU16String(error.path().u16string())) + QStringLiteral(": ")
                               + diskErrorText(error));
    }
    // Reached only after every file has taken its name; each one is then released and closed.
    for (SaveFile *file : files) {
        file->m_file.reset();
        file->QIODevice::close();
    }
}
