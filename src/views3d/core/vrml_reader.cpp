#include "vrml_reader.h"

#include "file_bytes.h"
#include "largememory.h"
#include "leading_number.h"
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace mesh {

namespace {

std::atomic<std::uint64_t> g_readsInOrder{0};
std::function<void(std::uint64_t)> g_windowWatcher;

// Real scans nest a handful of levels; the limit keeps the recursive parser
// far from the end of any thread's stack.
constexpr int kMaxNesting = 200;
// USE can repeat a part exponentially often ("A uses B twice, B uses C
// twice ..."); these bound the walk over the scene and the shapes it makes.
constexpr std::size_t kMaxNodeVisits = 4'000'000;
constexpr std::size_t kMaxShapeInstances = 100'000;
// Output elements (vertices plus triangles) allowed: a fixed allowance plus
// a multiple of the numbers the file itself holds.
constexpr std::uint64_t kBaseGeometryBudget = 16'000'000;
constexpr std::uint64_t kGeometryPerNumber = 4;

struct ParseFailure
{
    std::size_t offset;
    std::string why;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '\f' || c == '\v';
}

bool isPunctuation(char c)
{
    return c == '[' || c == ']' || c == '{' || c == '}' || c == '"' || c == '#';
}

// A token as the user would recognise it in a message: short, printable.
std::string quoteToken(std::string_view token)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < token.size() && i < 24; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (token.size() > 24)
        out += "...";
    return out + "\"";
}

// The line of an offset in the text.
std::size_t lineOf(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    for (std::size_t at = 0; at < offset; ++at) {
        if (text[at] == '\n')
            ++line;
        else if (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))
            ++line;
    }
    return line;
}

// The file changed size while it was read a window at a time.
struct FileChanged
{};

// The text the parser reads: a whole text in memory, or a file read a window
// at a time as the parser comes to it. The file's buffer has the file's size
// and what has been read stays where it is, so the parser's views of it stay
// valid; the pages of a number list go back once the list is read, so a
// scan's memory holds its lists and the window being read rather than its
// whole text.
class TextSource
{
public:
    explicit TextSource(std::string_view whole)
        : m_text(whole),
          m_size(whole.size())
    {}
    explicit TextSource(const OpenFile &file)
        : m_file(&file),
          m_buffer(largememory::makeArray<char>(static_cast<std::size_t>(file.size()))),
          m_text(m_buffer.get(), 0),
          m_size(static_cast<std::size_t>(file.size()))
    {}

    // What has been read so far, from the start.
    std::string_view text() const { return m_text; }
    // The whole text's size.
    std::size_t size() const { return m_size; }

    // The next window as slices the caller's cores read, alongside other
    // work if it likes, before take(); left empty at the end of the text.
    void nextWindow(std::optional<SlicedRead> &window) const
    {
        window.reset();
        if (!m_file || m_text.size() == m_size)
            return;
        const std::size_t length = std::max<std::size_t>((std::size_t(8) << 20) / parallelism().grainDivisor, 1);
        const std::size_t from = m_text.size();
        window.emplace(*m_file, from, m_buffer.get() + from, std::min(length, m_size - from));
    }

    // The text reaches the end of `window`, every slice of which has been
    // read. Throws FileChanged when one came short.
    void take(const SlicedRead &window)
    {
        if (!window.whole())
            throw FileChanged{};
        m_text = {m_buffer.get(), m_text.size() + window.length()};
        if (g_windowWatcher)
            g_windowWatcher(m_text.size());
    }

    // Reads the next window; false at the end of the text. Throws FileChanged.
    bool more()
    {
        std::optional<SlicedRead> window;
        nextWindow(window);
        if (!window)
            return false;
        runEach(window->count(), [&](std::size_t j) { window->read(j); });
        take(*window);
        return true;
    }

    // Throws FileChanged when the file has grown since it was opened.
    void checkWhole() const
    {
        char probe;
        if (m_file && m_file->readAt(m_size, &probe, 1) != 0)
            throw FileChanged{};
    }

    // The text in [from, to) is done with: its whole pages go back, or
    // its whole huge pages only while more of it is to come (see
    // largememory::giveBack()). Views of the text outside it stay valid.
    void doneWith(std::size_t from, std::size_t to, bool moreToCome)
    {
        if (m_file && to > from)
            largememory::giveBack(m_buffer.get() + from, to - from, moreToCome);
    }

private:
    const OpenFile *m_file = nullptr;
    largememory::Array<char> m_buffer;
    std::string_view m_text;
    std::size_t m_size = 0;
};

bool parseDouble(std::string_view token, double &value)
{
    // The one-pass read gives from_chars's double to the bit; it also reads
    // an underflow as zero, tells an overflow, and reads no "inf" or "nan".
    const ParsedNumber n = leadingNumberAt(token.data(), token.data() + token.size());
    if (n.length == 0 || n.length != token.size() || !n.finite)
        return false;
    value = n.value;
    return true;
}

std::uint8_t colourByte(double v)
{
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0, 1.0) * 255.0));
}

// A colour's number as the byte it becomes: the mesh's colours are bytes, so
// a colour list is kept as bytes from the start, a quarter of its size as
// numbers.
bool parseChannel(std::string_view token, std::uint8_t &value)
{
    double v;
    if (!parseDouble(token, v))
        return false;
    value = colourByte(v);
    return true;
}

bool parseInt(std::string_view token, std::int32_t &value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        negative = token[i++] == '-';
    int base = 10;
    if (token.size() - i > 2 && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= token.size())
        return false;
    std::int64_t v = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v * base + digit;
        if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    v = negative ? -v : v;
    if (v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// Separators of a number list, as a table: the lists are most of a scan.
struct SpaceTable
{
    bool is[256] = {};
    constexpr SpaceTable()
    {
        for (const char c : {' ', '\t', '\n', '\r', ',', '\f', '\v'})
            is[static_cast<unsigned char>(c)] = true;
    }
};
constexpr SpaceTable kSpace;

// The common case of an index, a plain decimal; anything else (hex, a sign
// before zero digits, overflow) is left to parseInt.
inline bool fastInt(const char *&p, const char *end, std::int32_t &value)
{
    const char *q = p;
    const bool negative = *q == '-';
    if (negative)
        ++q;
    const char *const digits = q;
    std::uint64_t v = 0; // nine digits at most, within an int32
    if (!detail::shortNumber(q, end, v) || q - digits > 9 || (q != end && !kSpace.is[static_cast<unsigned char>(*q)]))
        return false;
    value = negative ? -static_cast<std::int32_t>(v) : static_cast<std::int32_t>(v);
    p = q;
    return true;
}

// A real number read where it stands, by the one-pass read parseDouble()
// makes of its token, when it ends at a separator; anything else is left to
// parseDouble() with its token.
inline bool fastDouble(const char *&p, const char *end, double &value)
{
    const ParsedNumber n = leadingNumberAt(p, end);
    const char *const after = p + n.length;
    if (n.length == 0 || !n.finite || (after != end && !kSpace.is[static_cast<unsigned char>(*after)]))
        return false;
    value = n.value;
    p = after;
    return true;
}

// How many numbers (runs of anything but separators) [p, end) holds; p is
// at a separator or at the start of the list. The lists are most of a scan,
// so 64 bytes are looked at once where the machine can.
std::size_t countTokens(const char *p, const char *end)
{
    std::size_t count = 0;
    bool inToken = false; // the byte before p belongs to a number
#ifdef __SSE2__
    const __m128i nine = _mm_set1_epi8(9), four = _mm_set1_epi8(4), blank = _mm_set1_epi8(' '),
                  comma = _mm_set1_epi8(',');
    for (; end - p >= 64; p += 64) {
        std::uint64_t separators = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
            // Tab, LF, vertical tab, form feed and CR are 9 to 13.
            const __m128i fromNine = _mm_sub_epi8(bytes, nine);
            const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(fromNine, four), fromNine);
            const __m128i separator =
                _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(bytes, blank), _mm_cmpeq_epi8(bytes, comma)));
            separators |= std::uint64_t(unsigned(_mm_movemask_epi8(separator))) << (16 * k);
        }
        const std::uint64_t token = ~separators;
        count += static_cast<std::size_t>(std::popcount(token & ~((token << 1) | std::uint64_t(inToken))));
        inToken = (token >> 63) != 0;
    }
#endif
    for (; p != end; ++p) {
        const bool token = !kSpace.is[static_cast<unsigned char>(*p)];
        count += token && !inToken;
        inToken = token;
    }
    return count;
}

// The vectors of the number lists leave a new element unset: every element
// is written by the read that sized its list, on every core, so zeroing
// them all first on one core would only cost time. Their memory is a scan
// array's (largememory.h).
template <class T>
struct UnsetAllocator : largememory::Allocator<T>
{
    UnsetAllocator() = default;
    template <class U>
    constexpr UnsetAllocator(const UnsetAllocator<U> &) noexcept
    {}
    template <class U>
    void construct(U *at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void *>(at)) U;
    }
    template <class U, class... Args>
    void construct(U *at, Args &&...args)
    {
        ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }
};
template <class T>
using NumberVector = std::vector<T, UnsetAllocator<T>>;

