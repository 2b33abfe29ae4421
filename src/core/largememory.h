#pragma once
// Memory for large buffers that are filled at once: scan arrays, read
// buffers, pictures. The kernel hands out fresh memory a page at a time, and
// on some machines each 4 KB page costs more than the bytes that fill it, so
// a large buffer asks for transparent huge pages (Linux) and its memory
// arrives 2 MB at a time. Only advice: contents and sizes never change, and
// where the kernel cannot follow it memory comes in plain pages. Plain C++,
// so the mesh core uses it without Qt.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace largememory {

// Below this a buffer is allocated as any other.
inline constexpr std::size_t kLargeBuffer = std::size_t(1) << 20;
// The huge page that large buffers are laid out in.
inline constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Asks for huge pages over the whole 2 MB extents inside [data, data + bytes).
// Call it before the buffer is first written; small buffers are left alone.
void adviseHugePages(void *data, std::size_t bytes);

// Uninitialised room for `bytes`: a large buffer starts on a huge page and
// fills whole ones, so all of it can come in huge pages, advised before
// anything touches it. Free it with release() and the same size. Throws
// std::bad_alloc.
void *allocate(std::size_t bytes);
void release(void *data, std::size_t bytes) noexcept;

// The whole pages inside [data, data + bytes) go back to the system while
// the buffer stays allocated: a reader that has done with part of a large
// buffer no longer holds its memory. Those pages read as zero if they are
// touched again. Giving back part of a huge page splits it, which costs
// more than the page: `hugePagesOnly` gives back whole huge pages only, for
// a reader that will give back the rest at once later. Where the system
// cannot, nothing changes.
void giveBack(void *data, std::size_t bytes, bool hugePagesOnly = false) noexcept;

// allocate() for `count` trivial values, freed by its owner.
struct Release
{
    std::size_t bytes = 0;
    void operator()(void *data) const noexcept { release(data, bytes); }
};
template <class T>
using Array = std::unique_ptr<T[], Release>;

template <class T>
Array<T> makeArray(std::size_t count)
{
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
    static_assert(alignof(T) <= alignof(std::max_align_t));
    const std::size_t bytes = count * sizeof(T);
    return Array<T>(static_cast<T *>(allocate(bytes)), Release{bytes});
}

// The allocator of vectors that grow large (a scan's arrays): their storage
// comes from allocate(), so a large one starts on a huge page and fills whole
// ones, whatever the C library does with blocks of its own.
template <class T>
struct Allocator
{
    using value_type = T;
    Allocator() = default;
    template <class U>
    constexpr Allocator(const Allocator<U> &) noexcept
    {}
    T *allocate(std::size_t count) { return static_cast<T *>(largememory::allocate(count * sizeof(T))); }
    void deallocate(T *data, std::size_t count) noexcept { release(data, count * sizeof(T)); }
    friend bool operator==(const Allocator &, const Allocator &) { return true; }
};
template <class T>
using Vector = std::vector<T, Allocator<T>>;

// A stretch of memory.
struct Range
{
    void *data;
    std::size_t bytes;
};

// Has the kernel hand over the memory of the ranges now rather than a page at
// a time on the first write of the one core that fills it. The ranges are cut
// into pieces, a few megabytes where huge pages can come and smaller ones in
// the pages around them, and `runEach(count, job)` shares job(0) ..
// job(count - 1) out among the cores. Only advice too: the pieces cover whole
// pages, and handing over a page already there changes nothing in it.
std::vector<Range> populatePieces(const std::vector<Range> &ranges);
void populate(const Range &piece);

template <class RunEach>
void populate(const std::vector<Range> &ranges, const RunEach &runEach)
{
    const std::vector<Range> pieces = populatePieces(ranges);
    runEach(pieces.size(), [&](std::size_t j) { populate(pieces[j]); });
}

// reserve() for a vector about to be filled with `count` elements: the whole
// huge pages of its new storage are advised before anything is written.
template <class T, class A>
void reserve(std::vector<T, A> &v, std::size_t count)
{
    if (count <= v.capacity())
        return;
    v.reserve(count);
    adviseHugePages(v.data(), v.capacity() * sizeof(T));
}

// resize() of an empty vector to `count` elements, in fresh memory advised first.
template <class T, class A>
void resize(std::vector<T, A> &v, std::size_t count)
{
    reserve(v, count);
    v.resize(count);
}

template <class T, class A>
void resize(std::vector<T, A> &v, std::size_t count, const T &value)
{
    reserve(v, count);
    v.resize(count, value);
}

} // namespace largememory
