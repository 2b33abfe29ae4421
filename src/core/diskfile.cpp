#include "diskfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace disk {
namespace {

// errno when the call set one; `fallback` when it failed without a reason.
int errnoOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}

// Large pieces go straight to the disk; smaller ones are gathered up to this.
constexpr std::size_t kGather = std::size_t(256) << 10;

Disk &realDisk()
{
    static Disk disk;
    return disk;
}

Disk *&installed()
{
    static Disk *disk = nullptr;
    return disk;
}

std::string randomLetters()
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
    std::string letters(6, 'X');
    for (char &c : letters)
        c = kLetters[pick(generator)];
    return letters;
}

std::string displayPath(Path path)
{
    return path.make_preferred().string();
}

bool endsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && std::equal(end.begin(), end.end(), text.end() - end.size(), [](char a, char b) {
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}

bool isRandomPart(std::string_view text)
{
    return text.size() == 6
           && std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum((unsigned char)c); });
}

// A path as one comparable spelling: absolute, without "." or "..", and a
// folder without a trailing separator.
Path wholePath(const Path &path)
{
    std::error_code ec;
    Path whole = std::filesystem::absolute(path.empty() ? Path(".") : path, ec);
    if (ec)
        whole = path;
    whole = whole.lexically_normal();
    if (!whole.has_filename() && whole.has_relative_path())
        whole = whole.parent_path();
    return whole;
}

// The one spelling of a file's path, its folders' links resolved, for
// telling whether two paths name the same file.
Path samePath(const Path &path)
{
    std::error_code ec;
    Path same = std::filesystem::weakly_canonical(wholePath(path), ec);
    return ec ? wholePath(path) : same;
}

Path folderOf(const Path &file)
{
    return file.parent_path().empty() ? Path(".") : file.parent_path();
}

// The notes of the working folder are lines of UTF-8 paths, fields apart by
// tabs; a "%", tab or line end inside a name is written as "%XX".
std::string escaped(const Path &path)
{
    const std::u8string name = path.u8string();
    std::string text;
    for (const char8_t c : name) {
        if (c == u8'%' || c == u8'\t' || c == u8'\r' || c == u8'\n') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            text += '%';
            text += kHex[(c >> 4) & 0xF];
            text += kHex[c & 0xF];
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

std::optional<Path> unescaped(std::string_view text)
{
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    std::u8string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            name += static_cast<char8_t>(text[i]);
            continue;
        }
        if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0)
            return std::nullopt;
        name += static_cast<char8_t>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
        i += 2;
    }
    if (name.empty())
        return Path();
    return Path(name);
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// The lines that are whole (ended by a line feed), without their CR.
std::vector<std::string_view> wholeLines(std::string_view text)
{
    std::vector<std::string_view> lines = split(text, '\n');
    lines.pop_back(); // what follows the last line feed: empty, or a line cut short
    for (std::string_view &line : lines)
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    return lines;
}