bool parseValue(std::string_view token, double &value)
{
    return parseDouble(token, value);
}
bool parseValue(std::string_view token, std::uint8_t &value)
{
    return parseChannel(token, value);
}
bool parseValue(std::string_view token, std::int32_t &value)
{
    return parseInt(token, value);
}

// The numbers of [p, end) into `value` onwards; false at a token that is no
// number of the kind.
template <class T>
bool readSlice(const char *p, const char *const end, T *value)
{
    while (p != end) {
        if (kSpace.is[static_cast<unsigned char>(*p)]) {
            ++p;
            continue;
        }
        if constexpr (std::is_same_v<T, std::int32_t>) {
            if (fastInt(p, end, *value)) {
                ++value;
                continue;
            }
        } else {
            double number;
            if (fastDouble(p, end, number)) {
                if constexpr (std::is_same_v<T, std::uint8_t>)
                    *value++ = colourByte(number);
                else
                    *value++ = number;
                continue;
            }
        }
        const char *const tokenStart = p;
        while (p != end && !kSpace.is[static_cast<unsigned char>(*p)])
            ++p;
        if (!parseValue(std::string_view(tokenStart, static_cast<std::size_t>(p - tokenStart)), *value++))
            return false;
    }
    return true;
}

// One slice of a list, cut at white space, and where its numbers go.
struct ListSlice
{
    const char *begin, *end;
    std::size_t count = 0, at = 0;
};

std::vector<ListSlice> sliceList(std::string_view body)
{
    std::vector<ListSlice> slices;
    const std::size_t pieces = pieceCount(body.size(), 1 << 17);
    std::size_t from = 0;
    for (std::size_t j = 1; j <= pieces; ++j) {
        std::size_t to = j == pieces ? body.size() : std::max(from, body.size() * j / pieces);
        while (to < body.size() && !kSpace.is[static_cast<unsigned char>(body[to])])
            ++to;
        slices.push_back({body.data() + from, body.data() + to});
        from = to;
    }
    return slices;
}

// Gives the counted slices their places after the numbers `out` holds and
// grows it to hold them. A list read a window at a time may go on for
// `bytesAhead` more bytes: the vector then gets room for them at the rate of
// numbers these slices show, so that it is not moved as it grows.
template <class T>
void makeRoom(std::vector<ListSlice> &slices, NumberVector<T> &out, std::size_t bytesAhead)
{
    std::size_t total = out.size();
    for (ListSlice &slice : slices) {
        slice.at = total;
        total += slice.count;
    }
    if (total > out.capacity()) {
        const auto bytes = slices.empty() ? 0 : static_cast<std::size_t>(slices.back().end - slices.front().begin);
        // A number and its separator take two bytes at least.
        const double rate =
            bytes < (std::size_t(64) << 10) ? 0.5 : std::min(0.5, double(total - out.size()) / double(bytes));
        try {
            largememory::reserve(out, total + static_cast<std::size_t>(rate * double(bytesAhead)));
        } catch (const std::bad_alloc &) {
            // The system will not promise that much address space: the room
            // these numbers need is enough, if slower as the list grows.
            largememory::reserve(out, total);
        }
    }
    out.resize(total);
}

// The pieces in which the memory of out[from, to) is handed over.
template <class T>
std::vector<largememory::Range> roomPieces(NumberVector<T> &out, std::size_t from, std::size_t to)
{
    if (to <= from)
        return {};
    return largememory::populatePieces({{out.data() + from, (to - from) * sizeof(T)}});
}

// The numbers of the slices read on every core into the places makeRoom()
// gave them, with other `alongside` jobs. False when a token is no number of
// the kind; the caller then reads the file again in order, which names the
// fault.
template <class T>
bool readSlices(const std::vector<ListSlice> &slices, NumberVector<T> &out,
                const std::vector<std::function<void()>> &alongside = {})
{
    std::atomic<bool> failed{false};
    const std::size_t others = alongside.size();
    runEach(others + slices.size(), [&](std::size_t j) {
        if (j < others) {
            alongside[j]();
            return;
        }
        const ListSlice &slice = slices[j - others];
        if (!readSlice(slice.begin, slice.end, out.data() + slice.at))
            failed = true;
    });
    return !failed;
}

// The numbers of a whole list's `body` added to `out` on every core: each
// slice's numbers counted, the vector grown and its new memory handed over,
// then the slices read straight into their places.
template <class T>
bool appendList(std::string_view body, NumberVector<T> &out)
{
    std::vector<ListSlice> slices = sliceList(body);
    runEach(slices.size(), [&](std::size_t j) { slices[j].count = countTokens(slices[j].begin, slices[j].end); });
    const std::size_t before = out.size();
    makeRoom(slices, out, 0);
    largememory::populate(roomPieces(out, before, out.size()), runEach);
    return readSlices(slices, out);
}

// The slices of a list that begins at `from` in the text read so far, up to
// its "]" (the offset returned) or, where the text up to its last white
// space holds none, up to that (npos returned): the number it cuts may go on
// in the next window. The "]" is looked for on every core while the numbers
// before it are counted.
std::size_t sliceListInWindow(std::string_view text, std::size_t from, std::vector<ListSlice> &slices)
{
    std::size_t cut = text.size();
    while (cut > from && !kSpace.is[static_cast<unsigned char>(text[cut - 1])])
        --cut;
    slices = sliceList(text.substr(from, cut - from));
    std::vector<std::size_t> closes(slices.size(), std::string_view::npos);
    runEach(slices.size(), [&](std::size_t j) {
        ListSlice &slice = slices[j];
        if (const void *close = std::memchr(slice.begin, ']', static_cast<std::size_t>(slice.end - slice.begin))) {
            slice.end = static_cast<const char *>(close);
            closes[j] = static_cast<std::size_t>(slice.end - text.data());
        }
        slice.count = countTokens(slice.begin, slice.end);
    });
    const auto closed =
        std::find_if(closes.begin(), closes.end(), [](std::size_t c) { return c != std::string_view::npos; });
    if (closed == closes.end())
        return std::string_view::npos;
    slices.resize(static_cast<std::size_t>(closed - closes.begin()) + 1);
    return *closed;
}

class Lexer
{
public:
    Lexer(TextSource &source, std::size_t start)
        : m_source(source),
          m_text(source.text()),
          m_pos(start)
    {}

    [[noreturn]] void failAt(std::size_t offset, std::string why) const { throw ParseFailure{offset, std::move(why)}; }
    [[noreturn]] void fail(std::string why) const { failAt(m_pos, std::move(why)); }

    // Whether the text reaches `offset`, reading on as far as it must.
    bool has(std::size_t offset)
    {
        while (offset >= m_text.size()) {
            if (!m_source.more())
                return false;
            m_text = m_source.text();
        }
        return true;
    }

    // The text has been read on by another hand.
    void textGrew() { m_text = m_source.text(); }

    void skipSpace()
    {
        while (has(m_pos)) {
            const char c = m_text[m_pos];
            if (isSpace(c)) {
                ++m_pos;
            } else if (c == '#') {
                while (has(m_pos) && m_text[m_pos] != '\n' && m_text[m_pos] != '\r')
                    ++m_pos;
            } else {
                break;
            }
        }
    }

    // The next significant character, or -1 at the end of the text.
    int peek()
    {
        skipSpace();
        return has(m_pos) ? static_cast<unsigned char>(m_text[m_pos]) : -1;
    }

    std::string next()
    {
        if (peek() < 0)
            return "the end of the file";
        const std::size_t save = m_pos;
        std::string shown;
        if (isPunctuation(m_text[m_pos])) {
            shown = quoteToken(m_text.substr(m_pos, 1));
        } else {
            shown = quoteToken(word());
        }
        m_pos = save;
        return shown;
    }

    void expect(char c)
    {
        if (peek() != static_cast<unsigned char>(c))
            fail(std::string("expected \"") + c + "\" but found " + next());
        ++m_pos;
    }

    // A run of characters up to white space or punctuation; never empty.
    std::string_view word()
    {
        skipSpace();
        const std::size_t start = m_pos;
        while (has(m_pos) && !isSpace(m_text[m_pos]) && !isPunctuation(m_text[m_pos]))
            ++m_pos;
        if (m_pos == start)
            fail(has(m_pos) ? "expected a name or a value but found " + next()
                            : std::string("the file ends where a name or a value belongs"));
        return m_text.substr(start, m_pos - start);
    }

    std::string quoted()
    {
        if (peek() != '"')
            fail("expected a quoted text but found " + next());
        const std::size_t open = m_pos++;
        std::string out;
        while (has(m_pos)) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return out;
            if (c == '\\' && has(m_pos))
                out += m_text[m_pos++];
            else
                out += c;
        }
        failAt(open, "a quoted text is never closed");
    }

    // From an opening bracket to its partner, whatever lies between.
    void skipBrackets()
    {
        const std::size_t open = m_pos;
        std::size_t depth = 0;
        while (has(m_pos)) {
            const char c = m_text[m_pos];
            switch (c) {
            case '"': quoted(); continue;
            case '#':
                while (has(m_pos) && m_text[m_pos] != '\n' && m_text[m_pos] != '\r')
                    ++m_pos;
                continue;
            case '[':
            case '{': ++depth; break;
            case ']':
            case '}':
                if (--depth == 0) {
                    ++m_pos;
                    return;
                }
                break;
            default: break;
            }
            ++m_pos;
        }
        failAt(open, "the file ends before the bracket opened here is closed");
    }

    std::size_t pos() const { return m_pos; }
    void setPos(std::size_t p) { m_pos = p; }
    // The text read so far: views of it stay valid.
    std::string_view text() const { return m_text; }
    TextSource &source() { return m_source; }

