#pragma once
// Numbers in scan text files.
//
// leadingNumber() reads the way the program reads every number a user or a
// file gives it: skip blanks, an optional sign, digits with at most one ".",
// stop at the first other character, 0 when there is none. Scan exporters
// also write exponents ("1.5e-05"); reading those as 1.5 would move a vertex
// by orders of magnitude, so an exponent that follows the digits is taken too.
// Never locale-dependent, never "inf" or "nan" from the text itself.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace mesh {

struct ParsedNumber
{
    double value = 0;
    std::size_t length = 0; // characters taken, blanks included; 0 when none
    bool finite = true; // false when the digits overflow a double
};

ParsedNumber leadingNumber(std::string_view text);

namespace detail {

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline constexpr std::uint64_t kDigitPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Eight digits, each already a value 0 to 9 in its byte, the first
// character's in the lowest byte: pairs first, then the four pairs at once.
inline std::uint64_t eightDigits(std::uint64_t v)
{
    v = v * 10 + (v >> 8); // bytes 0, 2, 4, 6: the pairs' values
    const std::uint64_t pairs0and2 = v & 0x000000FF000000FF;
    const std::uint64_t pairs1and3 = (v >> 16) & 0x000000FF000000FF;
    return (pairs0and2 * (100 + (1000000ULL << 32)) + pairs1and3 * (1 + (10000ULL << 32))) >> 32;
}

// The eight characters at p, each digit's byte turned into its value.
inline std::uint64_t eightValuesAt(const char *p)
{
    std::uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    return bytes ^ 0x3030303030303030;
}

// How many of those eight lead as digits: the top bit of every byte that
// holds no digit (a value above 9) marks where the run stops.
inline int digitRun(std::uint64_t values)
{
    const std::uint64_t others = (((values & 0x7F7F7F7F7F7F7F7F) + 0x7676767676767676) | values) & 0x8080808080808080;
    return others == 0 ? 8 : __builtin_ctzll(others) / 8;
}

// The value of the first `run` (1 to 8) of those eight: the run's bytes
// shifted up to the top, where zeros before them add nothing.
inline std::uint64_t runValue(std::uint64_t values, int run)
{
    return eightDigits(values << (8 * (8 - run)));
}

// Takes the run of digits at p into the mantissa (times ten for each);
// returns how many it took. Eight characters at a time where eight can be
// read; the mantissa wraps past 19 significant digits, which the caller
// sends the general way.
[[gnu::always_inline]] inline int takeDigits(const char *&p, const char *end, std::uint64_t &mantissa)
{
    int count = 0;
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 8) {
            const std::uint64_t values = eightValuesAt(p);
            const int run = digitRun(values);
            if (run > 0)
                mantissa = mantissa * kDigitPowers[run] + runValue(values, run);
            p += run;
            count += run;
            if (run < 8)
                return count;
        }
    }
    for (; p != end && isDigit(*p); ++p, ++count)
        mantissa = mantissa * 10 + std::uint64_t(*p - '0');
    return count;
}

// A run of 1 to 10 digits at p, as vertex numbers are, into n; p past it.
// False when there are none or more. A run that ends within eight
// characters is read at once, so that runs of every length take the same
// steps.
inline bool shortNumber(const char *&p, const char *end, std::uint64_t &n)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (end - p >= 8) {
            const std::uint64_t values = eightValuesAt(p);
            if (const int run = digitRun(values); run < 8) {
                if (run == 0)
                    return false;
                n = runValue(values, run);
                p += run;
                return true;
            }
        }
    }
    const char *const first = p;
    std::uint64_t value = 0;
    for (; p != end && isDigit(*p); ++p) {
        if (p - first == 10)
            return false;
        value = value * 10 + std::uint64_t(*p - '0');
    }
    n = value;
    return p != first;
}

// The general read: any length of digits and any exponent, through
// from_chars. Slower than the one pass, which hands over to it whenever it
// cannot be sure of the bits.
ParsedNumber generalLeadingNumber(std::string_view text);

inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Every power of ten up to 10^27 is exact in the x87 extended format (5^27 < 2^64).
inline constexpr long double kExactLongPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                                   1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                                   1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
inline constexpr bool kExtendedLongDouble =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::radix == 2;

// Scanners write 17 significant digits, beyond a double's exact integers,
// and with a point: a quotient of such a mantissa by a power of ten. One
// 64 x 64-bit product with the power's reciprocal gives it to within two
// units of its 64th bit, which is quicker than a division and needs no
// 64-bit floating-point format.
#ifdef __SIZEOF_INT128__
// 10^-k = significand x 2^exponent, the significand between 2^63 and 2^64
// and less than one unit below the exact value.
struct Reciprocal
{
    std::uint64_t significand = 0;
    int exponent = 0;
};

// 2^(63 + L) / 5^k rounded down, where 5^k has L bits, times 2^-(63 + L + k).
constexpr Reciprocal reciprocalOfPowerOfTen(int k)
{
    unsigned __int128 fives = 1;
    for (int i = 0; i < k; ++i)
        fives *= 5;
    int bits = 0;
    while ((fives >> bits) != 0)
        ++bits;
    return {static_cast<std::uint64_t>((static_cast<unsigned __int128>(1) << (63 + bits)) / fives), -(63 + bits + k)};
}

inline constexpr int kLargestQuotientPower = 27;
inline constexpr auto kReciprocals = [] {
    std::array<Reciprocal, kLargestQuotientPower + 1> table{};
    for (int k = 1; k <= kLargestQuotientPower; ++k)
        table[k] = reciprocalOfPowerOfTen(k);
    return table;
}();

