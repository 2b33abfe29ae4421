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
#include <string_view>

namespace mesh {

class FileBytes
{
public:
    FileBytes() = default;
    FileBytes(largememory::Array<char> data, std::size_t size)
        : m_data(std::move(data)),
          m_size(size)
    {}
    std::string_view view() const { return {m_data.get(), m_size}; }
    std::size_t size() const { return m_size; }

private:
    largememory::Array<char> m_data;
    std::size_t m_size = 0;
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
    // Up to `length` bytes from `offset` into `into`; fewer only at the end
    // of the file. Returns the bytes read.
    std::size_t readAt(std::uint64_t offset, char *into, std::size_t length) const;

private:
    friend class SlicedRead;
    std::filesystem::path m_path;
    std::FILE *m_file = nullptr;
    std::uint64_t m_size = 0;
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