private:
    TextSource &m_source;
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// A list of numbers between brackets, the lexer just past "[", read on
// every core when it holds numbers only. A list with anything else in it (a
// comment may even hide its "]") is read again token by token, which also
// finds the token a message should name.
template <class T, class ParseOne>
void readBracketedNumbers(Lexer &lex, NumberVector<T> &out, const ParseOne &parseOne, const char *what)
{
    const std::string_view text = lex.text();
    const std::size_t begin = lex.pos();
    const std::size_t close = text.find(']', begin);
    out.clear();
    if (close != std::string_view::npos && appendList(text.substr(begin, close - begin), out)) {
        lex.setPos(close + 1);
        return;
    }
    out.clear();
    for (;;) {
        const int c = lex.peek();
        if (c == ']') {
            lex.setPos(lex.pos() + 1);
            return;
        }
        if (c < 0)
            lex.failAt(begin - 1, "the file ends before the list opened here is closed");
        const std::size_t at = lex.pos();
        const std::string_view token = lex.word();
        T value;
        if (!parseOne(token, value))
            lex.failAt(at, quoteToken(token) + " is not " + what);
        out.push_back(value);
    }
}

// --- 3D affine transforms ------------------------------------------------

struct Affine
{
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine translation(double x, double y, double z)
    {
        Affine a;
        a.m[0][3] = x;
        a.m[1][3] = y;
        a.m[2][3] = z;
        return a;
    }
    static Affine scaling(double x, double y, double z)
    {
        Affine a;
        a.m[0][0] = x;
        a.m[1][1] = y;
        a.m[2][2] = z;
        return a;
    }
    // About the axis (x, y, z) by `angle` radians, right-handed; a zero axis
    // turns nothing.
    static Affine rotation(double x, double y, double z, double angle)
    {
        Affine a;
        const double length = std::sqrt(x * x + y * y + z * z);
        if (!(length > 0) || !std::isfinite(length))
            return a;
        x /= length;
        y /= length;
        z /= length;
        const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
        a.m[0][0] = t * x * x + c;
        a.m[0][1] = t * x * y - s * z;
        a.m[0][2] = t * x * z + s * y;
        a.m[1][0] = t * x * y + s * z;
        a.m[1][1] = t * y * y + c;
        a.m[1][2] = t * y * z - s * x;
        a.m[2][0] = t * x * z - s * y;
        a.m[2][1] = t * y * z + s * x;
        a.m[2][2] = t * z * z + c;
        return a;
    }

    friend Affine operator*(const Affine &a, const Affine &b)
    {
        Affine r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                double v = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
                if (j == 3)
                    v += a.m[i][3];
                r.m[i][j] = v;
            }
        }
        return r;
    }

    Vec3 apply(const Vec3 &p) const
    {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }

    double determinant() const
    {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
               + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }

    bool isIdentity() const
    {
        const Affine identity;
        return std::equal(&m[0][0], &m[0][0] + 12, &identity.m[0][0]);
    }
};

// --- The scene as read ----------------------------------------------------

enum class Kind : std::uint8_t {
    Group,
    Shape,
    Appearance,
    Material,
    Texture,
    FaceSet,
    Coordinate,
    Color,
    TexCoord,
    Other
};

struct NodeRef
{
    Kind kind = Kind::Other;
    std::uint32_t index = 0;
};

constexpr int kAllChildren = -2;

struct GroupData
{
    std::vector<NodeRef> children;
    Affine transform;
    int choice = kAllChildren; // Switch and LOD show one child
};

struct ShapeData
{
    std::string name;
    std::optional<NodeRef> appearance, geometry;
};

struct AppearanceData
{
    std::optional<NodeRef> material, texture;
};

struct MaterialData
{
    double diffuse[3] = {0.8, 0.8, 0.8};
    double transparency = 0;
};

struct TextureData
{
    std::vector<std::string> urls;
};

struct FaceSetData
{
    std::size_t offset = 0; // where the node begins, for messages
    std::string name;
    std::optional<NodeRef> coord, color, texCoord;
    NumberVector<std::int32_t> coordIndex, colorIndex, texCoordIndex;
    bool ccw = true;
    bool colorPerVertex = true;
    double creaseAngle = 0;
};

struct ArrayData
{
    NumberVector<double> values; // Coordinate and TextureCoordinate
    NumberVector<std::uint8_t> channels; // Color: each number as its colour byte
};

struct Scene
{
    std::deque<GroupData> groups;
    std::deque<ShapeData> shapes;
    std::deque<AppearanceData> appearances;
    std::deque<MaterialData> materials;
    std::deque<TextureData> textures;
    std::deque<FaceSetData> faceSets;
    std::deque<ArrayData> arrays; // Coordinate, Color and TextureCoordinate
    std::vector<NodeRef> roots;
    std::uint64_t numbersRead = 0;
};

// The text is not one whose lists can be read as they are found (a list
// without its "]" or with anything but numbers in it, a fault anywhere): it
// is read again in order.
struct ReadInOrder
{};

class Parser
{
public:
    // How the number lists are read: token by token where that finds a
    // fault, or as found on every core (throwing ReadInOrder where that
    // cannot be sure of giving what the reading in order gives), the text of
    // each given back once it is read.
    enum class Lists { InOrder, AsFound };

    Parser(TextSource &source, std::size_t start, Lists lists)
        : m_lex(source, start),
          m_asFound(lists == Lists::AsFound)
    {}

    Scene parse()
    {
        while (m_lex.peek() >= 0) {
            if (m_lex.peek() == '[' || m_lex.peek() == '{' || m_lex.peek() == '"') {
                m_lex.fail("expected a node but found " + m_lex.next());
            }
            if (std::optional<NodeRef> node = statement(0))
                m_scene.roots.push_back(*node);
        }
        return std::move(m_scene);
    }

private:
    // DEF, USE, a node, or a statement that adds nothing to the scene.
    std::optional<NodeRef> statement(int depth)
    {
        if (depth > kMaxNesting)
            m_lex.fail("nodes are nested more than " + std::to_string(kMaxNesting) + " deep");
        const std::string_view keyword = m_lex.word();
        if (keyword == "DEF") {
            const std::string name(m_lex.word());
            const NodeRef node = nodeOf(m_lex.word(), depth, name);
            m_names[name] = node; // a later DEF of the same name wins from here on
            return node;
        }
        if (keyword == "USE") {
            const std::size_t at = m_lex.pos();
            const std::string name(m_lex.word());
            const auto found = m_names.find(name);
            if (found == m_names.end())
                m_lex.failAt(at, "USE names " + quoteToken(name) + ", which no DEF before it defines");
            return found->second;
        }
        if (keyword == "PROTO" || keyword == "EXTERNPROTO" || keyword == "ROUTE") {
            skipDeclaration(keyword);
            return std::nullopt;
        }
        if (keyword == "NULL")
            return std::nullopt;
        return nodeOf(keyword, depth, {});
    }

    void skipDeclaration(std::string_view keyword)
    {
        if (keyword == "ROUTE") { // ROUTE from.event TO to.event
            m_lex.word();
            m_lex.word();
            m_lex.word();
            return;
        }
        m_lex.word(); // the prototype's name
        if (m_lex.peek() != '[')
            m_lex.fail("expected \"[\" after the " + std::string(keyword) + " name but found " + m_lex.next());
        m_lex.skipBrackets();
        if (keyword == "PROTO") {
            if (m_lex.peek() != '{')
                m_lex.fail("expected \"{\" after the PROTO interface but found " + m_lex.next());
            m_lex.skipBrackets();
        } else if (m_lex.peek() == '[') {
            m_lex.skipBrackets();
        } else {
            m_lex.quoted();
        }
    }

