/*
 * Allocates large buffers on 2 MB boundaries and passes memory advice about them to the Linux
 * kernel: huge pages for whole 2 MB extents, early population of pages, and the return of pages no
 * longer needed. Each advice call first trims its range to whole units, since madvise works on
 * page-aligned extents; on other systems the advice calls do nothing. allocate and release must be
 * given the same size so that both pick the same alignment.
 */
#include "largememory.h"

#include <cstdint>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace largememory {

namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::size_t kHugePiece = std::size_t(4) << 20;
constexpr std::size_t kSmallPiece = std::size_t(256) << 10;

// unit must be a power of two: downTo(5000, 4096) is 4096 and upTo(5000, 4096) is 8192.
std::uintptr_t downTo(std::uintptr_t at, std::uintptr_t unit)
{
    return at & ~(unit - 1);
}

std::uintptr_t upTo(std::uintptr_t at, std::uintptr_t unit)
{
    return downTo(at + unit - 1, unit);
}

std::size_t alignmentFor(std::size_t bytes)
{
    return bytes >= kLargeBuffer ? kHugePage : alignof(std::max_align_t);
}

// Rounded up to whole alignment units, so the last huge page is whole too.
std::size_t roundedSize(std::size_t bytes, std::size_t alignment)
{
    // A zero-byte request still gets one whole unit: 0 bytes at 16-byte alignment gives 16, and 3
    // MB at 2 MB alignment gives 4 MB.
    bytes = std::max<std::size_t>(bytes, 1);
    return (bytes + alignment - 1) / alignment * alignment;
}

} // namespace

void adviseHugePages(void *data, std::size_t bytes)
{
#ifdef __linux__
    if (!data || bytes < kHugePage)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Data at 1 MB with 4 MB of length is advised only over [2 MB, 4 MB); a range holding no whole
    // huge page is skipped.
    const std::uintptr_t begin = upTo(start, kHugePage);
    const std::uintptr_t end = downTo(start + bytes, kHugePage);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

std::vector<Range> populatePieces(const std::vector<Range> &ranges)
{
    std::vector<Range> pieces;
    const auto cut = [&](std::uintptr_t begin, std::uintptr_t end, std::size_t piece) {
        for (std::uintptr_t at = begin; at < end; at += piece)
            pieces.push_back({reinterpret_cast<void *>(at), std::min<std::size_t>(piece, end - at)});
    };
    for (const Range &r : ranges) {
        if (!r.data || r.bytes == 0)
            continue;
        const auto start = reinterpret_cast<std::uintptr_t>(r.data);
        const std::uintptr_t first = downTo(start, kPage);
        const std::uintptr_t last = upTo(start + r.bytes, kPage);
        std::uintptr_t hugeBegin = upTo(start, kHugePage);
        std::uintptr_t hugeEnd = downTo(start + r.bytes, kHugePage);
        // With no whole huge page inside, both bounds move to last, so the first cut covers the
        // whole range in small pieces and the other two cuts are empty.
        if (hugeEnd <= hugeBegin)
            hugeBegin = hugeEnd = last;
        cut(first, hugeBegin, kSmallPiece);
        cut(hugeBegin, hugeEnd, kHugePiece);
        cut(hugeEnd, last, kSmallPiece);
    }
    return pieces;
}

void populate(const Range &piece)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    ::madvise(piece.data, piece.bytes, MADV_POPULATE_WRITE);
#else
    (void)piece;
#endif
}

void giveBack(void *data, std::size_t bytes, bool hugePagesOnly) noexcept
{
#ifdef __linux__
    const std::uintptr_t unit = hugePagesOnly ? kHugePage : kPage;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = upTo(start, unit);
    const std::uintptr_t end = downTo(start + bytes, unit);
    // The null check comes after the arithmetic but before madvise, so a null buffer gives nothing
    // back.
    if (data && end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
#else
    (void)data;
    (void)bytes;
    (void)hugePagesOnly;
#endif
}

void *allocate(std::size_t bytes)
{
    const std::size_t alignment = alignmentFor(bytes);
    const std::size_t rounded = roundedSize(bytes, alignment);
    // release() recomputes this alignment from the size alone, so a different size there could
    // pick the wrong aligned delete.
    void *data = ::operator new(rounded, std::align_val_t(alignment));
    adviseHugePages(data, rounded);
    return data;
}

void release(void *data, std::size_t bytes) noexcept
{
    ::operator delete(data, std::align_val_t(alignmentFor(bytes)));
}

} // namespace largememory