// mantissa / 10^k (mantissa above 0, k 1 to 27) rounded to the nearest
// double, when that is certain: the product's top 64 bits lie within two
// units of the quotient's, so any result whose bits below the double's 53
// lie within four units of halfway is left to the general read (false).
// The range keeps every result a normal double.
[[gnu::always_inline]] inline bool exactQuotient(std::uint64_t mantissa, int k, double &out)
{
    const int shift = std::countl_zero(mantissa);
    const Reciprocal r = kReciprocals[k];
    const auto top =
        static_cast<std::uint64_t>((static_cast<unsigned __int128>(mantissa << shift) * r.significand) >> 64);
    const int dropped = 10 + int(top >> 63); // the bits below the double's 53
    const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
    const std::uint64_t below = top & ((half << 1) - 1);
    constexpr std::uint64_t kSlack = 4;
    if (below - (half - kSlack) <= 2 * kSlack)
        return false;
    std::uint64_t significand = (top >> dropped) + (below > half);
    int exponent = r.exponent - shift + 64 + dropped; // of the significand's last bit
    if (significand == std::uint64_t(1) << 53) {
        significand >>= 1;
        ++exponent;
    }
    const auto biased = static_cast<std::uint64_t>(exponent + 52 + 1023);
    out = std::bit_cast<double>((biased << 52) | (significand & ((std::uint64_t(1) << 52) - 1)));
    return true;
}
#endif

// mantissa x 10^exponent (mantissa above 0) rounded to the nearest double,
// ties to even, when that can be had for certain from one rounded
// operation; false otherwise.
[[gnu::always_inline]] inline bool exactProduct(std::uint64_t mantissa, int exponent, double &out)
{
    // Both factors exact in a double, so one division or product rounds once.
    if (mantissa <= (std::uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
        const auto m = static_cast<double>(mantissa);
        out = exponent >= 0 ? m * kExactPowers[exponent] : m / kExactPowers[-exponent];
        return true;
    }
    if (exponent < 0) {
#ifdef __SIZEOF_INT128__
        return exponent >= -kLargestQuotientPower && exactQuotient(mantissa, -exponent, out);
#else
        return false;
#endif
    }
    if constexpr (kExtendedLongDouble) {
        // With 64 bits the mantissa and every power of ten used here are
        // exact, so the product is rounded once to 64 bits; rounding that
        // to 53 bits gives the correctly rounded double unless it landed
        // exactly halfway between two doubles, which the low 11 bits tell.
        if (exponent > 27)
            return false;
        const long double q = static_cast<long double>(mantissa) * kExactLongPowers[exponent];
        std::uint64_t bits;
        std::memcpy(&bits, &q, sizeof bits); // the explicit 64-bit significand comes first
        if ((bits & 0x7FF) == 0x400)
            return false;
        out = static_cast<double>(q);
        return true;
    }
    return false;
}

} // namespace detail

// leadingNumber() of [begin, end), inline for the readers' inner loops.
// One pass over the characters for the numbers scans are made of; anything
// unusual (more than 19 significant digits, a far exponent, a result that
// needs more care to round) is read again by the general read, so the value
// is the same either way, to the bit.
[[gnu::always_inline]] inline ParsedNumber leadingNumberAt(const char *const begin, const char *const end)
{
    using namespace detail;
    const char *p = begin;
    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    const char *const digitsBegin = p;
    std::uint64_t mantissa = 0;
    int digits = takeDigits(p, end, mantissa), fraction = 0;
    if (p != end && *p == '.') {
        ++p;
        fraction = takeDigits(p, end, mantissa);
        digits += fraction;
    }
    if (digits == 0)
        return {};
    // Only the 19 digits from the first that is no zero fit the 64-bit
    // mantissa for certain; the zeros before it add nothing, and are counted
    // only when there are more than 19 digits in all.
    int significant = digits;
    if (digits > 19)
        for (const char *q = digitsBegin;
             q != p && (*q == '0' || (*q == '.' && significant == digits - (q - digitsBegin))); ++q)
            significant -= *q == '0';
    int exponent = 0;
    bool farExponent = false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char *q = p + 1;
        bool negativeExponent = false;
        if (q != end && (*q == '+' || *q == '-'))
            negativeExponent = *q++ == '-';
        if (q != end && isDigit(*q)) {
            for (; q != end && isDigit(*q); ++q) {
                if (exponent < 10000)
                    exponent = exponent * 10 + (*q - '0');
                else
                    farExponent = true;
            }
            if (negativeExponent)
                exponent = -exponent;
            p = q;
        }
    }
    const auto length = static_cast<std::size_t>(p - begin);
    if (significant <= 19 && !farExponent) {
        double magnitude = 0;
        if (mantissa == 0 || exactProduct(mantissa, exponent - fraction, magnitude))
            return {negative ? -magnitude : magnitude, length, true};
    }
    return generalLeadingNumber(std::string_view(begin, length));
}

// The float nearest the text whose nearest double is `value`, for texts of
// a scan's range (no zero, nothing near a float's limits); false when that
// cannot be had from the double. Rounded again, the double gives the float
// nearest the text unless it lies exactly halfway between two floats: a
// float's halfway points are doubles, so none lies between the text and
// its nearest double.
inline bool nearestFloat(double value, float &out)
{
    const double magnitude = value < 0 ? -value : value;
    constexpr std::uint64_t kBitsBelowFloat = (std::uint64_t(1) << 29) - 1;
    if (!(magnitude > 1e-30 && magnitude < 1e30)
        || (std::bit_cast<std::uint64_t>(value) & kBitsBelowFloat) == (kBitsBelowFloat + 1) / 2)
        return false;
    out = static_cast<float>(value);
    return true;
}

} // namespace mesh