    NodeRef nodeOf(std::string_view type, int depth, const std::string &defName)
    {
        const std::size_t start = m_lex.pos() - type.size();
        if (m_lex.peek() != '{')
            m_lex.fail("expected \"{\" after " + quoteToken(type) + " but found " + m_lex.next());
        NodeRef ref;
        if (type == "Transform" || type == "Group" || type == "Anchor" || type == "Collision" || type == "Billboard"
            || type == "Switch" || type == "LOD") {
            ref = {Kind::Group, static_cast<std::uint32_t>(m_scene.groups.size())};
            m_scene.groups.emplace_back();
            if (type == "Switch")
                m_scene.groups.back().choice = -1;
            if (type == "LOD")
                m_scene.groups.back().choice = 0;
            groupBody(m_scene.groups.back(), depth);
            return ref;
        }
        if (type == "Shape") {
            ref = {Kind::Shape, static_cast<std::uint32_t>(m_scene.shapes.size())};
            ShapeData &shape = m_scene.shapes.emplace_back();
            shape.name = defName;
            body(depth, [&](std::string_view field) {
                if (field == "appearance")
                    shape.appearance = singleNode(depth);
                else if (field == "geometry")
                    shape.geometry = singleNode(depth);
                else
                    return false;
                return true;
            });
            return ref;
        }
        if (type == "Appearance") {
            ref = {Kind::Appearance, static_cast<std::uint32_t>(m_scene.appearances.size())};
            AppearanceData &appearance = m_scene.appearances.emplace_back();
            body(depth, [&](std::string_view field) {
                if (field == "material")
                    appearance.material = singleNode(depth);
                else if (field == "texture")
                    appearance.texture = singleNode(depth);
                else
                    return false;
                return true;
            });
            return ref;
        }
        if (type == "Material") {
            ref = {Kind::Material, static_cast<std::uint32_t>(m_scene.materials.size())};
            MaterialData &material = m_scene.materials.emplace_back();
            body(depth, [&](std::string_view field) {
                if (field == "diffuseColor")
                    numbers(material.diffuse, 3);
                else if (field == "transparency")
                    numbers(&material.transparency, 1);
                else
                    return false;
                return true;
            });
            return ref;
        }
        if (type == "ImageTexture") {
            ref = {Kind::Texture, static_cast<std::uint32_t>(m_scene.textures.size())};
            TextureData &texture = m_scene.textures.emplace_back();
            body(depth, [&](std::string_view field) {
                if (field != "url")
                    return false;
                texture.urls.clear();
                strings(texture.urls);
                return true;
            });
            return ref;
        }
        if (type == "IndexedFaceSet") {
            ref = {Kind::FaceSet, static_cast<std::uint32_t>(m_scene.faceSets.size())};
            FaceSetData &set = m_scene.faceSets.emplace_back();
            set.offset = start;
            set.name = defName;
            body(depth, [&](std::string_view field) {
                if (field == "coord")
                    set.coord = typedNode(depth, Kind::Coordinate, "coord", "Coordinate");
                else if (field == "color")
                    set.color = typedNode(depth, Kind::Color, "color", "Color");
                else if (field == "texCoord")
                    set.texCoord = typedNode(depth, Kind::TexCoord, "texCoord", "TextureCoordinate");
                else if (field == "coordIndex")
                    indices(set.coordIndex);
                else if (field == "colorIndex")
                    indices(set.colorIndex);
                else if (field == "texCoordIndex")
                    indices(set.texCoordIndex);
                else if (field == "ccw")
                    set.ccw = boolean();
                else if (field == "colorPerVertex")
                    set.colorPerVertex = boolean();
                else if (field == "creaseAngle")
                    numbers(&set.creaseAngle, 1);
                else
                    return false;
                return true;
            });
            return ref;
        }
        const Kind arrayKind = type == "Coordinate"          ? Kind::Coordinate
                               : type == "Color"             ? Kind::Color
                               : type == "TextureCoordinate" ? Kind::TexCoord
                                                             : Kind::Other;
        if (arrayKind != Kind::Other) {
            ref = {arrayKind, static_cast<std::uint32_t>(m_scene.arrays.size())};
            ArrayData &array = m_scene.arrays.emplace_back();
            const char *const field = arrayKind == Kind::Color ? "color" : "point";
            const int width = arrayKind == Kind::TexCoord ? 2 : 3;
            body(depth, [&](std::string_view name) {
                if (name != field)
                    return false;
                if (arrayKind == Kind::Color) {
                    array.channels.clear();
                    numberList(array.channels, width, name, parseChannel);
                } else {
                    array.values.clear();
                    numberList(array.values, width, name, parseDouble);
                }
                return true;
            });
            return ref;
        }
        m_lex.skipBrackets();
        return {};
    }

    // The fields of a node between braces; `field` takes the ones it knows
    // and returns false for the others, which are passed over.
    template <class Field>
    void body(int depth, const Field &field)
    {
        const std::size_t open = m_lex.pos();
        m_lex.expect('{');
        for (;;) {
            const int c = m_lex.peek();
            if (c == '}') {
                m_lex.setPos(m_lex.pos() + 1);
                return;
            }
            if (c < 0)
                m_lex.failAt(open, "the file ends before the node opened here is closed");
            if (c == '[' || c == ']' || c == '{' || c == '"')
                m_lex.fail("expected a field name but found " + m_lex.next());
            const std::string_view name = m_lex.word();
            if (name == "ROUTE" || name == "PROTO" || name == "EXTERNPROTO")
                skipDeclaration(name);
            else if (!field(name))
                skipValue(depth);
        }
    }

    void groupBody(GroupData &group, int depth)
    {
        double translation[3] = {0, 0, 0}, rotation[4] = {0, 0, 1, 0}, scale[3] = {1, 1, 1};
        double scaleOrientation[4] = {0, 0, 1, 0}, centre[3] = {0, 0, 0};
        body(depth, [&](std::string_view field) {
            if (field == "children" || field == "choice" || field == "level") {
                nodeList(group.children, depth);
            } else if (field == "whichChoice") {
                double which = 0;
                numbers(&which, 1);
                group.choice = which >= 0 && which < 1e9 ? static_cast<int>(which) : -1;
            } else if (field == "translation") {
                numbers(translation, 3);
            } else if (field == "rotation") {
                numbers(rotation, 4);
            } else if (field == "scale") {
                numbers(scale, 3);
            } else if (field == "scaleOrientation") {
                numbers(scaleOrientation, 4);
            } else if (field == "center") {
                numbers(centre, 3);
            } else {
                return false;
            }
            return true;
        });
        // T x C x R x SR x S x -SR x -C, as the language defines it.
        const Affine orient =
            Affine::rotation(scaleOrientation[0], scaleOrientation[1], scaleOrientation[2], scaleOrientation[3]);
        const Affine unorient =
            Affine::rotation(scaleOrientation[0], scaleOrientation[1], scaleOrientation[2], -scaleOrientation[3]);
        group.transform = Affine::translation(translation[0], translation[1], translation[2])
                          * Affine::translation(centre[0], centre[1], centre[2])
                          * Affine::rotation(rotation[0], rotation[1], rotation[2], rotation[3]) * orient
                          * Affine::scaling(scale[0], scale[1], scale[2]) * unorient
                          * Affine::translation(-centre[0], -centre[1], -centre[2]);
    }

    // --- Field values ---

    std::optional<NodeRef> singleNode(int depth)
    {
        const int c = m_lex.peek();
        if (c == '[' || c == ']' || c == '{' || c == '}' || c == '"' || c < 0)
            m_lex.fail("expected a node but found " + m_lex.next());
        return statement(depth + 1);
    }

    std::optional<NodeRef> typedNode(int depth, Kind kind, const char *field, const char *type)
    {
        const std::size_t at = m_lex.pos();
        std::optional<NodeRef> node = singleNode(depth);
        if (node && node->kind != kind)
            m_lex.failAt(at, std::string(field) + " must hold a " + type + " node");
        return node;
    }

    void nodeList(std::vector<NodeRef> &out, int depth)
    {
        out.clear();
        if (m_lex.peek() != '[') {
            if (std::optional<NodeRef> node = singleNode(depth))
                out.push_back(*node);
            return;
        }
        const std::size_t open = m_lex.pos();
        m_lex.expect('[');
        for (;;) {
            const int c = m_lex.peek();
            if (c == ']') {
                m_lex.setPos(m_lex.pos() + 1);
                return;
            }
            if (c < 0)
                m_lex.failAt(open, "the file ends before the list opened here is closed");
            if (std::optional<NodeRef> node = singleNode(depth))
                out.push_back(*node);
        }
    }

    bool boolean()
    {
        const std::size_t at = m_lex.pos();
        const std::string_view w = m_lex.word();
        if (w == "TRUE")
            return true;
        if (w == "FALSE")
            return false;
        m_lex.failAt(at, "expected TRUE or FALSE but found " + quoteToken(w));
    }

    void numbers(double *out, int count) { numbers(out, count, parseDouble); }

    template <class T, class ParseOne>
    void numbers(T *out, int count, const ParseOne &parseOne)
    {
        for (int i = 0; i < count; ++i) {
            const std::size_t at = m_lex.pos();
            if (m_lex.peek() < 0 || isPunctuation(m_lex.text()[m_lex.pos()]))
                m_lex.fail("expected a number but found " + m_lex.next());
            const std::string_view w = m_lex.word();
            if (!parseOne(w, out[i]))
                m_lex.failAt(at, quoteToken(w) + " is not a number");
        }
        m_scene.numbersRead += static_cast<std::uint64_t>(count);
    }

    // The list after "[" (the lexer just past it).
    template <class T, class ParseOne>
    void bracketedNumbers(NumberVector<T> &out, const ParseOne &parseOne, const char *what)
    {
        if (m_asFound)
            listAsFound(out);
        else
            readBracketedNumbers(m_lex, out, parseOne, what);
    }

