// The laboratory reads a job twice: in its record and in its prescription
// documents. A number the two give differently (1.25 in the document, 1.3 in
// the record) leaves it two values for one field. Every left/right pair of
// both records is given a value the record's "0.0" rounds, and every number
// the documents print for it must be the one the record holds.
#include "csveva.h"
#include "numbers.h"
#include "recordingpdfwriter.h"
#include "rigidrecord.h"
#include "samplejob.h"
#include "scriptpdfs.h"
#include "scriptrecord.h"

#include <QRegularExpression>
#include <QtTest>

Q_DECLARE_METATYPE(JobKind)

namespace {

std::span<const PairLine> recordPairs(JobKind kind)
{
    return kind == JobKind::Soft ? softRecordPairs() : rigidRecordPairs();
}

// The whole part of the value planted in one side (0 left, 1 right) of the
// pair at `index`: a number no other value, date or page of the job holds.
int wholePart(qsizetype index, int side)
{
    return 301 + 2 * int(index) + side;
}

// The planted value itself: a quarter the "0.0" format rounds away, the
// right foot's negative, so that a sign a document drops shows too.
double plantedValue(qsizetype index, int side)
{
    const double whole = wholePart(index, side);
    return side == 0 ? whole + 0.25 : -(whole + 0.75);
}

// The job with every pair of the record holding its own planted value.
ScriptRecord plantedJob(JobKind kind)
{
    ScriptRecord job = sampleJobHeader(QStringLiteral("/r"), QStringLiteral("VORMAK0042_Zoë_Lee.Csv"));
    job.LeftGraphicFile = job.RightGraphicFile = QStringLiteral("None"); // no photo pages
    const std::span<const PairLine> pairs = recordPairs(kind);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const PairMembers &m = pairs[i].pair;
        if (m.textL) {
            job.*m.textL = num::shortestText(plantedValue(qsizetype(i), 0));
            job.*m.textR = num::shortestText(plantedValue(qsizetype(i), 1));
        } else if (m.numL) {
            job.*m.numL = plantedValue(qsizetype(i), 0);
            job.*m.numR = plantedValue(qsizetype(i), 1);
        }
    }
    return job;
}

// Every number a document's texts print with this whole part, as the
// unsigned shortest text of its value (a wedge's row gives its sign).
QStringList printedNumbers(const RecordingPdfWriter &w, int whole)
{
    const QRegularExpression number(QStringLiteral("(?<![0-9.])-?%1(\\.[0-9]+)?(?![0-9.])").arg(whole));
    QStringList found;
    for (const RecordingPdfWriter::Call &call : w.texts())
        for (auto it = number.globalMatch(call.text); it.hasNext();)
            found << num::shortestText(std::fabs(it.next().captured(0).toDouble()));
    return found;
}

} // namespace

class TestPrintedAsRecorded : public QObject
{
    Q_OBJECT

private slots:
    void everyPrintedNumberIsTheRecordedOne_data()
    {
        QTest::addColumn<JobKind>("kind");
        QTest::addColumn<int>("index");
        for (const JobKind kind : {JobKind::Soft, JobKind::Rigid}) {
            const std::span<const PairLine> pairs = recordPairs(kind);
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                if (pairs[i].pair.flagL)
                    continue; // a tick, no number
                const QString name = (kind == JobKind::Soft ? QStringLiteral("soft: ") : QStringLiteral("rigid: "))
                                     + QString::fromLatin1(pairs[i].label);
                QTest::newRow(qPrintable(name)) << kind << int(i);
            }
        }
    }

    void everyPrintedNumberIsTheRecordedOne()
    {
        QFETCH(JobKind, kind);
        QFETCH(int, index);
        const PairLine &pair = recordPairs(kind)[std::size_t(index)];
        const ScriptRecord planted = plantedJob(kind);

        ScriptRecord written = planted;
        const QStringList lines = kind == JobKind::Soft ? buildCsvEva(written) : buildCsvRigid(written);
        QVERIFY(pair.line <= lines.size());
        const QString line = lines[pair.line - 1];
        QVERIFY2(line.startsWith(QString::fromLatin1(pair.label) + u','), qPrintable(line));

        RecordingPdfWriter w;
        composeScriptPdf(w, planted, ScriptPdfRequest{kind, PdfCommand::SaveScript, {}}, PdfDocument::Full,
                         QStringLiteral("out.Pdf"));
        QVERIFY(w.ended());

        for (const int side : {0, 1}) {
            const QString recorded = recordLineField(line, 2 + side);
            const int whole = wholePart(index, side);
            QVERIFY2(recorded.contains(QString::number(whole)), qPrintable(line));
            const QStringList printed = printedNumbers(w, whole);
            const QString held = num::shortestText(std::fabs(num::leadingNumber(recorded)));
            QCOMPARE(printed, QStringList(printed.size(), held));
        }
    }
};

QTEST_MAIN(TestPrintedAsRecorded)
#include "tst_printedasrecorded.moc"
