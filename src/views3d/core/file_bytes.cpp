/*
 * Reads whole files, or pieces of an open file, into memory, and raises MeshError of kind
 * FileAccess with the path and the system's reason when opening, stat or reading fails. A
 * FileIdentity (device, inode, size, modification time in nanoseconds, link count) is taken from
 * the open handle at opening and travels with the bytes. On POSIX, reads of 8 MiB or more are
 * split by SlicedRead into slices aligned to the buffer's addresses and read with pread on every
 * core. If a sliced read comes short, a plain read loop takes over and follows the file to its
 * real end. replaceFileContents routes writes through disk::writeFile and reports its errors the
 * same way.
 */
#include "file_bytes.h"

#include "diskfile.h"
#include "mesh_model.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "largememory.h"
#include "parallel.h"

namespace mesh {

namespace {

struct FileCloser
{
    // Deleter for FilePtr, so the stream is closed when an exception leaves readFileBytes.
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Builds a message of the form "what path: reason"; an err of 0 adds no reason.
[[noreturn]] void failAccess(const std::string &what, const std::filesystem::path &path, int err)
{
    std::string message = what + " " + displayName(path);
    if (err != 0)
        message += ": " + std::string(std::strerror(err));
    throw MeshError(MeshError::Kind::FileAccess, message);
}

#ifdef _WIN32
using Status = struct _stat64;
#else
using Status = struct stat;
#endif

FileIdentity identityFrom(const Status &status)
{
    FileIdentity id;
    id.device = static_cast<std::uint64_t>(status.st_dev);
    id.inode = static_cast<std::uint64_t>(status.st_ino);
    id.size = static_cast<std::uint64_t>(status.st_size);
#ifdef _WIN32
    // Windows gives whole seconds here, scaled to nanoseconds; POSIX adds the nanosecond part.
    id.modified = std::int64_t(status.st_mtime) * 1000000000;
#else
    id.modified = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
#endif
    id.links = static_cast<std::uint64_t>(status.st_nlink);
    return id;
}

// The file open for reading as `file`, as it stands at its opening.
FileIdentity openedIdentity(std::FILE *file, const std::filesystem::path &path)
{
    // Uses fstat on the open handle, so the identity describes the file actually opened even if
    // the path is later replaced.
    Status status{};
#ifdef _WIN32
    const int result = ::_fstat64(_fileno(file), &status);
#else
    const int result = ::fstat(fileno(file), &status);
#endif
    // Unlike fileIdentity, a failure here throws, because the file is already open.
    if (result != 0)
        failAccess("Cannot read the size of", path, errno);
    return identityFrom(status);
}

} // namespace

std::string displayName(const std::filesystem::path &path)
{
    return path.string();
}

std::optional<FileIdentity> fileIdentity(const std::filesystem::path &path)
{
    Status status{};
#ifdef _WIN32
    const int result = ::_wstat64(path.c_str(), &status);
#else
    const int result = ::stat(path.c_str(), &status);
#endif
    // Any stat failure, including a missing file, gives nullopt.
    if (result != 0)
        return std::nullopt;
    return identityFrom(status);
}

#ifndef _WIN32
namespace {

// Reads [offset, offset + length) of the file into `into`; false when the
// file ended early or pread failed.
bool preadWhole(int fd, std::uint64_t offset, char *into, std::size_t length)
{
    // pread may return fewer bytes than asked, so the loop continues from where it stopped. EINTR
    // is retried, and 0 means the file ended early.
    for (std::size_t at = 0; at < length;) {
        const ssize_t got = ::pread(fd, into + at, length - at, static_cast<off_t>(offset + at));
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            return false;
        }
        at += static_cast<std::size_t>(got);
    }
    return true;
}

bool readSlicesOnEveryCore(int fd, std::uint64_t offset, char *into, std::size_t length)
{
    const SlicedRead read(fd, offset, into, length);
    // Each slice runs as its own job; any short slice makes whole() false.
    runEach(read.count(), [&](std::size_t j) { read.read(j); });
    return read.whole();
}

// The whole file in slices; nullopt when the file changed size under the
// read, or pread failed: the caller then reads it the plain way.
std::optional<FileBytes> readInSlices(int fd, std::size_t size, const FileIdentity &opened)
{
    auto data = largememory::makeArray<char>(size);
    char probe;
    // Reading one byte at offset size must hit the end. If the file grew, the sliced copy is
    // dropped and the caller reads the plain way.
    if (!readSlicesOnEveryCore(fd, 0, data.get(), size) || ::pread(fd, &probe, 1, static_cast<off_t>(size)) != 0)
        return std::nullopt;
    return FileBytes(std::move(data), size, opened);
}

} // namespace

SlicedRead::SlicedRead(int fd, std::uint64_t offset, char *into, std::size_t length)
    : m_fd(fd),
      m_offset(offset),
      m_into(into),
      m_length(length)
{
    constexpr std::uintptr_t kHugePage = largememory::kHugePage;
    const auto start = reinterpret_cast<std::uintptr_t>(into);
    // The slice is a whole number of huge pages, at least one, and grows so there are at most
    // about 4096 slices. For example, 10000 huge pages gives (10000 + 4095) / 4096 = 3 pages a
    // slice.
    m_slice = kHugePage * std::max<std::uintptr_t>(1, (length / kHugePage + 4095) / 4096);
    // Distance from the buffer's start to the next slice boundary, from 1 to m_slice. For example,
    // start 100 and slice 1000 give 900; an aligned start gives a whole slice.
    m_first = (start / m_slice + 1) * m_slice - start;
    // For example, length 3000, first 900, slice 1000 gives 1 + 3 = 4 slices: [0,900), [900,1900),
    // [1900,2900), [2900,3000).
    m_count = length <= m_first ? 1 : 1 + (length - m_first + m_slice - 1) / m_slice;
}

SlicedRead::SlicedRead(const OpenFile &file, std::uint64_t offset, char *into, std::size_t length)
    : SlicedRead(fileno(file.m_file), offset, into, length)
{}

void SlicedRead::read(std::size_t slice) const
{
    // Slice j covers [cut(j), cut(j + 1)): the first ends where the buffer's
    // addresses reach a whole slice.
    const auto cut = [&](std::size_t j) {
        // The last cut is clamped to the length, so the final slice may be short.
        return j == 0 ? std::size_t(0) : std::min<std::size_t>(m_length, m_first + (j - 1) * m_slice);
    };
    const std::size_t from = cut(slice), to = cut(slice + 1);
    if (!preadWhole(m_fd, m_offset + from, m_into + from, to - from))
        m_whole = false;
}
#else
// One slice: the file's reads take turns.
SlicedRead::SlicedRead(const OpenFile &file, std::uint64_t offset, char *into, std::size_t length)
    : m_file(&file),
      m_offset(offset),
      m_into(into),
      m_length(length)
{}

void SlicedRead::read(std::size_t) const
{
    // Any short read marks the whole read as incomplete.
    if (m_file->readAt(m_offset, m_into, m_length) != m_length)
        m_whole = false;
}
#endif

FileBytes readFileBytes(const std::filesystem::path &path)
{
    FilePtr file(std::fopen(path.string().c_str(), "rb"));
    if (!file)
        failAccess("Cannot open", path, errno);
    // Turns off stdio's buffering for this stream.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    const FileIdentity opened = openedIdentity(file.get(), path);
    const std::uint64_t expected = opened.size;
#ifndef _WIN32
    // The sliced path runs only on POSIX and only for files of 8 MiB or more.
    if (expected >= (8u << 20)) {
        if (std::optional<FileBytes> sliced =
                readInSlices(fileno(file.get()), static_cast<std::size_t>(expected), opened))
            return std::move(*sliced);
    }
#endif
    // The size is only a hint: read until the end, growing if the file grew.
    std::size_t capacity = static_cast<std::size_t>(expected) + 1;
    // One byte more than expected, so a file still at its opened size ends in one fread with size
    // < capacity.
    auto data = largememory::makeArray<char>(capacity);
    std::size_t size = 0;
    for (;;) {
        const std::size_t got = std::fread(data.get() + size, 1, capacity - size, file.get());
        size += got;
        // A short fill means end of file or an error; ferror tells which.
        if (size < capacity) {
            if (std::ferror(file.get()))
                failAccess("Cannot read", path, errno);
            break;
        }
        // If the file grew, the buffer doubles and reading goes on. For example, expected 100
        // gives capacity 101; a file of 150 fills 101, doubles to 202, then reads 49 and stops.
        auto bigger = largememory::makeArray<char>(capacity * 2);
        std::memcpy(bigger.get(), data.get(), size);
        data = std::move(bigger);
        capacity *= 2;
    }
    // The size is what was actually read, which can differ from opened.size.
    return FileBytes(std::move(data), size, opened);
}

OpenFile::OpenFile(const std::filesystem::path &path)
    : m_path(path),
      m_file(std::fopen(path.string().c_str(), "rb"))
{
    if (!m_file)
        failAccess("Cannot open", path, errno);
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    // A throwing constructor runs no destructor, so the stream is closed here before rethrowing.
    try {
        m_opened = openedIdentity(m_file, path);
    } catch (...) {
        std::fclose(m_file);
        throw;
    }
    // The size is fixed at opening; readAt uses it only to size the sliced read.
    m_size = m_opened.size;
}

OpenFile::~OpenFile()
{
    std::fclose(m_file);
}

std::size_t OpenFile::readAt(std::uint64_t offset, char *into, std::size_t length) const
{
    std::size_t done = 0;
#ifndef _WIN32
    const int fd = fileno(m_file);
    // Large pieces are read in slices on every core, as whole files are.
    const std::uint64_t available = offset < m_size ? m_size - offset : 0;
    // Clamped to the bytes before the opened end: an offset past the size gives 0 and skips
    // slicing.
    const std::size_t expected = static_cast<std::size_t>(std::min<std::uint64_t>(length, available));
    // Where the slices come short the file changed under the read: the plain
    // loop below finds out how.
    if (expected >= (8u << 20) && coreCount() > 1 && readSlicesOnEveryCore(fd, offset, into, expected))
        done = expected;
    // After a good sliced read, this loop reads only bytes past the opened size, if the file grew.
    // After a failed one, done is still 0 and everything is read again.
    while (done < length) {
        const ssize_t got = ::pread(fd, into + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failAccess("Cannot read", m_path, errno);
        // End of file: the return is then less than length.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
#else
    if (_fseeki64(m_file, static_cast<__int64>(offset), SEEK_SET) != 0)
        failAccess("Cannot read", m_path, errno);
    done = std::fread(into, 1, length, m_file);
    if (done < length && std::ferror(m_file))
        failAccess("Cannot read", m_path, errno);
#endif
    // Short only when the file ended before offset + length.
    return done;
}

void replaceFileContents(const std::filesystem::path &path, std::string_view bytes)
{
    try {
        disk::writeFile(path, bytes);
    } catch (const disk::DiskError &error) {
        // The disk error's action and error code become a FileAccess MeshError for this path.
        failAccess(error.action(), path, error.error());
    }
}

} // namespace mesh