    // A list read on every core a window of the text at a time, each
    // window's text given back once read; while the numbers of one window
    // are read, the cores also read the next window from the file.
    template <class T>
    void listAsFound(NumberVector<T> &out)
    {
        out.clear();
        TextSource &source = m_lex.source();
        const std::size_t begin = m_lex.pos();
        std::vector<ListSlice> slices;
        for (std::size_t from = begin;;) {
            const std::string_view text = m_lex.text();
            const std::size_t close = sliceListInWindow(text, from, slices);
            const bool closed = close != std::string_view::npos;
            const std::size_t to = closed           ? close
                                   : slices.empty() ? from
                                                    : static_cast<std::size_t>(slices.back().end - text.data());
            const std::size_t before = out.size();
            makeRoom(slices, out, closed ? 0 : source.size() - to);
            largememory::populate(roomPieces(out, before, out.size()), runEach);
            std::optional<SlicedRead> next;
            std::vector<std::function<void()>> alongside;
            if (!closed) {
                source.nextWindow(next);
                if (!next)
                    throw ReadInOrder{}; // the text ends before "]"
                for (std::size_t j = 0; j < next->count(); ++j)
                    alongside.push_back([&next, j] { next->read(j); });
            }
            if (!readSlices(slices, out, alongside))
                throw ReadInOrder{};
            // While the list goes on its whole huge pages go, from the one the
            // last window ended in; at its end all of it, in one call (pages
            // already gone cost little to pass over).
            source.doneWith(closed ? begin : std::max(begin, from - std::min(from, largememory::kHugePage)), to,
                            !closed);
            if (closed) {
                m_lex.setPos(close + 1);
                return;
            }
            source.take(*next);
            m_lex.textGrew();
            from = to;
        }
    }

    template <class T, class ParseOne>
    void numberList(NumberVector<T> &out, int width, std::string_view field, const ParseOne &parseOne)
    {
        const std::size_t at = m_lex.pos();
        if (m_lex.peek() == '[') {
            m_lex.setPos(m_lex.pos() + 1);
            bracketedNumbers(out, parseOne, "a number");
        } else {
            out.resize(static_cast<std::size_t>(width));
            numbers(out.data(), width, parseOne);
        }
        if (out.size() % static_cast<std::size_t>(width) != 0)
            m_lex.failAt(at, std::string(field) + " holds " + std::to_string(out.size())
                                 + " numbers, not a multiple of " + std::to_string(width));
        m_scene.numbersRead += out.size();
    }

    void indices(NumberVector<std::int32_t> &out)
    {
        out.clear();
        if (m_lex.peek() == '[') {
            m_lex.setPos(m_lex.pos() + 1);
            bracketedNumbers(out, parseInt, "a whole number");
        } else {
            const std::size_t at = m_lex.pos();
            const std::string_view w = m_lex.word();
            std::int32_t v;
            if (!parseInt(w, v))
                m_lex.failAt(at, quoteToken(w) + " is not a whole number");
            out.push_back(v);
        }
        m_scene.numbersRead += out.size();
    }

    void strings(std::vector<std::string> &out)
    {
        if (m_lex.peek() != '[') {
            out.push_back(m_lex.quoted());
            return;
        }
        const std::size_t open = m_lex.pos();
        m_lex.expect('[');
        for (;;) {
            const int c = m_lex.peek();
            if (c == ']') {
                m_lex.setPos(m_lex.pos() + 1);
                return;
            }
            if (c < 0)
                m_lex.failAt(open, "the file ends before the list opened here is closed");
            out.push_back(m_lex.quoted());
        }
    }

    // A value of a field this reader does not use: a bracketed list, a
    // node, or a run of plain values up to the next field name.
    void skipValue(int depth)
    {
        bool first = true;
        for (;;) {
            const int c = m_lex.peek();
            if (c == '[' || c == '{') {
                if (first)
                    m_lex.skipBrackets();
                return;
            }
            if (c == '"') {
                m_lex.quoted();
                first = false;
                continue;
            }
            if (c < 0 || c == ']' || c == '}')
                return;
            const std::size_t save = m_lex.pos();
            const std::string_view w = m_lex.word();
            if (w == "DEF" || w == "USE") {
                m_lex.setPos(save);
                if (first)
                    statement(depth + 1);
                return;
            }
            if (w == "TRUE" || w == "FALSE" || w == "NULL" || (w[0] >= '0' && w[0] <= '9') || w[0] == '.' || w[0] == '-'
                || w[0] == '+') {
                first = false;
                continue;
            }
            if (first && m_lex.peek() == '{') {
                m_lex.setPos(save);
                statement(depth + 1);
                return;
            }
            m_lex.setPos(save); // the next field's name
            return;
        }
    }

    Lexer m_lex;
    Scene m_scene;
    std::unordered_map<std::string, NodeRef> m_names;
    const bool m_asFound;
};

// --- From the scene to meshes -------------------------------------------

constexpr std::size_t kNoFaceSet = std::numeric_limits<std::size_t>::max();

struct BuildFailure
{
    std::size_t offset; // where the face set begins; kNoFaceSet: none
    std::string why;
};

// What a shape's appearance gives its mesh: the colour of every vertex the
// set itself does not colour, and the texture.
struct Look
{
    Rgba fallback{255, 255, 255, 255};
    bool material = false;
    const TextureData *texture = nullptr;
};

// One IndexedFaceSet made into a mesh, step by step: the index lists
// checked, the faces found, each corner's colour and texture point checked,
// the vertices filled (split where a point's corners disagree), the faces
// fanned into triangles.
class FaceSetBuild
{
public:
    FaceSetBuild(const FaceSetData &set, const Look &look, const NumberVector<double> *points,
                 const NumberVector<std::uint8_t> *colours, const NumberVector<double> *texPoints)
        : m_set(set),
          m_look(look),
          m_points(points),
          m_colours(colours),
          m_texPoints(texPoints),
          m_pointTotal(points ? points->size() / 3 : 0),
          m_colourTotal(colours ? colours->size() / 3 : 0),
          m_texTotal(texPoints ? texPoints->size() / 2 : 0),
          m_perVertexColour(colours && set.colorPerVertex),
          m_perFaceColour(colours && !set.colorPerVertex)
    {}

    Mesh build()
    {
        Mesh mesh;
        checkIndexLengths();
        // The common case first, on every core: each point's corners agree
        // on colour and texture point, so the points are the vertices. Any
        // doubt (a split, a bad index) leaves it to the steps below, which
        // also name the first fault.
        std::optional<FacePieces> pieces;
        if (!m_perFaceColour)
            pieces = facesOfPoints();
        if (pieces) {
            // The room for the triangles and the vertices made at once, and
            // both filled in one pass over the cores.
            sizeArrays(mesh, pieces->total);
            const std::size_t vertexPieces = vertexPieceCount();
            const std::size_t facePieces = pieces->starts.size() - 1;
            runEach(facePieces + vertexPieces, [&](std::size_t j) {
                if (j < facePieces)
                    fanPiece(*pieces, j, mesh.triangles.data());
                else
                    fillVertexPiece(mesh, j - facePieces, vertexPieces, true, true);
            });
            return mesh;
        }
        const std::size_t triangleTotal = cutFaces();
        const CornersFollow follow = checkCorners();
        fillVertices(mesh, follow.colour, follow.tex);
        const bool colourSplits = m_colours && !follow.colour, texSplits = m_texPoints && !follow.tex;
        std::vector<std::uint32_t> vertexOfCorner;
        if (colourSplits || texSplits)
            vertexOfCorner = splitVertices(mesh, colourSplits, texSplits);
        fanTriangles(mesh, vertexOfCorner, triangleTotal);
        return mesh;
    }

private:
    // Each face: where its corners begin in coordIndex and how many.
    struct Face
    {
        std::size_t first;
        std::uint32_t count;
    };
    // Whether every point's corners name the point's own colour and texture point.
    struct CornersFollow
    {
        bool colour, tex;
    };

    [[noreturn]] void fail(const std::string &why) const { throw BuildFailure{m_set.offset, why}; }

    // The attribute index lists cover every corner they must.
    void checkIndexLengths() const
    {
        const std::size_t corners = m_set.coordIndex.size();
        if (m_perVertexColour && !m_set.colorIndex.empty() && m_set.colorIndex.size() < corners)
            fail("colorIndex has " + std::to_string(m_set.colorIndex.size()) + " entries for the "
                 + std::to_string(corners) + " of coordIndex");
        if (m_texPoints && !m_set.texCoordIndex.empty() && m_set.texCoordIndex.size() < corners)
            fail("texCoordIndex has " + std::to_string(m_set.texCoordIndex.size()) + " entries for the "
                 + std::to_string(corners) + " of coordIndex");
    }

    // coordIndex cut at face ends into pieces for the cores: where each
    // piece begins, and where its triangles go.
    struct FacePieces
    {
        std::vector<std::size_t> starts, at; // starts: one more than the pieces
        std::size_t total = 0; // triangles
    };

