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
std::filesystem::path Disk_Path(const QString &path);

// The system's words for an errno value ("No space left on device").
QString Disk_Error_Text(int error);
// The system's words for a failed step.
QString Disk_Error_Text(const disk::DiskError &error);

// The message of a failed write, whichever writer failed: "<step> <what>:
// <reason>" with the step disk::kCannotWrite names; without a reason, the
// step and `what` alone.
QString Write_Failure_Text(const QString &what, const QString &reason);
QString Write_Failure_Text(const QString &what);

// Copies `source` to `target` whole or not at all (disk::Copy_File: the
// time of last writing and the permissions kept, the copy on the disk under
// its name before this returns). A failure raises SolvaneError
// (ErrorNumber::FileWrite) "Cannot copy <source> to <target>: <the system's
// reason>", followed by `after`.
void Copy_Whole_File(const QString &source, const QString &target, const QString &after = {});

// Flush a file that a library wrote, or a folder's entries; errno values, 0
// for success.
int Sync_File(const QString &path);
int Sync_Folder(const QString &folder);

// Removes from `folder` (not its subfolders) every regular file named as only
// our own writers name their temporaries (disk::Is_Own_Temporary), and no
// other file: what a write killed with the program left. A file that a
// journal of the working folder names stays (disk::Journal_Paths). It must
// not run while one of ours is being written into `folder`. Returns the
// paths removed; a file that cannot be removed stays for the next time.
QStringList Remove_Own_Temporaries(const QString &folder);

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
    // take their names together (Commit_Together). False when a write or the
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
    friend void Commit_Together(const QList<SaveFile *> &files);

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

// Gives every file its path, or none of them (disk::Commit_Together): each
// is finished, and only when all are whole do they take their names; on a
// failure every path holds what it held before. Raises SolvaneError
// (ErrorNumber::FileWrite) naming the file that failed by its full path and
// the system's reason.
void Commit_Together(const QList<SaveFile *> &files);
