#pragma once
// Every file the program writes reaches the disk through here, so that a
// file is whole or is not there: the bytes go to a temporary name beside the
// target, every write and the flush are checked, and only then does the file
// take its real name. On any failure the old file stays as it was, the
// temporary goes, and the error names the file and the system's own reason
// ("No space left on device"). A full disk is the common case: a write that
// stops short is a failure, never a smaller file reported as a success.
//
// Plain C++, so the mesh core writes its models and repairs through the same
// path as the records and documents.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace disk {

using Path = std::filesystem::path;

// A file open on the disk, with the path it was opened by.
struct OpenFile
{
    int handle = -1;
    Path path;
};

// The disk as our files reach it, one call a step, so that a test can put a
// disk of its own in its place: to watch the steps and their order, or to
// fail one as a full disk would. Results are errno values, 0 for success.
class Disk
{
public:
    virtual ~Disk() = default;

    // A new file under a name no file has yet (EEXIST otherwise).
    virtual int create(const Path &path, OpenFile &file);
    // An existing file, to flush it.
    virtual int open(const Path &path, OpenFile &file);
    // Writes all `size` bytes at `offset`: a write that takes fewer bytes
    // goes on from there, and one that makes no progress is a failure.
    virtual int write(const OpenFile &file, std::uint64_t offset, const char *data, std::size_t size);
    // Puts what was written on the disk itself, so a power cut cannot take it back.
    virtual int sync(const OpenFile &file);
    virtual int close(OpenFile &file);
    // Puts a folder's entries (a file renamed into it, or removed) on the disk.
    virtual int syncFolder(const Path &folder);
    // Replaces `to` by `from` in one step.
    virtual int rename(const Path &from, const Path &to);
    // A second name `to` for the existing file `from` (a hard link): no byte
    // is copied, so it needs no room on the disk.
    virtual int link(const Path &from, const Path &to);
    virtual int remove(const Path &path);
};

// The disk every write uses.
Disk &currentDisk();
// Puts `disk` in the place of the real one (nullptr brings the real one
// back) and returns the one it replaces, for tests.
Disk *installDisk(Disk *disk);

// The system's words for an errno value.
std::string errorText(int error);

// The step every failed write names, first in its message (savefile.h
// builds the message for the Qt side).
extern const char kCannotWrite[];

// A step that failed: what was done (kCannotWrite, "Cannot read", ...), the
// file it was done to (the target, never our temporary name) and the errno
// value.
class DiskError : public std::runtime_error
{
public:
    DiskError(std::string action, Path path, int error);
    const std::string &action() const { return m_action; }
    const Path &path() const { return m_path; }
    int error() const { return m_error; }
    std::string reason() const { return errorText(m_error); }

private:
    std::string m_action;
    Path m_path;
    int m_error;
};

// A file written whole or not at all. Made beside `target` under one of our
// temporary names; until commit() the target is untouched, and a WholeFile
// destroyed without commit() removes its temporary. Writes may go anywhere in
// the file (some image and document writers seek back); small writes are
// gathered so a document of many pieces costs few system calls.
class WholeFile
{
public:
    explicit WholeFile(Path target); // throws DiskError
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Throw DiskError naming the target; after a failure the file takes no
    // more writes and commit() fails with the same error.
    void write(std::string_view bytes);
    void writeAt(std::uint64_t offset, std::string_view bytes);
    // What the file will hold, in bytes.
    std::uint64_t size() const { return m_size; }
    // Hands the gathered bytes to the disk (commit() does it as well).
    void flush();

    // Puts every byte on the disk under the temporary name, checked, and
    // lets go of the open file; the target is still untouched and no more
    // can be written. commit() does it first. Throws DiskError.
    void finish();
    // Checks the flush and renames the file to its target. Throws DiskError.
    void commit();
    // Gives up: the temporary goes and the target stays as it was.
    void discard() noexcept;

    const Path &target() const { return m_target; }
    // The temporary that becomes the target, for steps done to it before
    // commit() (its time of last writing, its permissions).
    const Path &temporary() const { return m_file.path; }

private:
    friend void commitTogether(const std::vector<WholeFile *> &files);

