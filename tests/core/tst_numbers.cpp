/*
 * Checks the number and text helpers: reading a leading number from text, one-decimal and shortest
 * formatting, half-to-even rounding, the job counter's digit-by-digit text, and the 1252 code page
 * and line splitting. Most checks are data-driven, so each _data slot adds named rows and the slot
 * with the same name without _data fetches them by column name and type. The rows are placed at
 * the edges where these helpers tend to go wrong: stopping characters, signs, halves, carries, and
 * values beyond double, int or 64-bit range.
 */
#include "jobcounter.h"
#include "numbers.h"
#include "textfile.h"

#include <QtTest>

class TestNumbers : public QObject
{
    Q_OBJECT
private slots:
    // The value, and whether the text has a leading number at all (a "0"
    // has one, letters do not).
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("hasNumber");
        QTest::newRow("plain") << "42" << 42.0 << true;
        QTest::newRow("blanks and sign") << "  -3.5mm" << -3.5 << true;
        QTest::newRow("plus") << "+7" << 7.0 << true;
        QTest::newRow("digits then letters") << "42abc" << 42.0 << true;
        QTest::newRow("letters") << "abc" << 0.0 << false;
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("second point stops") << "1.2.3" << 1.2 << true;
        QTest::newRow("leading point") << ".5" << 0.5 << true;
        QTest::newRow("exponent not read") << "1e5" << 1.0 << true;
        QTest::newRow("comma stops") << "2,5" << 2.0 << true;
        QTest::newRow("inf is no number") << "inf" << 0.0 << false;
        QTest::newRow("nan is no number") << "nan" << 0.0 << false;
        QTest::newRow("sign alone") << "-" << 0.0 << false;
        QTest::newRow("side letter") << "3.0L" << 3.0 << true;
        QTest::newRow("zero is a number") << "0" << 0.0 << true;
        QTest::newRow("point alone") << "." << 0.0 << false;
        QTest::newRow("blanks alone") << "  " << 0.0 << false;
    }
    // Both helpers are checked against every row, because the value alone cannot tell "0" from
    // "abc" (both give 0.0); only hasLeadingNumber separates them.
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, hasNumber);
        QCOMPARE(num::leadingNumber(text), value);
        QCOMPARE(num::hasLeadingNumber(text), hasNumber);
    }

    void leadingNumberHuge()
    {
        // Four hundred nines stand for a number near 1e400, beyond the largest double (about
        // 1.8e308), so the result must stay finite and still be very large rather than turning
        // into infinity.
        const double v = num::leadingNumber(QString(400, u'9'));
        QVERIFY(std::isfinite(v));
        QVERIFY(v > 1e300);
    }

    void format0_0_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.25 half up") << 2.25 << "2.3";
        // As a double, 1.45 lies just below 1.45, so rounding the binary value would give 1.4;
        // expecting "1.5" requires rounding to go by the decimal the value stands for.
        QTest::newRow("1.45 half up") << 1.45 << "1.5";
        QTest::newRow("0.05") << 0.05 << "0.1";
        QTest::newRow("negative half away") << -2.25 << "-2.3";
        // -0.04 rounds to minus zero, which must print without its sign.
        QTest::newRow("no -0.0") << -0.04 << "0.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("whole") << 263.0 << "263.0";
        // The carry runs into the whole part and adds a digit: 9.96 gives 10.0, not 9.10.
        QTest::newRow("carry") << 9.96 << "10.0";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; only one decimal may show.
        QTest::newRow("float noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("large") << 12345678.04 << "12345678.0";
        QTest::newRow("tiny") << 1e-20 << "0.0";
    }
    void format0_0()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(num::format0_0(value), text);
    }

    void format0_0Text_data()
    {
        // Text that is a plain number is rewritten in the one-decimal form, while text carrying a
        // letter, a word or nothing comes back exactly as given.
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("number") << "45"
                                << "45.0";
        QTest::newRow("decimal") << "2.25"
                                 << "2.3";
        QTest::newRow("side letter kept") << "3.0L"
                                          << "3.0L";
        QTest::newRow("empty kept") << ""
                                    << "";
        QTest::newRow("word kept") << "S"
                                   << "S";
        QTest::newRow("negative") << "-4"
                                  << "-4.0";
    }
    void format0_0Text()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(num::format0_0Text(in), out);
    }

    void shortestText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 45.0 << "45";
        QTest::newRow("half size") << 9.5 << "9.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -0.25 << "-0.25";
        QTest::newRow("noise trimmed") << 0.1 + 0.2 << "0.3";
        // 1e16 must be written as all of its digits, with no exponent form.
        QTest::newRow("big whole") << 1e16 << "10000000000000000";
        QTest::newRow("small") << 0.001 << "0.001";
    }
    void shortestText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(num::shortestText(value), text);
    }

    // The job counter as line 3 of "Solvane.Cfg" gives it, written back in
    // its "0000" format, and after one more job: every digit kept, growing
    // past what 32 or 64 bits hold, never turning round.
    void jobCounter_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("next");
        // Short values are padded with zeros to four digits on reading; longer ones keep all their
        // digits.
        QTest::newRow("short") << "7"
                               << "0007"
                               << "0008";
        QTest::newRow("five digits") << "12345"
                                     << "12345"
                                     << "12346";
        QTest::newRow("carried to five digits") << "9999"
                                                << "9999"
                                                << "10000";
        QTest::newRow("zeros in front") << "0041"
                                        << "0041"
                                        << "0042";
        QTest::newRow("digits then letters") << " 42abc"
                                             << "0042"
                                             << "0043";
        QTest::newRow("letters") << "abc"
                                 << "0000"
                                 << "0001";
        QTest::newRow("empty") << ""
                               << "0000"
                               << "0001";
        QTest::newRow("largest 32-bit") << "2147483647"
                                        << "2147483647"
                                        << "2147483648";
        QTest::newRow("twelve digits") << "123456789012"
                                       << "123456789012"
                                       << "123456789013";
        QTest::newRow("largest 64-bit") << "9223372036854775807"
                                        << "9223372036854775807"
                                        << "9223372036854775808";
        // Thirty nines plus one carries through every digit: a one followed by thirty zeros, far
        // past what 64 bits hold.
        QTest::newRow("thirty nines") << QString(30, u'9') << QString(30, u'9') << u'1' + QString(30, u'0');
        // Fractional lines are rounded half to even before use: 42.5 goes down to 42 and 41.5 goes
        // up to 42.
        QTest::newRow("half to even, down") << "42.5"
                                            << "0042"
                                            << "0043";
        QTest::newRow("half to even, up") << "41.5"
                                          << "0042"
                                          << "0043";
        QTest::newRow("more than half") << "41.51"
                                        << "0042"
                                        << "0043";
        // As a double this text would read as 41.5 and round to 42; expecting 0041 requires the
        // halfway test to use every digit of the text.
        QTest::newRow("less than half") << "41.49999999999999999999"
                                        << "0041"
                                        << "0042";
        QTest::newRow("up into a new digit") << "9999.7"
                                             << "10000"
                                             << "10001";
        // Negative counters keep the sign in front of the four padded digits, and one more moves
        // them toward zero.
        QTest::newRow("below 0") << "-2"
                                 << "-0002"
                                 << "-0001";
        QTest::newRow("up to 0") << "-1"
                                 << "-0001"
                                 << "0000";
        // -0.2 rounds to zero, which is written with no sign.
        QTest::newRow("minus zero") << "-0.2"
                                    << "0000"
                                    << "0001";
    }
    void jobCounter()
    {
        QFETCH(QString, line);
        QFETCH(QString, read);
        QFETCH(QString, next);
        // Reading, writing, incrementing and reading the written text again must all agree: ++
        // returns the counter itself, and the result equals a counter parsed from the expected
        // text.
        JobCounterValue counter = JobCounterValue::fromText(line);
        QCOMPARE(counter.text(), read);
        QCOMPARE((++counter).text(), next);
        QCOMPARE(counter, JobCounterValue::fromText(next));
        // Compared as numbers, every digit counted: one more is larger.
        const JobCounterValue before = JobCounterValue::fromText(line);
        QVERIFY(before < counter);
        QVERIFY(!(counter < before));
        QVERIFY(!(counter < counter));
    }

    void countersGivenAsNumbers()
    {
        // A default counter is zero, written "0000".
        QCOMPARE(JobCounterValue().text(), QStringLiteral("0000"));
        QCOMPARE(JobCounterValue(7).text(), QStringLiteral("0007"));
        QCOMPARE(JobCounterValue(-12345).text(), QStringLiteral("-12345"));
        // The smallest qint64 has no positive counterpart in qint64, so it cannot be made positive
        // before writing without overflow; all of its digits must still appear.
        QCOMPARE(JobCounterValue(std::numeric_limits<qint64>::min()).text(), QStringLiteral("-9223372036854775808"));
        QVERIFY(JobCounterValue(42) == JobCounterValue::fromText(QStringLiteral("0042")));
        QVERIFY(!(JobCounterValue(42) == JobCounterValue(-42)));
    }

    void roundingAndNumberBoxes()
    {
        QCOMPARE(num::roundHalfEven(2.5), 2);
        QCOMPARE(num::roundHalfEven(3.5), 4);
        QCOMPARE(num::roundHalfEven(-2.5), -2);
        // Values beyond int range are clamped: 1e20 gives the largest int.
        QCOMPARE(num::roundHalfEven(1e20), std::numeric_limits<int>::max());
        // A comma is turned into a decimal point only when the text is a number; "a,5" stays as
        // typed.
        QCOMPARE(num::numberBoxText(QStringLiteral("2,5")), QStringLiteral("2.5"));
        QCOMPARE(num::numberBoxText(QStringLiteral("a,5")), QStringLiteral("a,5"));
    }

    void codePage()
    {
        const QString text = QStringLiteral("Zoë € “q” 日");
        const QByteArray bytes = textfile::encode1252(text);
        QCOMPARE(bytes, QByteArray("Zo\xEB \x80 \x93q\x94 ?"));
        QCOMPARE(textfile::decode1252(bytes), QStringLiteral("Zoë € “q” ?"));
        // An emoji (two UTF-16 units) is one character and one "?".
        QCOMPARE(textfile::encode1252(QStringLiteral("a😀b")), QByteArray("a?b"));
        // Every byte of a file read goes back as it came, the five the code
        // page leaves undefined included, so opening and saving a record
        // never turns a byte into "?".
        QByteArray every;
        for (int b = 0; b < 256; ++b)
            every += char(b);
        // All 256 byte values, in order, are decoded and encoded again, and each one must come
        // back unchanged.
        QCOMPARE(textfile::encode1252(textfile::decode1252(every)), every);
        QCOMPARE(textfile::encode1252(QString(QChar(0x80))), QByteArray("?")); // no stand-in for the euro
    }

    // A letter the code page lacks is written as its base letter where it
    // has one, "?" only where none is; the letters it holds stay as they are.
    void codePageBaseLetters_data()
    {
        // Each row gives the text typed and the exact bytes written.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Polish") << QStringLiteral("Łoś Wałęsa Źdźbło") << QByteArray("Los Walesa Zdzblo");
        QTest::newRow("Hungarian double acute") << QStringLiteral("Erdős Őrs") << QByteArray("Erdos Ors");
        QTest::newRow("Croatian and Maltese") << QStringLiteral("Đorđe Ħal ħ") << QByteArray("Dorde Hal h");
        QTest::newRow("Turkish and Romanian") << QStringLiteral("Işık Ştefan Țara") << QByteArray("Isik Stefan Tara");
        QTest::newRow("Czech") << QStringLiteral("Dvořák Čapek") << QByteArray("Dvor\xE1k Capek");
        QTest::newRow("held letters stay")
            << QStringLiteral("é ñ ü ø Š ž Œ ß") << QByteArray("\xE9 \xF1 \xFC \xF8 \x8A \x9E \x8C \xDF");
        // A letter followed by a separate combining mark becomes the code page's own accented
        // letter when it has one; where it has none, the mark is dropped and only the base letter
        // is kept.
        QTest::newRow("a mark typed apart") << QStringLiteral("Zoe\u0308 s\u0301") << QByteArray("Zo\xEB s");
        // A ligature is split into its letters, so one character becomes two bytes.
        QTest::newRow("ligature") << QStringLiteral("ﬁne") << QByteArray("fine");
        QTest::newRow("no base letter") << QStringLiteral("日本 α ≤") << QByteArray("?? ? ?");
        QTest::newRow("emoji") << QStringLiteral("a😀b") << QByteArray("a?b");
    }
    void codePageBaseLetters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(textfile::encode1252(text), bytes);
    }

    void lineEnds()
    {
        // CR LF, a lone LF and a lone CR each end a line.
        QCOMPARE(textfile::splitLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
        // A final line end adds no empty line, but a blank line before it stays as "".
        QCOMPARE(textfile::splitLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
        // A null string gives no lines at all, not one empty line.
        QCOMPARE(textfile::splitLines(QString()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