bool readWhole(const Path &path, std::string &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool isFileOrLink(const Path &path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Which file a name stands for, to tell a file renamed into place from the
// one it replaced.
struct FileId
{
    std::uint64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0; // 0: not known on this system
    bool operator==(const FileId &) const = default;
};

std::optional<FileId> fileId(const Path &path)
{
#ifdef _WIN32
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return FileId{size, 0, 0};
#else
    struct stat st
    {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileId{std::uint64_t(st.st_size), std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
#endif
}

// The folder note: the folders in which a command made temporaries of ours.
constexpr char kFolderNote[] = "TempFolders.Lst";

struct WorkingNotes
{
    // Held while the note is written: the note's own write comes back here.
    std::recursive_mutex mutex;
    Path folder;
    std::vector<Path> noted;
};

WorkingNotes &workingNotes()
{
    static WorkingNotes notes;
    return notes;
}

std::string folderNoteText(const std::vector<Path> &folders)
{
    std::string text;
    for (const Path &folder : folders)
        text += escaped(folder) + "\r\n";
    return text;
}

} // namespace

void noteTemporaryFolder(const Path &folder)
{
    WorkingNotes &notes = workingNotes();
    const std::lock_guard lock(notes.mutex);
    if (notes.folder.empty())
        return;
    const Path whole = wholePath(folder);
    if (whole == notes.folder || std::find(notes.noted.begin(), notes.noted.end(), whole) != notes.noted.end())
        return;
    notes.noted.push_back(whole);
    try {
        writeFile(notes.folder / kFolderNote, folderNoteText(notes.noted));
    } catch (const DiskError &) {
        notes.noted.pop_back();
    }
}

namespace {

// The journal of a commit of several files: "Commit.XXXXXX.Jnl" in the
// working folder, a head line, a line a file, and an end line with the count
// of files and a checksum of everything before it, so that a journal that
// is not whole is never taken for one.
constexpr std::string_view kJournalHead = "Solvane commit journal 1";
constexpr std::string_view kJournalStart = "Commit.";
constexpr std::string_view kJournalEnd = ".Jnl";

bool isJournalName(std::string_view name)
{
    return name.size() == kJournalStart.size() + 6 + kJournalEnd.size() && name.starts_with(kJournalStart)
           && name.ends_with(kJournalEnd) && isRandomPart(name.substr(kJournalStart.size(), 6));
}

std::uint64_t checksum(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

struct PlannedName
{
    Path target;
    Path temporary;
    Path kept; // the older file's second name; empty without one
    bool existed = false;
    FileId id; // the temporary's, which the target has once it is named
};

std::string journalText(const std::vector<PlannedName> &plan)
{
    std::string text = std::string(kJournalHead) + "\r\n";
    for (const PlannedName &name : plan)
        text += "file\t" + std::to_string(name.id.size) + '\t' + std::to_string(name.id.device) + '\t'
                + std::to_string(name.id.inode) + '\t' + (name.existed ? "1" : "0") + '\t' + escaped(name.target) + '\t'
                + escaped(name.temporary) + '\t' + escaped(name.kept) + "\r\n";
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(checksum(text)));
    return text + "end\t" + std::to_string(plan.size()) + '\t' + sum + "\r\n";
}

std::optional<std::uint64_t> number(std::string_view text)
{
    if (text.empty() || text.size() > 20
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (value > (UINT64_MAX - std::uint64_t(c - '0')) / 10)
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    return value;
}

std::optional<PlannedName> journalLine(std::string_view line)
{
    const std::vector<std::string_view> fields = split(line, '\t');
    if (fields.size() != 8 || fields[0] != "file" || (fields[4] != "0" && fields[4] != "1"))
        return std::nullopt;
    const auto size = number(fields[1]), device = number(fields[2]), inode = number(fields[3]);
    const auto target = unescaped(fields[5]), temporary = unescaped(fields[6]), kept = unescaped(fields[7]);
    if (!size || !device || !inode || !target || !temporary || !kept || target->empty() || temporary->empty())
        return std::nullopt;
    return PlannedName{*target, *temporary, *kept, fields[4] == "1", {*size, *device, *inode}};
}

struct Journal
{
    bool whole = false;
    std::vector<PlannedName> plan; // every line that could be read
};

Journal readJournal(const Path &path)
{
    Journal journal;
    std::string bytes;
    if (!readWhole(path, bytes))
        return journal;
    const std::vector<std::string_view> lines = wholeLines(bytes);
    bool linesWhole = !lines.empty() && lines.front() == kJournalHead;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (const auto name = journalLine(lines[i]))
            journal.plan.push_back(*name);
        else if (i + 1 != lines.size())
            linesWhole = false;
    }
    if (!linesWhole || lines.size() < 2)
        return journal;
    // The end line: the count, and the checksum of all before it; nothing after.
    const std::string_view end = lines.back();
    const std::size_t endAt = static_cast<std::size_t>(end.data() - bytes.data());
    const std::vector<std::string_view> fields = split(end, '\t');
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(checksum({bytes.data(), endAt})));
    journal.whole = fields.size() == 3 && fields[0] == "end" && number(fields[1]) == journal.plan.size()
                    && fields[2] == sum && bytes.size() == endAt + end.size() + 2
                    && std::string_view(bytes).substr(endAt + end.size()) == "\r\n";
    return journal;
}

std::vector<Path> journalsIn(const Path &folder)
{
    std::vector<Path> journals;
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
        if (isJournalName(entry->path().filename().string()))
            journals.push_back(entry->path());
    std::sort(journals.begin(), journals.end());
    return journals;
}

std::vector<Path> distinctFolders(const std::vector<PlannedName> &plan)
{
    std::vector<Path> folders;
    for (const PlannedName &name : plan) {
        const Path folder = folderOf(name.target);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

// Settles one journal that can be read whole; the step that failed otherwise.
std::optional<UnsettledCommit> settle(const Path &journal, const std::vector<PlannedName> &plan)
{
    Disk &disk = currentDisk();
    auto failed = [&](const char *action, const Path &path, int error) {
        return UnsettledCommit{journal, false, action, path, error};
    };
    // Where each file is: still under its temporary name, already named (the
    // target is the very file the temporary was), or neither.
    enum class Where { Waiting, Named, Lost };
    std::vector<Where> where;
    bool finishable = true;
    for (const PlannedName &name : plan) {
        const auto temporary = fileId(name.temporary);
        const auto target = fileId(name.target);
        if (temporary) {
            where.push_back(Where::Waiting);
            finishable = finishable && temporary->size == name.id.size;
        } else if (target && (name.id.inode != 0 ? *target == name.id : target->size == name.id.size)) {
            where.push_back(Where::Named);
        } else {
            where.push_back(Where::Lost);
            finishable = false;
        }
    }
    if (finishable) {
        for (std::size_t i = 0; i < plan.size(); ++i)
            if (where[i] == Where::Waiting)
                if (const int error = disk.rename(plan[i].temporary, plan[i].target))
                    return failed("Cannot replace", plan[i].target, error);
    } else {
        // All back as it was. The temporaries go first: once one is gone
        // the commit can no longer be finished, so a start stopped in the
        // middle of this goes on putting back.
        for (std::size_t i = 0; i < plan.size(); ++i)
            if (where[i] == Where::Waiting)
                if (const int error = disk.remove(plan[i].temporary))
                    return failed("Cannot remove", plan[i].temporary, error);
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if (where[i] != Where::Named)
                continue;
            const PlannedName &name = plan[i];
            if (!name.kept.empty() && isFileOrLink(name.kept)) {
                if (const int error = disk.rename(name.kept, name.target))
                    return failed("Cannot replace", name.target, error);
            } else if (!name.existed) {
                if (const int error = disk.remove(name.target))
                    return failed("Cannot remove", name.target, error);
            }
            // An older file with no second name (a file system without
            // links) cannot come back: the new one stays.
        }
    }
    for (const Path &folder : distinctFolders(plan))
        if (const int error = disk.syncFolder(folder))
            return failed(kCannotWrite, folder, error);
    for (const PlannedName &name : plan)
        if (!name.kept.empty() && isFileOrLink(name.kept))
            if (const int error = disk.remove(name.kept))
                return failed("Cannot remove", name.kept, error);
    if (const int error = disk.remove(journal))
        return failed("Cannot remove", journal, error);
    disk.syncFolder(folderOf(journal));
    return std::nullopt;
}

// Writes the journal of `plan` into the working folder before the first
// name is taken; returns its path, or an empty one without a working folder.
Path writeJournal(const std::vector<PlannedName> &plan)
{
    const Path folder = workingFolder();
    if (folder.empty())
        return {};
    // The older files' second names reach the disk before a journal names them.
    for (const Path &target : distinctFolders(plan))
        if (const int error = currentDisk().syncFolder(target))
            throw DiskError(kCannotWrite, target, error);
    Path journal;
    do
        journal = folder / (std::string(kJournalStart) + randomLetters() + std::string(kJournalEnd));
    while (isFileOrLink(journal));
    writeFile(journal, journalText(plan));
    return journal;
}

} // namespace

int Disk::create(const Path &path, OpenFile &file)
{
    errno = 0;
#ifdef _WIN32
    const int handle = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
    if (handle < 0)
        return errnoOr(EIO);
    file = {handle, path};
    return 0;
}

int Disk::open(const Path &path, OpenFile &file)
{
    errno = 0;
#ifdef _WIN32
    const int handle = ::_wopen(path.c_str(), _O_RDWR | _O_BINARY);
#else
    // Writing is asked only because some systems refuse to flush a file open
    // for reading; a file we may only read is flushed all the same.
    int handle = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (handle < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR))
        handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (handle < 0)
        return errnoOr(EIO);
    file = {handle, path};
    return 0;
}

int Disk::write(const OpenFile &file, std::uint64_t offset, const char *data, std::size_t size)
{
    while (size > 0) {
        errno = 0;
#ifdef _WIN32
        if (::_lseeki64(file.handle, static_cast<__int64>(offset), SEEK_SET) < 0)
            return errnoOr(EIO);
        const auto written =
            ::_write(file.handle, data, static_cast<unsigned int>(std::min<std::size_t>(size, 1 << 30)));
#else
        const auto written = ::pwrite(file.handle, data, size, static_cast<off_t>(offset));
#endif
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errnoOr(EIO);
        }
        if (written == 0)
            return ENOSPC; // no progress and no reason: the disk took nothing more
        data += written;
        offset += static_cast<std::uint64_t>(written);
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int Disk::sync(const OpenFile &file)
{
    errno = 0;
#ifdef _WIN32
    return ::_commit(file.handle) == 0 ? 0 : errnoOr(EIO);
#else
    return ::fsync(file.handle) == 0 ? 0 : errnoOr(EIO);
#endif
}

int Disk::close(OpenFile &file)
{
    if (file.handle < 0)
        return 0;
    errno = 0;
#ifdef _WIN32
    const int result = ::_close(file.handle);
#else
    const int result = ::close(file.handle);
#endif
    file.handle = -1;
    // Some file systems only report a failed write when the file is closed.
    return result == 0 ? 0 : errnoOr(EIO);
}

int Disk::syncFolder(const Path &folder)
{
#ifdef _WIN32
    // The file system keeps its own folder entries safe.
    (void)folder;
    return 0;
#else
    errno = 0;
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return errnoOr(EIO);
    const int result = ::fsync(handle) == 0 ? 0 : errnoOr(EIO);
    ::close(handle);
    return result;
#endif
}

int Disk::rename(const Path &from, const Path &to)
{
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec.value();
}

int Disk::link(const Path &from, const Path &to)
{
    std::error_code ec;
    std::filesystem::create_hard_link(from, to, ec);
    return ec.value();
}

int Disk::remove(const Path &path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return ec.value();
}

Disk &currentDisk()
{
    Disk *disk = installed();
    return disk ? *disk : realDisk();
}

Disk *installDisk(Disk *disk)
{
    return std::exchange(installed(), disk);
}

const char kCannotWrite[] = "Cannot write";

std::string errorText(int error)
{
    return std::strerror(error);
}

DiskError::DiskError(std::string action, Path path, int error)
    : std::runtime_error(action + ' ' + displayPath(path) + ": " + errorText(error)),
      m_action(std::move(action)),
      m_path(std::move(path)),
      m_error(error)
{}

WholeFile::WholeFile(Path target)
    : m_target(std::move(target))
{
    const Path folder = m_target.parent_path();
    const std::string name = m_target.filename().string();
    // Before the temporary exists, so a crash cannot leave one where the
    // next start does not look.
    noteTemporaryFolder(folderOf(m_target));
    for (int attempt = 0;; ++attempt) {
        Path temporary = folder / (name + '.' + randomLetters() + ".partial~");
        const int error = currentDisk().create(temporary, m_file);
        if (error == 0)
            break;
        if (error != EEXIST || attempt == 100)
            throw DiskError("Cannot create", m_target, error);
    }
#ifndef _WIN32
    // A file written again keeps who may read it.
    struct stat old
    {};
    if (::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_file.handle, old.st_mode & 07777);
#endif
}

WholeFile::~WholeFile()
{
    discard();
}

void WholeFile::write(std::string_view bytes)
{
    writeAt(m_bufferAt + m_buffer.size(), bytes);
}

void WholeFile::writeAt(std::uint64_t offset, std::string_view bytes)
{
    if (m_error != 0)
        throw DiskError(kCannotWrite, m_target, m_error);
    if (m_file.handle < 0)
        throw DiskError(kCannotWrite, m_target, EBADF);
    if (offset != m_bufferAt + m_buffer.size() || m_buffer.size() + bytes.size() > kGather)
        flush();
    if (m_buffer.empty())
        m_bufferAt = offset;
    if (bytes.size() >= kGather) {
        if (const int error = currentDisk().write(m_file, offset, bytes.data(), bytes.size()))
            fail(kCannotWrite, error);
        m_bufferAt = offset + bytes.size();
    } else {
        m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    }
    m_size = std::max<std::uint64_t>(m_size, offset + bytes.size());
}

void WholeFile::flush()
{
    if (m_buffer.empty())
        return;
    const int error = currentDisk().write(m_file, m_bufferAt, m_buffer.data(), m_buffer.size());
    m_bufferAt += m_buffer.size();
    m_buffer.clear();
    if (error != 0)
        fail(kCannotWrite, error);
}

void WholeFile::fail(const char *action, int error)
{
    m_error = error;
    discard();
    throw DiskError(action, m_target, error);
}

void WholeFile::finish()
{
    if (m_finished)
        return;
    if (m_error != 0)
        throw DiskError(kCannotWrite, m_target, m_error);
    if (m_file.handle < 0)
        throw DiskError(kCannotWrite, m_target, EBADF);
    flush();
    Disk &disk = currentDisk();
    if (const int error = disk.sync(m_file))
        fail(kCannotWrite, error);
    if (const int error = disk.close(m_file))
        fail(kCannotWrite, error);
    m_finished = true;
}

void WholeFile::commit()
{
    if (m_committed)
        return;
    finish();
    Disk &disk = currentDisk();
    if (const int error = disk.rename(m_file.path, m_target))
        fail("Cannot replace", error);
    m_committed = true;
    // The rename itself must survive a power cut before anything relies on
    // the new file (an original deleted, a counter advanced).
    const Path folder = m_target.parent_path().empty() ? Path(".") : m_target.parent_path();
    if (const int error = disk.syncFolder(folder))
        throw DiskError(kCannotWrite, m_target, error);
}

void WholeFile::discard() noexcept
{
    if (m_committed || m_file.path.empty())
        return;
    Disk &disk = currentDisk();
    disk.close(m_file);
    disk.remove(m_file.path);
    m_file.path.clear();
    m_buffer.clear();
}

void commitTogether(const std::vector<WholeFile *> &files)
{
    for (WholeFile *file : files)
        file->finish();

    Disk &disk = currentDisk();
    std::vector<PlannedName> plan(files.size());
    auto forgetOlder = [&] {
        for (PlannedName &name : plan)
            if (!name.kept.empty())
                disk.remove(std::exchange(name.kept, Path()));
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        PlannedName &name = plan[i];
        name.target = wholePath(files[i]->m_target);
        name.temporary = wholePath(files[i]->m_file.path);
        name.id = fileId(name.temporary).value_or(FileId{files[i]->m_size, 0, 0});
        std::error_code ec;
        name.existed = std::filesystem::is_regular_file(name.target, ec);
        if (!name.existed)
            continue;
        const Path keptAs =
            folderOf(name.target) / (name.target.filename().string() + '.' + randomLetters() + ".partial~");
        const int error = disk.link(name.target, keptAs);
        if (error == 0) {
            name.kept = keptAs;
        } else if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS) {
            forgetOlder();
            throw DiskError("Cannot replace", files[i]->m_target, error);
        }
    }
    Path journal;
    try {
        journal = writeJournal(plan);
    } catch (const DiskError &) {
        forgetOlder();
        throw;
    }

    std::size_t named = 0;
    try {
        for (; named < files.size(); ++named) {
            WholeFile &file = *files[named];
            if (const int error = disk.rename(file.m_file.path, file.m_target))
                throw DiskError("Cannot replace", file.m_target, error);
            file.m_committed = true;
        }
    } catch (...) {
        // Back to what was there: the older file under its name, or none. A
        // step that fails here keeps the journal, and the next start puts
        // back what this could not.
        bool back = true;
        for (std::size_t i = 0; i < named; ++i) {
            int error = 0;
            if (!plan[i].kept.empty()) {
                error = disk.rename(plan[i].kept, files[i]->m_target);
                if (error == 0)
                    plan[i].kept.clear();
            } else if (!plan[i].existed) {
                error = disk.remove(files[i]->m_target);
            }
            back = back && error == 0;
        }
        for (std::size_t i = named; i < files.size(); ++i)
            files[i]->discard();
        if (back) {
            for (const Path &folder : distinctFolders(plan))
                disk.syncFolder(folder);
            forgetOlder();
            if (!journal.empty())
                disk.remove(journal);
        }
        throw;
    }
    // The names reach the disk before anything relies on the new files, and
    // before the older files and the journal that would put them back go.
    for (const Path &folder : distinctFolders(plan))
        if (const int error = disk.syncFolder(folder))
            throw DiskError(kCannotWrite, folder, error);
    forgetOlder();
    if (!journal.empty()) {
        disk.remove(journal);
        disk.syncFolder(folderOf(journal));
    }
}

void setWorkingFolder(const Path &folder)
{
    WorkingNotes &notes = workingNotes();
    const std::lock_guard lock(notes.mutex);
    notes.folder = folder.empty() ? Path() : wholePath(folder);
    notes.noted = folder.empty() ? std::vector<Path>() : notedFolders(notes.folder);
}

Path workingFolder()
{
    WorkingNotes &notes = workingNotes();
    const std::lock_guard lock(notes.mutex);
    return notes.folder;
}

std::vector<UnsettledCommit> settleInterruptedCommits(const Path &workingFolder)
{
    std::vector<UnsettledCommit> unsettled;
    for (const Path &path : journalsIn(workingFolder)) {
        const Journal journal = readJournal(path);
        if (!journal.whole)
            unsettled.push_back({path, true, {}, {}, 0});
        else if (auto failed = settle(path, journal.plan))
            unsettled.push_back(*failed);
    }
    return unsettled;
}

std::vector<Path> journalPaths(const Path &workingFolder)
{
    std::vector<Path> paths;
    for (const Path &path : journalsIn(workingFolder))
        for (const PlannedName &name : readJournal(path).plan)
            for (const Path *named : {&name.target, &name.temporary, &name.kept})
                if (!named->empty())
                    paths.push_back(samePath(*named));
    return paths;
}

std::vector<Path> notedFolders(const Path &workingFolder)
{
    std::vector<Path> folders;
    std::string bytes;
    if (!readWhole(wholePath(workingFolder) / kFolderNote, bytes))
        return folders;
    for (const std::string_view line : wholeLines(bytes))
        if (const auto folder = unescaped(line);
            folder && !folder->empty() && std::find(folders.begin(), folders.end(), *folder) == folders.end())
            folders.push_back(*folder);
    return folders;
}

void dropFolderNote(const Path &workingFolder)
{
    WorkingNotes &notes = workingNotes();
    const std::lock_guard lock(notes.mutex);
    const Path folder = wholePath(workingFolder);
    if (currentDisk().remove(folder / kFolderNote) == 0)
        currentDisk().syncFolder(folder);
    if (notes.folder == folder)
        notes.noted.clear();
}

void writeFile(const Path &target, std::string_view bytes)
{
    WholeFile file(target);
    file.write(bytes);
    file.commit();
}

void copyFile(const Path &source, const Path &target)
{
    errno = 0;
#ifdef _WIN32
    const int in = ::_wopen(source.c_str(), _O_RDONLY | _O_BINARY);
#else
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (in < 0)
        throw DiskError("Cannot read", source, errnoOr(EIO));
    struct Closer
    {
        int handle;
        ~Closer()
        {
#ifdef _WIN32
            ::_close(handle);
#else
            ::close(handle);
#endif
        }
    } closer{in};

    std::error_code ec;
    const std::uintmax_t expected = std::filesystem::file_size(source, ec);
    if (ec)
        throw DiskError("Cannot read", source, ec.value());

    WholeFile copy(target);
    std::vector<char> chunk(std::size_t(1) << 20);
    for (;;) {
        errno = 0;
#ifdef _WIN32
        const auto got = ::_read(in, chunk.data(), static_cast<unsigned int>(chunk.size()));
#else
        const auto got = ::read(in, chunk.data(), chunk.size());
#endif
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw DiskError("Cannot read", source, errnoOr(EIO));
        }
        if (got == 0)
            break;
        copy.write({chunk.data(), static_cast<std::size_t>(got)});
    }
    // A source that grew or shrank under the copy would leave a copy that is
    // not the file the user chose: its original must not be deleted for it.
    if (copy.size() != expected)
        throw DiskError("Cannot read", source, EIO);
    // And the copy must hold what the disk was given.
    copy.flush();
    if (std::filesystem::file_size(copy.temporary(), ec) != expected || ec)
        throw DiskError(kCannotWrite, target, ec ? ec.value() : EIO);

    // A copied scan keeps the date the scan lists show, and who may read it.
    const auto time = std::filesystem::last_write_time(source, ec);
    if (!ec)
        std::filesystem::last_write_time(copy.temporary(), time, ec);
    const auto status = std::filesystem::status(source, ec);
    if (!ec)
        std::filesystem::permissions(copy.temporary(), status.permissions(), ec);
    copy.commit();
}

int syncFile(const Path &path)
{
    Disk &disk = currentDisk();
    OpenFile file;
    if (const int error = disk.open(path, file))
        return error;
    const int error = disk.sync(file);
    const int closed = disk.close(file);
    return error != 0 ? error : closed;
}

int syncFolder(const Path &folder)
{
    return currentDisk().syncFolder(folder);
}

bool isOwnTemporary(std::string_view fileName)
{
    constexpr std::string_view kWholeFile = ".partial~";
    if (endsWithNoCase(fileName, kWholeFile))
        return fileName.size() > kWholeFile.size();
    // "<name>.Zip.XXXXXX.part" or "<name>.Zip.XXXXXX.part.XXXXXX"
    auto dropRandomPart = [](std::string_view &rest) {
        if (rest.size() < 7 || rest[rest.size() - 7] != '.' || !isRandomPart(rest.substr(rest.size() - 6)))
            return false;
        rest.remove_suffix(7);
        return true;
    };
    std::string_view rest = fileName;
    dropRandomPart(rest);
    if (!endsWithNoCase(rest, ".part"))
        return false;
    rest.remove_suffix(5);
    return dropRandomPart(rest) && endsWithNoCase(rest, ".zip") && rest.size() > 4;
}

} // namespace disk