    // The pieces when every corner names a point of the set and, where
    // asked, its colour and texture point are the point's own; else nullopt.
    std::optional<FacePieces> facesOfPoints() const
    {
        const NumberVector<std::int32_t> &index = m_set.coordIndex;
        const std::size_t n = index.size();
        const std::size_t jobs = pieceCount(n, 1 << 15);
        FacePieces pieces;
        pieces.starts = {0};
        for (std::size_t j = 1; j < jobs; ++j) {
            std::size_t p = std::max(pieces.starts.back(), n * j / jobs);
            while (p < n && index[p] != -1)
                ++p;
            pieces.starts.push_back(std::min(n, p + 1));
        }
        pieces.starts.push_back(n);
        const std::vector<std::size_t> &starts = pieces.starts;
        const bool colourCheck = m_perVertexColour, texCheck = m_texPoints != nullptr;
        auto good = [&](std::size_t k) {
            const std::int32_t c = index[k];
            if (c < 0 || static_cast<std::size_t>(c) >= m_pointTotal)
                return false;
            if (colourCheck
                && ((!m_set.colorIndex.empty() && m_set.colorIndex[k] != c)
                    || static_cast<std::size_t>(c) >= m_colourTotal))
                return false;
            if (texCheck
                && ((!m_set.texCoordIndex.empty() && m_set.texCoordIndex[k] != c)
                    || static_cast<std::size_t>(c) >= m_texTotal))
                return false;
            return true;
        };
        std::vector<std::size_t> counts(jobs, 0);
        std::vector<char> ok(jobs, 1);
        runEach(jobs, [&](std::size_t j) {
            std::size_t count = 0, run = 0;
            for (std::size_t k = starts[j]; k < starts[j + 1]; ++k) {
                if (index[k] == -1) {
                    count += run >= 3 ? run - 2 : 0;
                    run = 0;
                } else if (good(k)) {
                    ++run;
                } else {
                    ok[j] = 0;
                    return;
                }
            }
            counts[j] = count + (run >= 3 ? run - 2 : 0);
        });
        if (std::find(ok.begin(), ok.end(), 0) != ok.end())
            return std::nullopt;
        pieces.at.assign(jobs, 0);
        for (std::size_t j = 0; j < jobs; ++j) {
            pieces.at[j] = pieces.total;
            pieces.total += counts[j];
        }
        return pieces;
    }

    // The faces of piece j fanned into triangles, from `triangles` + its place.
    void fanPiece(const FacePieces &pieces, std::size_t j, Triangle *triangles) const
    {
        const NumberVector<std::int32_t> &index = m_set.coordIndex;
        const std::vector<std::size_t> &starts = pieces.starts;
        Triangle *out = triangles + pieces.at[j];
        std::size_t first = starts[j];
        for (std::size_t k = starts[j]; k <= starts[j + 1]; ++k) {
            if (k < starts[j + 1] && index[k] != -1)
                continue;
            const auto a = k >= first + 3 ? static_cast<std::uint32_t>(index[first]) : 0;
            for (std::size_t c = first + 2; c < k; ++c) {
                const auto b = static_cast<std::uint32_t>(index[c - 1]), d = static_cast<std::uint32_t>(index[c]);
                *out++ = m_set.ccw ? Triangle{a, b, d} : Triangle{a, d, b};
            }
            first = k + 1;
        }
    }

    // The faces of coordIndex, every point index checked; the number of
    // triangles they fan into.
    std::size_t cutFaces()
    {
        const NumberVector<std::int32_t> &coordIndex = m_set.coordIndex;
        const std::size_t corners = coordIndex.size();
        std::size_t triangleTotal = 0;
        for (std::size_t k = 0; k < corners;) {
            std::size_t end = k;
            while (end < corners && coordIndex[end] != -1) {
                const std::int32_t c = coordIndex[end];
                if (c < 0 || static_cast<std::size_t>(c) >= m_pointTotal)
                    fail("coordIndex names point " + std::to_string(c) + ", but the set has "
                         + std::to_string(m_pointTotal) + " points");
                ++end;
            }
            if (end > k) {
                if (end - k > 0xFFFFFFFFu)
                    fail("a face has too many corners");
                m_faces.push_back({k, static_cast<std::uint32_t>(end - k)});
                if (end - k >= 3)
                    triangleTotal += end - k - 2;
            }
            k = end + 1;
        }
        return triangleTotal;
    }

    // The colour of corner k of face `face`, checked.
    std::int32_t colourOf(std::size_t face, std::size_t k) const
    {
        std::int32_t c;
        const char *list;
        if (m_perFaceColour) {
            c = m_set.colorIndex.empty() ? static_cast<std::int32_t>(std::min<std::size_t>(face, INT32_MAX))
                                         : (face < m_set.colorIndex.size() ? m_set.colorIndex[face] : -2);
            if (c == -2)
                fail("colorIndex has " + std::to_string(m_set.colorIndex.size()) + " entries for "
                     + std::to_string(m_faces.size()) + " faces");
            list = m_set.colorIndex.empty() ? "the face count" : "colorIndex";
        } else {
            c = m_set.colorIndex.empty() ? m_set.coordIndex[k] : m_set.colorIndex[k];
            list = m_set.colorIndex.empty() ? "coordIndex" : "colorIndex";
        }
        if (c < 0 || static_cast<std::size_t>(c) >= m_colourTotal)
            fail(std::string(list) + " names colour " + std::to_string(c) + ", but the set has "
                 + std::to_string(m_colourTotal) + " colours");
        return c;
    }

    // The texture point of corner k, checked.
    std::int32_t texOf(std::size_t k) const
    {
        const std::int32_t t = m_set.texCoordIndex.empty() ? m_set.coordIndex[k] : m_set.texCoordIndex[k];
        if (t < 0 || static_cast<std::size_t>(t) >= m_texTotal)
            fail(std::string(m_set.texCoordIndex.empty() ? "coordIndex" : "texCoordIndex") + " names texture point "
                 + std::to_string(t) + ", but the set has " + std::to_string(m_texTotal) + " texture points");
        return t;
    }

    // Every corner's colour and texture point checked, face by face; do the
    // corners of each point agree? Then the points are the vertices.
    CornersFollow checkCorners() const
    {
        CornersFollow follow{!m_perFaceColour, true};
        for (std::size_t f = 0; f < m_faces.size(); ++f) {
            if (m_perFaceColour)
                colourOf(f, m_faces[f].first);
            if (!m_perVertexColour && !m_texPoints)
                continue;
            for (std::size_t k = m_faces[f].first; k < m_faces[f].first + m_faces[f].count; ++k) {
                if (m_perVertexColour && colourOf(f, k) != m_set.coordIndex[k])
                    follow.colour = false;
                if (m_texPoints && texOf(k) != m_set.coordIndex[k])
                    follow.tex = false;
            }
        }
        return follow;
    }

    Rgba colourAt(std::int32_t c) const
    {
        const std::uint8_t *v = m_colours->data() + 3 * static_cast<std::size_t>(c);
        return Rgba{v[0], v[1], v[2], m_look.fallback.a};
    }

    Vec2 texAt(std::int32_t t) const
    {
        const double *v = m_texPoints->data() + 2 * static_cast<std::size_t>(t);
        return Vec2{v[0], v[1]};
    }

    // The vertex arrays, one entry a point, and `triangles` triangles: their
    // memory handed over on every core at once.
    void sizeArrays(Mesh &mesh, std::size_t triangles) const
    {
        std::vector<largememory::Range> memory;
        auto reserve = [&](auto &array, std::size_t count) {
            largememory::reserve(array, count);
            memory.push_back({array.data(), count * sizeof(array.front())});
        };
        reserve(mesh.positions, m_pointTotal);
        if (m_colours || m_look.material)
            reserve(mesh.colours, m_pointTotal);
        if (m_texPoints)
            reserve(mesh.texCoords, m_pointTotal);
        reserve(mesh.triangles, triangles);
        largememory::populate(memory, runEach);
        mesh.positions.resize(m_pointTotal);
        if (m_colours || m_look.material)
            mesh.colours.resize(m_pointTotal);
        if (m_texPoints)
            mesh.texCoords.resize(m_pointTotal);
        mesh.triangles.resize(triangles);
    }

    std::size_t vertexPieceCount() const { return pieceCount(m_pointTotal, 1 << 14); }

    // A vertex a point: its position, and its colour and texture point where
    // the point's corners agree on them (the split gives the others theirs).
    // Piece `piece` of `pieces`, into arrays sized by sizeArrays().
    void fillVertexPiece(Mesh &mesh, std::size_t piece, std::size_t pieces, bool colourFollows, bool texFollows) const
    {
        const std::size_t colours = m_colours && colourFollows ? std::min(m_pointTotal, m_colourTotal) : 0;
        const std::size_t texPoints = m_texPoints && texFollows ? std::min(m_pointTotal, m_texTotal) : 0;
        const Range r{m_pointTotal * piece / pieces, m_pointTotal * (piece + 1) / pieces};
        const double *point = m_points ? m_points->data() : nullptr; // none: no points to fill
        for (std::size_t i = r.begin; i < r.end; ++i)
            mesh.positions[i] = {point[3 * i], point[3 * i + 1], point[3 * i + 2]};
        for (std::size_t i = r.begin; i < r.end && mesh.hasColours(); ++i)
            mesh.colours[i] = i < colours ? colourAt(static_cast<std::int32_t>(i)) : m_look.fallback;
        for (std::size_t i = r.begin; i < r.end && mesh.hasTexCoords(); ++i)
            mesh.texCoords[i] = i < texPoints ? texAt(static_cast<std::int32_t>(i)) : Vec2{};
    }