    [[noreturn]] void fail(const char *action, int error);

    Path m_target;
    OpenFile m_file;
    std::vector<char> m_buffer;
    std::uint64_t m_bufferAt = 0; // where the gathered bytes go in the file
    std::uint64_t m_size = 0;
    int m_error = 0;
    bool m_finished = false;
    bool m_committed = false;
};

// Gives every file its name, or none of them: each is finished first, and
// only when all are whole on the disk do they take their names. A file that
// replaces another keeps the older one's bytes under a second name of ours
// (a hard link, no copy) until all names are taken, so that on any failure
// every name taken so far goes back to what it was: the older file, or no
// file. The temporaries go, and DiskError names the file that failed and the
// system's reason. A file system without hard links still gets every file
// whole and checked before any name is taken, and names them in one run.
//
// The program may be killed between two of the names, too: with a working
// folder set, the plan (each name, its temporary and the older file's second
// name) is written there as a journal before the first name is taken and
// removed after the last, so that the next start finishes the names or
// puts every older file back (settleInterruptedCommits).
void commitTogether(const std::vector<WholeFile *> &files);

// The working folder, where the notes that let the next start put right what
// a crash left are kept: the journal of a commit of several files, and the
// list of folders in which temporaries of ours were made (the next start
// removes ours from those folders, wherever they are). Empty, as it starts,
// keeps no notes: the program sets it once it holds the working folder.
// Setting it takes in the folder list already noted there.
void setWorkingFolder(const Path &folder);
Path workingFolder();

// A journal the start could not settle: it stays, and so does every file it
// names, until a start can.
struct UnsettledCommit
{
    Path journal;
    // The journal cannot be read whole: nothing it names is touched.
    bool unreadable = false;
    // Otherwise the step that failed: what, the file, and the errno value.
    std::string action;
    Path path;
    int error = 0;
};

// What the start does first, holding the working folder: each journal of a
// commit that was stopped is settled, all old or all new. The commit is
// finished when every temporary not yet named is still there, whole;
// otherwise every name taken goes back to its older file (or to no file),
// and the temporaries go. Then the journal goes. Safe to be stopped and run
// again at any point.
std::vector<UnsettledCommit> settleInterruptedCommits(const Path &workingFolder);

// Every file the journals in `workingFolder` name, those of a journal that
// cannot be read whole included: no cleanup may remove them. Each path is
// absolute, its folders' links resolved (std::filesystem::weakly_canonical).
std::vector<Path> journalPaths(const Path &workingFolder);

// Notes `folder` in the working folder before a temporary of ours is made
// in it (a WholeFile does it itself), once a run; the working folder itself
// needs no note. A note that cannot be written (a full disk) is left out:
// the write itself goes on and says what the disk did.
void noteTemporaryFolder(const Path &folder);

// The folders noted in `workingFolder` as having held temporaries of ours;
// dropFolderNote forgets them, once they are cleaned.
std::vector<Path> notedFolders(const Path &workingFolder);
void dropFolderNote(const Path &workingFolder);

// The whole of `bytes` as the file `target`. Throws DiskError.
void writeFile(const Path &target, std::string_view bytes);

// Copies `source` to `target` as a WholeFile, keeping the source's time of
// last writing and permissions. The copy is on the disk, under its name and
// checked to hold every byte of the source, before this returns, so the
// source may then be deleted. Throws DiskError: "Cannot read" names the
// source, any other step the target.
void copyFile(const Path &source, const Path &target);

// Flushes a file that is already written (one a library wrote), or a
// folder's entries. Return errno values, 0 for success.
int syncFile(const Path &path);
int syncFolder(const Path &folder);

// Our own temporary names, and only ours, as a killed program leaves them:
// any name ending in ".partial~" (a WholeFile's "<name>.XXXXXX.partial~", and
// a model file's "<name>.partial~") and the archive writer's
// ("<name>.Zip.XXXXXX.part", and "<name>.Zip.XXXXXX.part.XXXXXX" while the
// archive library closed one; any case).
bool isOwnTemporary(std::string_view fileName);

} // namespace disk
