#include "csveva.h"
#include "footdatarows.h"
#include "numbers.h"
#include "recordingpdfwriter.h"
#include "samplejob.h"
#include "scriptpdfs.h"
#include "scriptrecord.h"

#include <QRegularExpression>
#include <QtTest>

using namespace SoftFields;
using R = ScriptRecord;

namespace {

// One value of the soft prescription the window shows, and whether the
// prescription document is to show it as well.
struct Field
{
    QString name;
    PairMembers members;
    bool printed = true;
};

bool sameMembers(const PairMembers &a, const PairMembers &b)
{
    return a.textL == b.textL && a.textR == b.textR && a.numL == b.numL && a.numR == b.numR && a.flagL == b.flagL
           && a.flagR == b.flagR;
}

PairMembers texts(QString R::*left, QString R::*right)
{
    return {.textL = left, .textR = right};
}

// Every left/right value the soft window shows: each row of the "Foot
// Data" tab, the lists of the "Orthotic Data" tab, and every pair of the
// soft record. A pair the record table holds says there whether the
// document prints it; any other must be printed.
QList<Field> softFields()
{
    QList<Field> fields;
    auto add = [&](const QString &name, const PairMembers &members) {
        for (const Field &field : fields)
            if (sameMembers(field.members, members))
                return;
        bool printed = true;
        for (const PairLine &pair : softRecordPairs())
            if (sameMembers(pair.pair, members))
                printed = pair.printed;
        fields.append({name, members, printed});
    };
    for (const FootDataRow &row : footDataRows())
        add(QString::fromLatin1(row.caption), rowMembers(row));
    add(QStringLiteral("Orthotic Style"), texts(&R::OrthoticStyleL, &R::OrthoticStyleR));
    add(QStringLiteral("EVA Density"), texts(&R::EvaDensityL, &R::EvaDensityR));
    add(QStringLiteral("Top Cover"), texts(&R::TopCoverL, &R::TopCoverR));
    add(QStringLiteral("Insole Options"), texts(&R::InsoleOptionsL, &R::InsoleOptionsR));
    for (const PairLine &pair : softRecordPairs())
        add(QString::fromLatin1(pair.label), pair.pair);
    return fields;
}

// The value planted in one side (0 left, 1 right) of the field at `index`:
// a number no other field, date, time or page number of the job holds.
int plantedValue(qsizetype index, int side)
{
    return 301 + 2 * int(index) + side;
}

// The sample job with every field holding its own planted value.
ScriptRecord plantedJob(const QList<Field> &fields)
{
    ScriptRecord job = sampleJobHeader(QStringLiteral("/r"), QStringLiteral("VORMAK0042_Zoë_Lee.Csv"));
    // No photo pages: the document's values are what is looked for.
    job.LeftGraphicFile = job.RightGraphicFile = QStringLiteral("None");
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const PairMembers &m = fields[i].members;
        if (m.textL) {
            job.*m.textL = QString::number(plantedValue(i, 0));
            job.*m.textR = QString::number(plantedValue(i, 1));
        } else if (m.numL) {
            job.*m.numL = plantedValue(i, 0);
            job.*m.numR = plantedValue(i, 1);
        }
    }
    return job;
}

// A left/right pair of the job as the value of its number.
std::pair<double, double> heldValues(const ScriptRecord &job, const PairMembers &m)
{
    if (m.textL)
        return {num::leadingNumber(job.*m.textL), num::leadingNumber(job.*m.textR)};
    return {job.*m.numL, job.*m.numR};
}

// Whether a drawn text holds the number on its own ("301", "301.0", "301 E").
bool drawsNumber(const RecordingPdfWriter &w, int number)
{
    const QRegularExpression alone(QStringLiteral("(^|[^0-9.])%1(\\.0)?($|[^0-9.])").arg(number));
    for (const RecordingPdfWriter::Call &call : w.texts())
        if (alone.match(call.text).hasMatch())
            return true;
    return false;
}

} // namespace

// A value of the soft prescription that the window shows but the record or
// the document leaves out is lost to the laboratory without a word. Every
// field holds a value of its own, so a field dropped from the record's
// table or from the document's pages fails its row.
class TestSoftFieldsReach : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowValueReachesTheRecordAndTheDocument_data()
    {
        QTest::addColumn<int>("index");
        const QList<Field> fields = softFields();
        for (qsizetype i = 0; i < fields.size(); ++i) {
            QVERIFY2(fields[i].members.textL || fields[i].members.numL, qPrintable(fields[i].name));
            QTest::newRow(qPrintable(fields[i].name)) << int(i);
        }
    }

    void everyWindowValueReachesTheRecordAndTheDocument()
    {
        QFETCH(int, index);
        const QList<Field> fields = softFields();
        const Field &field = fields[index];
        const int left = plantedValue(index, 0);
        const int right = plantedValue(index, 1);
        ScriptRecord job = plantedJob(fields);

        // One line of the record holds the pair, left then right.
        const QStringList lines = buildCsvEva(job);
        int found = 0;
        for (const QString &line : lines)
            found += num::leadingNumber(recordLineField(line, 2)) == left
                     && num::leadingNumber(recordLineField(line, 3)) == right;
        QCOMPARE(found, 1);

        // And a record read back gives the job both values.
        ScriptRecord read;
        parseCsvEva(read, lines, QStringLiteral("planted"));
        QCOMPARE(heldValues(read, field.members), std::make_pair(double(left), double(right)));

        // The fuller document, every page of it, shows both.
        RecordingPdfWriter w;
        composeScriptPdf(w, job, ScriptPdfRequest{JobKind::Soft, PdfCommand::SaveScript, {}}, PdfDocument::Full,
                         QStringLiteral("out.Pdf"));
        QVERIFY(w.ended());
        QCOMPARE(drawsNumber(w, left), field.printed);
        QCOMPARE(drawsNumber(w, right), field.printed);
    }
};

QTEST_MAIN(TestSoftFieldsReach)
#include "tst_softfieldsreach.moc"