    void fillVertices(Mesh &mesh, bool colourFollows, bool texFollows) const
    {
        sizeArrays(mesh, 0);
        const std::size_t pieces = vertexPieceCount();
        runEach(pieces, [&](std::size_t piece) { fillVertexPiece(mesh, piece, pieces, colourFollows, texFollows); });
    }

    // Points whose corners disagree on colour or texture coordinate get a
    // vertex for each combination after the first; the first keeps the
    // point's own number.
    std::vector<std::uint32_t> splitVertices(Mesh &mesh, bool colourSplits, bool texSplits) const
    {
        const std::size_t pointTotal = mesh.positions.size();
        const NumberVector<std::int32_t> &coordIndex = m_set.coordIndex;
        std::vector<std::uint32_t> vertexOfCorner(coordIndex.size(), 0);
        constexpr std::int32_t kUnset = -1;
        std::vector<std::int32_t> firstColour(colourSplits ? pointTotal : 0, kUnset);
        std::vector<std::int32_t> firstTex(texSplits ? pointTotal : 0, kUnset);
        struct Key
        {
            std::uint32_t point;
            std::int32_t colour, tex;
            bool operator==(const Key &) const = default;
        };
        struct KeyHash
        {
            std::size_t operator()(const Key &k) const
            {
                std::uint64_t h = k.point * 0x9E3779B97F4A7C15ull;
                h ^= (std::uint64_t(std::uint32_t(k.colour)) << 32 | std::uint32_t(k.tex)) * 0xC2B2AE3D27D4EB4Full;
                return static_cast<std::size_t>(h ^ (h >> 29));
            }
        };
        std::unordered_map<Key, std::uint32_t, KeyHash> extra;
        for (std::size_t f = 0; f < m_faces.size(); ++f) {
            for (std::size_t k = m_faces[f].first; k < m_faces[f].first + m_faces[f].count; ++k) {
                const auto point = static_cast<std::uint32_t>(coordIndex[k]);
                const std::int32_t colour = colourSplits ? colourOf(f, k) : 0;
                const std::int32_t tex = texSplits ? texOf(k) : 0;
                if (colourSplits && firstColour[point] == kUnset) {
                    firstColour[point] = colour;
                    if (texSplits)
                        firstTex[point] = tex;
                } else if (!colourSplits && firstTex[point] == kUnset) {
                    firstTex[point] = tex;
                }
                if ((!colourSplits || firstColour[point] == colour) && (!texSplits || firstTex[point] == tex)) {
                    vertexOfCorner[k] = point;
                    continue;
                }
                const auto [it, added] = extra.try_emplace(Key{point, colour, tex}, 0);
                if (added) {
                    if (mesh.positions.size() >= 0xFFFFFFFFu)
                        fail("the set has more vertices than a mesh can index");
                    it->second = static_cast<std::uint32_t>(mesh.positions.size());
                    mesh.positions.push_back(mesh.positions[point]);
                    if (mesh.hasColours())
                        mesh.colours.push_back(colourSplits ? colourAt(colour) : mesh.colours[point]);
                    if (mesh.hasTexCoords())
                        mesh.texCoords.push_back(texSplits ? texAt(tex) : mesh.texCoords[point]);
                }
                vertexOfCorner[k] = it->second;
            }
        }
        for (std::size_t p = 0; p < pointTotal; ++p) {
            if (colourSplits && firstColour[p] != kUnset)
                mesh.colours[p] = colourAt(firstColour[p]);
            if (texSplits && firstTex[p] != kUnset)
                mesh.texCoords[p] = texAt(firstTex[p]);
        }
        return vertexOfCorner;
    }

    // Each face of three or more corners fanned from its first corner into
    // triangles that face the way `ccw` says; a corner's vertex is its point,
    // or the vertex the split gave it.
    void fanTriangles(Mesh &mesh, const std::vector<std::uint32_t> &vertexOfCorner, std::size_t triangleTotal) const
    {
        largememory::reserve(mesh.triangles, triangleTotal);
        auto vertex = [&](std::size_t k) {
            return vertexOfCorner.empty() ? static_cast<std::uint32_t>(m_set.coordIndex[k]) : vertexOfCorner[k];
        };
        for (const Face &face : m_faces) {
            if (face.count < 3)
                continue;
            const std::uint32_t first = vertex(face.first);
            for (std::size_t c = 2; c < face.count; ++c) {
                const std::uint32_t b = vertex(face.first + c - 1), d = vertex(face.first + c);
                mesh.triangles.push_back(m_set.ccw ? Triangle{first, b, d} : Triangle{first, d, b});
            }
        }
    }

    const FaceSetData &m_set;
    const Look &m_look;
    const NumberVector<double> *m_points;
    const NumberVector<std::uint8_t> *m_colours;
    const NumberVector<double> *m_texPoints;
    const std::size_t m_pointTotal, m_colourTotal, m_texTotal;
    const bool m_perVertexColour, m_perFaceColour;
    std::vector<Face> m_faces;
};

class ShapeBuilder
{
public:
    ShapeBuilder(const Scene &scene, const std::filesystem::path &textureFolder)
        : m_scene(scene),
          m_textureFolder(textureFolder)
    {}

    // An upper bound of the elements the shape's mesh will hold, before it is built.
    std::uint64_t estimate(const ShapeData &shape) const
    {
        const FaceSetData *set = faceSetOf(shape);
        if (!set)
            return 1;
        const std::uint64_t points = set->coord ? m_scene.arrays[set->coord->index].values.size() / 3 : 0;
        return 1 + points + 2 * std::uint64_t(set->coordIndex.size());
    }

    const FaceSetData *faceSetOf(const ShapeData &shape) const
    {
        if (!shape.geometry || shape.geometry->kind != Kind::FaceSet)
            return nullptr;
        return &m_scene.faceSets[shape.geometry->index];
    }

    Mesh build(const ShapeData &shape) const
    {
        const FaceSetData &set = *faceSetOf(shape);
        const Look look = lookOf(shape);
        const NumberVector<double> *texPoints = set.texCoord ? &arrayOf(set.texCoord)->values : nullptr;
        const NumberVector<double> *points = set.coord ? &arrayOf(set.coord)->values : nullptr;
        const NumberVector<std::uint8_t> *colours = set.color ? &arrayOf(set.color)->channels : nullptr;
        Mesh mesh = FaceSetBuild(set, look, points, colours, texPoints).build();
        mesh.name = !shape.name.empty() ? shape.name : set.name;
        mesh.creaseAngle = std::max(0.0, set.creaseAngle) * 180.0 / 3.14159265358979323846;
        if (look.texture && texPoints)
            mesh.texturePath = texturePath(*look.texture);
        return mesh;
    }

private:
    Look lookOf(const ShapeData &shape) const
    {
        Look look;
        if (!shape.appearance || shape.appearance->kind != Kind::Appearance)
            return look;
        const AppearanceData &a = m_scene.appearances[shape.appearance->index];
        if (a.material && a.material->kind == Kind::Material) {
            const MaterialData &material = m_scene.materials[a.material->index];
            look.material = true;
            look.fallback = {colourByte(material.diffuse[0]), colourByte(material.diffuse[1]),
                             colourByte(material.diffuse[2]), colourByte(1 - material.transparency)};
        }
        if (a.texture && a.texture->kind == Kind::Texture)
            look.texture = &m_scene.textures[a.texture->index];
        return look;
    }

    // The first of the texture's urls found beside the file; none without a folder.
    std::string texturePath(const TextureData &texture) const
    {
        if (m_textureFolder.empty())
            return {};
        for (const std::string &url : texture.urls) {
            const std::filesystem::path found = findTextureFile(m_textureFolder, url);
            if (!found.empty())
                return found.string();
        }
        return {};
    }

    const ArrayData *arrayOf(const std::optional<NodeRef> &node) const
    {
        return node ? &m_scene.arrays[node->index] : nullptr;
    }

    const Scene &m_scene;
    std::filesystem::path m_textureFolder;
};

struct Instance
{
    std::uint32_t shape;
    Affine world;
};

// Every shape the scene shows, in file order, with the transform above it.
// The walk keeps its own stack: a chain of USE can nest deeper than any
// single stretch of the file.
std::vector<Instance> shapeInstances(const Scene &scene)
{
    std::vector<Instance> instances;
    struct Frame
    {
        NodeRef node;
        Affine world;
    };
    std::vector<Frame> stack;
    for (auto it = scene.roots.rbegin(); it != scene.roots.rend(); ++it)
        stack.push_back({*it, Affine()});
    std::size_t visits = 0;
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        if (++visits > kMaxNodeVisits)
            throw BuildFailure{kNoFaceSet, "the file repeats its nodes (USE) more often than a scan can"};
        if (frame.node.kind == Kind::Shape) {
            if (instances.size() >= kMaxShapeInstances)
                throw BuildFailure{kNoFaceSet,
                                   "the file shows more than " + std::to_string(kMaxShapeInstances) + " shapes"};
            instances.push_back({frame.node.index, frame.world});
            continue;
        }
        if (frame.node.kind != Kind::Group)
            continue;
        const GroupData &group = scene.groups[frame.node.index];
        const Affine world = frame.world * group.transform;
        if (group.choice == kAllChildren) {
            for (auto it = group.children.rbegin(); it != group.children.rend(); ++it)
                stack.push_back({*it, world});
        } else if (group.choice >= 0 && static_cast<std::size_t>(group.choice) < group.children.size()) {
            stack.push_back({group.children[static_cast<std::size_t>(group.choice)], world});
        }
    }
    return instances;
}

