/*
 * Keeps the job counter as a sign and a string of decimal digits without leading zeros, so it has
 * no largest value. fromText reads and rounds a text into that form, text() pads it back to four
 * digits, ++ adds one to a magnitude of 0 or more or takes one from a negative one, and operator<
 * compares sign, then digit count, then digits.
 */
#include "jobcounter.h"

#include "numbers.h"

namespace {

// Keeps at least one digit: "007" becomes "7", "000" stops at its last "0", and an empty text
// becomes "0".
QByteArray withoutLeadingZeros(QByteArray digits)
{
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == '0')
        ++first;
    digits.remove(0, first);
    return digits.isEmpty() ? QByteArray("0") : digits;
}

// Adds one to a magnitude of decimal digits.
void addOne(QByteArray &digits)
{
    // Trailing nines turn to zeros and carry left: "199" becomes "200", and "99", carrying past
    // its start, becomes "100".
    qsizetype at = digits.size() - 1;
    while (at >= 0 && digits[at] == '9')
        digits[at--] = '0';
    if (at >= 0)
        ++digits[at];
    else
        digits.prepend('1');
}

// Takes one from a magnitude above 0.
void takeOne(QByteArray &digits)
{
    qsizetype at = digits.size() - 1;
    // Borrows through trailing zeros: "100" becomes "099", then "99" once the leading zero goes.
    while (digits[at] == '0')
        digits[at--] = '9';
    --digits[at];
    digits = withoutLeadingZeros(digits);
}

} // namespace

JobCounterValue::JobCounterValue(qint64 value)
    : m_negative(value < 0),
      m_digits(QByteArray::number(value).remove(0, value < 0 ? 1 : 0))
{}

JobCounterValue JobCounterValue::fromText(const QString &text)
{
    const QByteArray written = num::leadingNumberText(text).toLatin1();
    JobCounterValue counter;
    if (written.isEmpty())
        return counter;
    const bool negative = written.startsWith('-');
    const QByteArray number = negative ? written.mid(1) : written;
    const qsizetype point = number.indexOf('.');
    QByteArray whole = withoutLeadingZeros(point < 0 ? number : number.left(point));
    const QByteArray fraction = point < 0 ? QByteArray() : number.mid(point + 1);
    // Half to even, as every count the program reads is rounded.
    if (!fraction.isEmpty() && fraction[0] >= '5') {
        // "41.5" is exactly half with an odd whole, so it becomes 42; "42.5" stays 42; "42.51" is
        // not exactly half and becomes 43.
        const bool exactlyHalf = fraction[0] == '5' && fraction.mid(1).count('0') == fraction.size() - 1;
        const bool wholeIsOdd = (whole.back() - '0') % 2 == 1;
        if (!exactlyHalf || wholeIsOdd)
            addOne(whole);
    }
    counter.m_digits = whole;
    // "-0.4" rounds to 0, which keeps no sign.
    counter.m_negative = negative && whole != "0";
    return counter;
}

QString JobCounterValue::text() const
{
    // 42 gives "0042", -7 gives "-0007", 12345 keeps all five digits.
    const QString digits = QString::fromLatin1(m_digits).rightJustified(4, u'0');
    return m_negative ? u'-' + digits : digits;
}

JobCounterValue &JobCounterValue::operator++()
{
    if (!m_negative) {
        addOne(m_digits);
    } else {
        // -1 takes one to magnitude "0", and the sign drops so 0 is never negative.
        takeOne(m_digits);
        m_negative = m_digits != "0";
    }
    return *this;
}

bool operator<(const JobCounterValue &a, const JobCounterValue &b)
{
    if (a.m_negative != b.m_negative)
        return a.m_negative;
    // Magnitudes without leading zeros: more digits is larger.
    const bool magnitudeLess =
        a.m_digits.size() != b.m_digits.size() ? a.m_digits.size() < b.m_digits.size() : a.m_digits < b.m_digits;
    const bool magnitudeGreater =
        a.m_digits.size() != b.m_digits.size() ? a.m_digits.size() > b.m_digits.size() : b.m_digits < a.m_digits;
    // Among negatives the larger magnitude is the smaller number: -10 < -9.
    return a.m_negative ? magnitudeGreater : magnitudeLess;
}
