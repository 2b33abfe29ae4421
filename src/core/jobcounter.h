#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The job counter, line 3 of "Solvane.Cfg": a whole number with as many
// digits as the clinic's numbers have reached. The laboratory knows a job by
// its number, so the counter never turns round or stops at a largest value:
// it keeps every digit and grows by one at a time, however long it gets.
class JobCounterValue
{
public:
    JobCounterValue() = default;
    // A counter given as a number (a new installation's 0, tests).
    JobCounterValue(qint64 value); // NOLINT(google-explicit-constructor)

    // The text's leading number to the nearest whole number (half to even),
    // every digit kept: "0042" is 42, "123456789012" keeps its twelve digits,
    // "41.5" is 42, "abc" is 0.
    static JobCounterValue fromText(const QString &text);

    // The "0000" format: at least four digits, all of them kept, and a "-"
    // in front of a counter below 0.
    QString text() const;

    // One more.
    JobCounterValue &operator++();

    friend bool operator==(const JobCounterValue &, const JobCounterValue &) = default;
    // As numbers, every digit counted.
    friend bool operator<(const JobCounterValue &a, const JobCounterValue &b);

private:
    bool m_negative = false; // never for 0
    QByteArray m_digits = "0"; // without leading zeros
};