void placeInWorld(Mesh &mesh, const Affine &world)
{
    if (world.isIdentity())
        return;
    for (Vec3 &p : mesh.positions) {
        p = world.apply(p);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            throw BuildFailure{kNoFaceSet, "a transform moves a point beyond the range of a number"};
    }
    if (world.determinant() < 0) // a mirror turns the faces inside out
        for (Triangle &t : mesh.triangles)
            std::swap(t[1], t[2]);
}

Model buildModel(const Scene &scene, const std::filesystem::path &textureFolder)
{
    ShapeBuilder builder(scene, textureFolder);
    const std::vector<Instance> instances = shapeInstances(scene);
    std::vector<std::uint32_t> uses(scene.shapes.size(), 0);
    const std::uint64_t budget = kBaseGeometryBudget + kGeometryPerNumber * scene.numbersRead;
    std::uint64_t planned = 0;
    for (const Instance &instance : instances) {
        ++uses[instance.shape];
        planned += builder.estimate(scene.shapes[instance.shape]);
        if (planned > budget)
            throw BuildFailure{kNoFaceSet, "the file repeats its shapes (USE) into more geometry than a scan holds"};
    }
    std::vector<std::optional<Mesh>> built(scene.shapes.size());
    Model model;
    for (const Instance &instance : instances) {
        const ShapeData &shape = scene.shapes[instance.shape];
        if (!builder.faceSetOf(shape))
            continue;
        std::optional<Mesh> &local = built[instance.shape];
        if (!local)
            local = builder.build(shape);
        Mesh mesh;
        if (--uses[instance.shape] == 0)
            mesh = std::move(*local);
        else
            mesh = *local;
        placeInWorld(mesh, instance.world);
        model.objects.push_back(std::move(mesh));
    }
    return model;
}

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The entry of `folder` named `name`, letters compared without regard to
// case; an exact match first, else the first match in name order.
std::filesystem::path entryLike(const std::filesystem::path &folder, const std::string &name, bool wantFile)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    auto fits = [&](const fs::path &p) {
        std::error_code e;
        return wantFile ? fs::is_regular_file(p, e) : fs::is_directory(p, e);
    };
    const fs::path exact = folder / name;
    if (fits(exact))
        return exact;
    const std::string wanted = lowerAscii(name);
    fs::path best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (lowerAscii(entry) == wanted && fits(it->path()) && (best.empty() || entry < best.filename().string()))
            best = it->path();
    }
    return best;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::filesystem::path findTextureFile(const std::filesystem::path &folder, std::string_view url)
{
    std::string decoded;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() && hexValue(url[i + 1]) >= 0 && hexValue(url[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]));
            i += 2;
        } else {
            decoded += url[i];
        }
    }
    if (decoded.find('\0') != std::string::npos)
        return {};
    std::vector<std::string> parts;
    bool lastOnly = decoded.find(':') != std::string::npos || decoded.starts_with('/') || decoded.starts_with('\\');
    std::size_t start = 0;
    for (std::size_t i = 0; i <= decoded.size(); ++i) {
        if (i == decoded.size() || decoded[i] == '/' || decoded[i] == '\\') {
            const std::string part = decoded.substr(start, i - start);
            if (part == "..")
                lastOnly = true;
            else if (!part.empty() && part != ".")
                parts.push_back(part);
            start = i + 1;
        }
    }
    if (parts.empty() || decoded.ends_with('/') || decoded.ends_with('\\'))
        return {};
    auto walk = [&](std::size_t from) {
        std::filesystem::path at = folder;
        for (std::size_t i = from; i < parts.size(); ++i) {
            at = entryLike(at, parts[i], i + 1 == parts.size());
            if (at.empty())
                return at;
        }
        return at;
    };
    if (!lastOnly && parts.size() > 1) {
        if (std::filesystem::path found = walk(0); !found.empty())
            return found;
    }
    return walk(parts.size() - 1);
}

namespace {

std::string refusal(const std::string &sourceName)
{
    return sourceName + " cannot be read as VRML: ";
}

// The length of the byte-order mark before the header; throws MeshError for
// a text that is no VRML97. `start` holds the text's first bytes (or all).
std::size_t checkHeader(std::string_view start, const std::string &sourceName)
{
    const std::string refused = refusal(sourceName);
    const std::size_t mark = start.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const std::string_view body = start.substr(mark);
    if (body.starts_with("\x1F\x8B"))
        throw MeshError(MeshError::Kind::Format, refused + "it is compressed; save the scan uncompressed");
    if (body.starts_with("#VRML V1.0"))
        throw MeshError(MeshError::Kind::Format, refused + "it is VRML 1.0, and only VRML97 (V2.0) is read");
    if (!body.starts_with("#VRML V2.0"))
        throw MeshError(MeshError::Kind::Format, refused + "it does not begin with \"#VRML V2.0 utf8\"");
    return mark;
}

// The scene with its lists read as they are found, on every core; nullopt
// where that has any doubt (a fault among the lists names its line only
// when read in order, and a file may change while it is read).
std::optional<Scene> parseAsFound(TextSource &source, const std::string &sourceName)
{
    while (source.text().size() < 16 && source.more()) {}
    const std::size_t mark = checkHeader(source.text(), sourceName);
    try {
        Scene scene = Parser(source, mark, Parser::Lists::AsFound).parse();
        source.checkWhole();
        return scene;
    } catch (const ParseFailure &) {
    } catch (const ReadInOrder &) {
    } catch (const FileChanged &) {}
    return std::nullopt;
}

// The scene read in order, which names the line of any fault.
Scene parseInOrder(std::string_view text, const std::string &sourceName)
{
    ++g_readsInOrder;
    TextSource source(text);
    const std::size_t mark = checkHeader(text, sourceName);
    try {
        return Parser(source, mark, Parser::Lists::InOrder).parse();
    } catch (const ParseFailure &failure) {
        throw MeshError(MeshError::Kind::Format, refusal(sourceName) + "line "
                                                     + std::to_string(lineOf(text, failure.offset)) + ": "
                                                     + failure.why);
    }
}

// lineAt gives the line of an offset in the text, or 0 when it cannot.
Model buildScene(const Scene &scene, const std::string &sourceName, const std::filesystem::path &textureFolder,
                 const std::function<std::size_t(std::size_t)> &lineAt)
{
    const std::string refused = refusal(sourceName);
    Model model;
    try {
        model = buildModel(scene, textureFolder);
    } catch (const BuildFailure &failure) {
        std::string where;
        if (const std::size_t line = failure.offset != kNoFaceSet ? lineAt(failure.offset) : 0; line != 0)
            where = "the IndexedFaceSet of line " + std::to_string(line) + ": ";
        throw MeshError(MeshError::Kind::Format, refused + where + failure.why);
    }
    std::size_t triangles = 0;
    for (const Mesh &mesh : model.objects)
        triangles += mesh.triangles.size();
    if (triangles == 0)
        throw MeshError(MeshError::Kind::Format, refused + "it holds no faces to show");
    return model;
}

} // namespace

std::uint64_t vrmlReadsInOrder()
{
    return g_readsInOrder;
}

void setVrmlWindowWatcher(std::function<void(std::uint64_t)> watcher)
{
    g_windowWatcher = std::move(watcher);
}

Model parseVrml(std::string_view text, const std::string &sourceName, const std::filesystem::path &textureFolder)
{
    TextSource source(text);
    std::optional<Scene> scene = parseAsFound(source, sourceName);
    if (!scene)
        scene = parseInOrder(text, sourceName);
    return buildScene(*scene, sourceName, textureFolder, [&](std::size_t offset) { return lineOf(text, offset); });
}

Model readVrmlFile(const std::filesystem::path &path)
{
    const std::string name = displayName(path);
    std::optional<Scene> scene;
    {
        // The file is read a window at a time as the scene is read, and each
        // list's text goes once the list is read: a scan's memory never
        // holds its text and its lists whole.
        const OpenFile file(path);
        TextSource source(file);
        scene = parseAsFound(source, name);
    }
    if (!scene) {
        const FileBytes bytes = readFileBytes(path);
        scene = parseInOrder(bytes.view(), name);
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    // The text is gone by the time a face set is found faulty: its line is
    // looked up in the file again.
    return buildScene(*scene, name, folder, [&](std::size_t offset) -> std::size_t {
        try {
            return lineOf(readFileBytes(path).view(), offset);
        } catch (const MeshError &) {
            return 0;
        }
    });
}

} // namespace mesh
