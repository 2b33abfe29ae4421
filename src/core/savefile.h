#pragma once
// The one write path (diskfile.h) as the Qt side of the program reaches it:
// paths as QString, reasons as the user reads them, and SaveFile, a device
// for the writers that take one (images, PDFs, archive members).

#include "diskfile.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>

// The path as the disk layer takes it.
std::filesystem::path diskPath(const QString &path);

// The system's words for an errno value ("No space left on device").
QString diskErrorText(int error);
// The system's words for a failed step.
QString diskErrorText(const disk::DiskError &error);

// The message of a failed write, whichever writer failed: "<step> <what>:
// <reason>" with the step disk::kCannotWrite names; without a reason, the
// step and `what` alone.
QString writeFailureText(const QString &what, const QString &reason);
QString writeFailureText(const QString &what);

// Copies `source` to `target` whole or not at all (disk::copyFile: the
// time of last writing and the permissions kept, the copy on the disk under
// its name before this returns). A failure raises SolvaneError
// (ErrorNumber::FileWrite) "Cannot copy <source> to <target>: <the system's
// reason>", followed by `after`.
void copyWholeFile(const QString &source, const QString &target, const QString &after = {});

// Flush a file that a library wrote, or a folder's entries; errno values, 0
// for success.
int syncFile(const QString &path);
int syncFolder(const QString &folder);

// Removes from `folder` (not its subfolders) every regular file named as only
// our own writers name their temporaries (disk::isOwnTemporary), and no
// other file: what a write killed with the program left. A file that a
// journal of the working folder names stays (disk::journalPaths). It must
// not run while one of ours is being written into `folder`. Returns the
// paths removed; a file that cannot be removed stays for the next time.
QStringList removeOwnTemporaries(const QString &folder);

// A file written whole or not at all, for writers that take a QIODevice.
// Used as QSaveFile is: open(WriteOnly), write, commit(). Unlike it, a write
// that the disk takes only in part, a failed flush or a failed close makes
// commit() fail; until commit() succeeds the file at the path is untouched,
// and a SaveFile closed or destroyed without commit() leaves no trace.
// errorString() gives the system's reason, errorNumber() its errno value.
class SaveFile : public QIODevice
{
public:
    explicit SaveFile(const QString &path, QObject *parent = nullptr);
    ~SaveFile() override;

    QString fileName() const { return m_path; }

    // Only WriteOnly (Truncate implied): the file always starts empty.
    bool open(OpenMode mode) override;
    // Every byte on the disk under a temporary name, checked, while the file
    // at the path stays untouched; no more can be written. For files that
    // take their names together (commitTogether). False when a write or the
    // flush failed.
    bool finish();
    // Whether a write, the flush or the commit failed (errorString() says why).
    bool failed() const { return m_failed; }
    // The errno value of the step that failed (ENOSPC for a full disk), 0
    // while none has, so a caller can tell a full disk from a refused one.
    int errorNumber() const { return m_errorNumber; }
    bool commit();
    void cancelWriting();
    void close() override;

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    friend void commitTogether(const QList<SaveFile *> &files);

    void failWith(const disk::DiskError &error);
    // A step refused before anything was written (the file could not be made).
    void refusedWith(const disk::DiskError &error);
    // finish() or commit() of the file, unless a write failed already.
    bool lastStep(void (disk::WholeFile::*step)());

    QString m_path;
    std::unique_ptr<disk::WholeFile> m_file;
    bool m_failed = false;
    int m_errorNumber = 0;
};

// Gives every file its path, or none of them (disk::commitTogether): each
// is finished, and only when all are whole do they take their names; on a
// failure every path holds what it held before. Raises SolvaneError
// (ErrorNumber::FileWrite) naming the file that failed by its full path and
// the system's reason.
void commitTogether(const QList<SaveFile *> &files);
