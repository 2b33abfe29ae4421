#pragma once
// Walks a text line by line, taking CR LF, LF or CR as a line end. The last
// line is returned even without an end; an empty text has no lines, and a
// final line end starts no further line.

#include <bit>
#include <cstddef>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace mesh {

// The first CR or LF at or after p, or end: sixteen bytes at a time, as
// text lines are longer than a few characters.
inline const char *lineEndAt(const char *p, const char *end)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        if (const auto ends = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)))))
            return p + std::countr_zero(ends);
    }
#endif
    while (p != end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

class LineCursor
{
public:
    explicit LineCursor(std::string_view text)
        : m_text(text)
    {}

    bool next(std::string_view &line)
    {
        if (m_pos >= m_text.size())
            return false;
        const char *const begin = m_text.data() + m_pos;
        const char *const stop = m_text.data() + m_text.size();
        const char *p = lineEndAt(begin, stop);
        line = std::string_view(begin, static_cast<std::size_t>(p - begin));
        if (p != stop && *p == '\r')
            ++p;
        if (p != stop && *p == '\n' && (p == begin + line.size() || p[-1] == '\r'))
            ++p;
        m_pos = static_cast<std::size_t>(p - m_text.data());
        ++m_lineNumber;
        return true;
    }

    // 1 for the line the last next() returned.
    std::size_t lineNumber() const { return m_lineNumber; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_lineNumber = 0;
};

} // namespace mesh
