#pragma once
// Whole-file reads and replace-by-rename writes shared by the readers, the
// repairs and the model file. Failures throw MeshError (FileAccess) naming
// the path.

#include "largememory.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace mesh {

// Which file a read opened, and how it stood then: a repair that replaces a
// scan must replace the file that was read, and only while it still holds
// what was read.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // time of last writing, in nanoseconds
    std::uint64_t links = 1; // its names (hard links)

    // The same file, not written since: device, inode, size and time.
    bool unchangedFrom(const FileIdentity &before) const
    {
        return device == before.device && inode == before.inode && size == before.size && modified == before.modified;
    }
};

// The file at `path` as it stands now (a symbolic link followed); nullopt
// when it cannot be looked at.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path &path);

class FileBytes
{
public:
    FileBytes() = default;
    FileBytes(largememory::Array<char> data, std::size_t size, const FileIdentity &opened = {})
        : m_data(std::move(data)),
          m_size(size),
          m_opened(opened)
    {}
    std::string_view view() const { return {m_data.get(), m_size}; }
    std::size_t size() const { return m_size; }
    // The file as it was when the read opened it; its size may differ from
    // size() when the file changed under the read.
    const FileIdentity &opened() const { return m_opened; }

private:
    largememory::Array<char> m_data;
    std::size_t m_size = 0;
    FileIdentity m_opened;
};

// The whole file; the buffer is not zero-filled first, as scans are large.
FileBytes readFileBytes(const std::filesystem::path &path);

// A file open for reading a piece at a time, for readers that never hold a
// whole large file. Throws MeshError (FileAccess) naming the path.
class OpenFile
{
public:
    explicit OpenFile(const std::filesystem::path &path);
    ~OpenFile();
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    std::uint64_t size() const { return m_size; }
    // The file as it was when it was opened; size() is its size.
    const FileIdentity &opened() const { return m_opened; }
    // Up to `length` bytes from `offset` into `into`; fewer only at the end
    // of the file. Returns the bytes read.
    std::size_t readAt(std::uint64_t offset, char *into, std::size_t length) const;

private:
    friend class SlicedRead;
    std::filesystem::path m_path;
    std::FILE *m_file = nullptr;
    std::uint64_t m_size = 0;
    FileIdentity m_opened;
};

// A large read cut into slices that the cores read in any order, alongside
// other work if the caller likes: much of a plain read's time is the kernel
// filling fresh pages of the buffer, and that spreads over the cores. Each
// slice is whole huge pages of the buffer (as many as make 4096 slices at
// most), so no two cores fill one huge page.
class SlicedRead
{
public:
    SlicedRead(const OpenFile &file, std::uint64_t offset, char *into, std::size_t length);
#ifndef _WIN32
    SlicedRead(int fd, std::uint64_t offset, char *into, std::size_t length);
#endif

    std::size_t count() const
    {
        return m_count;
    }
    std::size_t length() const
    {
        return m_length;
    }
    // Reads slice `slice` (below count()); any core, each slice once.
    void read(std::size_t slice) const;
    // Every slice read whole: false when the file ended early or a read failed.
    bool whole() const
    {
        return m_whole;
    }

private:
#ifndef _WIN32
    int m_fd;
#else
    const OpenFile *m_file;
#endif
    std::uint64_t m_offset;
    char *m_into;
    std::size_t m_length, m_slice = 0, m_first = 0, m_count = 1;
    mutable std::atomic<bool> m_whole{true};
};

// Writes the bytes whole or not at all (diskfile.h): a failure never leaves a
// half-written file in place of the old one, and throws MeshError
// (FileAccess) naming the file and the system's reason.
void replaceFileContents(const std::filesystem::path &path, std::string_view bytes);

std::string displayName(const std::filesystem::path &path);

} // namespace mesh
