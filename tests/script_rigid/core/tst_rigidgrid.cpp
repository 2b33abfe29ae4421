/*
 * Tests how RigidGrid moves a ScriptRecord to and from the grid: the row table's shape, the column
 * headings, Load_Grid's content, Save_Grid reading the texts back, Set_Default's presets and
 * heelPostRotation. dumpRow turns a row into one line of text so a whole grid can be compared with
 * kDefaultGrid or with another load. init fixes the Clock source so date and time fields can be
 * compared exactly, and cleanup resets the clock and the Pellmar measurements source after each
 * test. The Pellmar tests install their own source before calling Set_Default, which reads it.
 */
#include "clock.h"
#include "csveva.h"
#include "numbers.h"
#include "pellmarmeasurements.h"
#include "rigidgrid.h"
#include "rigidjob.h"
#include "scriptrecord.h"
#include "sizechart.h"

#include <QtTest>

#include <functional>

using namespace RigidGrid;

using JobValue = std::function<QString(const ScriptRecord &)>;
// Registers the getter type so a QTest column can carry, per data row, the function that reads the
// field under test.
Q_DECLARE_METATYPE(JobValue)

namespace {

// One row of the grid as text: the five cells joined by "|", then what the
// cells' looks and kinds make of the row.
QString dumpRow(const Content &content, int row)
{
    // The five cell texts come first, so a dump line reads like a row of kDefaultGrid.
    QStringList texts;
    for (int column = 0; column < ColumnCount; ++column)
        texts << content.at(row, column).text;
    QString out = texts.join(u'|');

    // A cell matches only when both its background and its bold flag are exactly as asked; a
    // missing colour means no background.
    auto cellIs = [&](int column, std::optional<Rgb> colour, bool bold) {
        const Cell &c = content.at(row, column);
        return c.background == colour && c.bold == bold;
    };
    // A heading has a plain index cell and the other four cells bold in the heading colour.
    const bool heading = cellIs(0, std::nullopt, false) && cellIs(1, kHeadingColour, true)
                         && cellIs(2, kHeadingColour, true) && cellIs(3, kHeadingColour, true)
                         && cellIs(4, kHeadingColour, true);
    // A marked row colours only the left and right cells, with no cell bold.
    const bool marked = cellIs(0, std::nullopt, false) && cellIs(1, std::nullopt, false)
                        && cellIs(2, kMarkedColour, false) && cellIs(3, kMarkedColour, false)
                        && cellIs(4, std::nullopt, false);
    bool plain = true;
    for (int column = 0; column < ColumnCount; ++column)
        plain = plain && cellIs(column, std::nullopt, false);
    // Heading is tested before marked, and any other styling that is not plain is tagged "odd
    // look". For example, row 14 shows "marked list" and row 12 adds only " list" after its unit
    // "mm".
    if (heading)
        out += QStringLiteral(" heading");
    else if (marked)
        out += QStringLiteral(" marked");
    else if (!plain)
        out += QStringLiteral(" odd look");

    // The left and right cells must share a kind and the other three must be Plain, or the row is
    // tagged "odd kind"; only List and Tick add a tag.
    const CellKind left = content.at(row, LeftColumn).kind;
    const bool othersPlain = content.at(row, IndexColumn).kind == CellKind::Plain
                             && content.at(row, LabelColumn).kind == CellKind::Plain
                             && content.at(row, UnitColumn).kind == CellKind::Plain;
    if (content.at(row, RightColumn).kind != left || !othersPlain)
        out += QStringLiteral(" odd kind");
    else if (left == CellKind::List)
        out += QStringLiteral(" list");
    else if (left == CellKind::Tick)
        out += QStringLiteral(" tick");
    return out;
}

// A new job's grid: size 9 on both feet of a "Male" client, then the defaults.
const QStringList kDefaultGrid = {
    "1|Clinical Anthropometric Measures ||| heading",
    "2|Foot Size |9|9| list",
    "3|Scan Position |0.0|0.0|deg",
    "4|Forefoot Varus |0.0|0.0|deg",
    "5|Forefoot Valgus |0.0|0.0|deg",
    "6|Heel to 1st MPJ Length |0.0|0.0|mm",
    "7|Posterior Heel to Heel Centre |0|0|mm",
    "8|Heel Width |||mm",
    "9|Forefoot Width |||mm",
    "10|Peak Arch Height |0|0|mm",
    "11|Orthotic Dimensions (Basic) ||| heading",
    "12|Thickness |2.0|2.0|mm list",
    "13|Arch Expansion |None|None| list",
    "14|Heel Expansion |None|None| marked list",
    "15|Shell Style |Standard|Standard| list",
    "16|Shell Length |Standard|Standard| list",
    "17|Medial Flange |0.0|0.0|mm marked",
    "18|Lateral Flange |0.0|0.0|mm marked",
    "19|Orthotic Dimensions (Advanced) ||| heading",
    "20|Medial Heel Cup |0|0|mm",
    "21|Lateral Heel Cup |0|0|mm",
    "22|Medial Arch Height |0|0|mm marked",
    "23|Lateral Arch Height |0|0|mm marked",
    "24|Specific Heel Width |0.0|0.0|mm marked",
    "25|Intrinsic Modifications ||| heading",
    "26|SkiveDist |0.0|0.0|mm",
    "27|Skive Angle |||deg",
    "28|Plantar Fascia Accommodation |0|0|mm",
    "29|PFA Shape |0|0| marked",
    "30|MetDome |None|None|mm list",
    "31|Dells/Notches ||| heading",
    "32|Cuboid |0.0|0.0|mm marked",
    "33|1st Ray |0.0|0.0|mm marked",
    "34|5th Ray |0.0|0.0|mm marked",
    "35|Navicular |0.0|0.0|mm marked",
    "36|Styloid Process |0.0|0.0|mm marked",
    "37|Plantar Shell Modifiers ||| heading",
    "38|Cuboid |0.0|0.0|mm marked",
    "39|1st Ray |0.0|0.0|mm marked",
    "40|5th Ray |0.0|0.0|mm marked",
    "41|Navicular |0.0|0.0|mm marked",
    "42|Styloid Process |0.0|0.0|mm marked",
    "43|Rearfoot Posting ||| heading",
    "44|Heel Post Width |None|None| list",
    "45|Lateral Side |Medial|Medial| list",
    "46|Inversion |0.0|0.0|deg",
    "47|Eversion |0.0|0.0|deg",
    "48|Heel Lift |0.0|0.0|mm",
    "49|Sagital Pitch Angle |0.0|0.0|deg",
    "50|Taper Angle |True|True| tick",
    "51|Rearfoot Posting Length - Standard |0.0|0.0|mm",
    "52|Rearfoot Posting (Advanced Dims) ||| heading",
    "53|Distance from Heel |0.0|0.0|mm",
    "54|Medial Length |0.0|0.0|mm marked",
    "55|Lateral Length |0.0|0.0|mm marked",
    "56|Forefoot Posting ||| heading",
    "57|Forefoot Post Width |None|None| list",
    "58|Lateral Side |Medial|Medial| list",
    "59|Distance from Forefoot |0.0|0.0|mm",
    "60|Extrinsic Modifications ||| heading",
    "61|Insole Options |None|None| list",
    "62|Heel Aperture |0.0|0.0| marked",
    "63|Metatarsal Pad |None|None| marked list",
    "64|EVA Morton's Extension |0.0|0.0| marked",
    "65|Reverse Morton's Extension |0.0|0.0| marked",
    "66|Forefoot Valgus Wedge |0.0|0.0|mm marked",
    "67|Forefoot Varus Wedge |0.0|0.0|mm marked",
    "68|PPT Cuboid Notch |0.0|0.0|mm",
    "69|EVA Plantar Arch Fill ||| heading",
    "70|Arch Fill |0.0|0.0|",
    "71|EVA Arch Fill |False|False| marked tick",
    "72|Contoured Arch Fill |False|False| marked tick",
    "73|Flat Arch Fill |False|False| marked tick",
    "74|Lateral Border Post |0.0|0.0| marked tick",
    "75|Material Selection ||| heading",
    "76|Shell Material |Standard|Standard| list",
    "77|Top Cover |None|None| list",
    "78|Top Cover (Base) |None|None| list",
    "79|Additional Forefoot Padding |None|None| marked list",
    "80|Additional Heel Padding |None|None| marked list",
    "81|Notes ||| heading",
    "82|Notes |None||",
};

// Like a chart job, but with size 9 on both feet, the state kDefaultGrid describes.
ScriptRecord newMaleJob()
{
    ScriptRecord job;
    Set_Default_Sizes(job);
    job.Gender = QStringLiteral("Male");
    job.FootSizeL = job.FootSizeR = QStringLiteral("9");
    return job;
}

} // namespace

class TestRigidGrid : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fixed time so that the scan date and time that Set_Default writes can be compared as
        // exact strings in defaults().
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(14, 5, 9)); });
    }
    void cleanup()
    {
        // Run after each test so that the clock and the Pellmar source installed by one test do
        // not reach the next.
        Clock::setSource({});
        setPellmarMeasurementsSource({});
    }

    // Walks every row, collecting its look and cell kind and checking that each line kind has the
    // members it reads and shows. The expected lists then pin the headings, the 31 marked rows,
    // the list rows and the tick rows.
    void rowTableShape()
    {
        QList<int> headings, marked, lists, ticks;
        for (int r = 1; r <= RowCount; ++r) {
            const Row &row = rowAt(r);
            if (row.look == Look::Heading)
                headings << r;
            if (row.look == Look::Marked)
                marked << r;
            if (row.cell == CellKind::List)
                lists << r;
            if (row.cell == CellKind::Tick)
                ticks << r;
            // Each row holds the members its line kind shows and reads.
            switch (row.line) {
            case LineKind::Heading: QCOMPARE(row.reading, Reading::NotRead); break;
            // Text rows need both text members, except row 82, the notes, which has only a left
            // one.
            case LineKind::Text: QVERIFY2(row.pair.textL && (row.pair.textR || r == 82), row.label); break;
            case LineKind::Number:
                QVERIFY2(row.pair.numL && row.pair.numR, row.label);
                QCOMPARE(row.reading, Reading::Number);
                break;
            case LineKind::Flag:
            // Flag and Side rows both need left and right flag members.
            case LineKind::Side: QVERIFY2(row.pair.flagL && row.pair.flagR, row.label); break;
            }
        }
        QCOMPARE(headings, (QList<int>{1, 11, 19, 25, 31, 37, 43, 52, 56, 60, 69, 75, 81}));
        QCOMPARE(marked.size(), 31);
        // Row 62 (Heel Aperture) is a number cell: no list of texts.
        QCOMPARE(lists, (QList<int>{2, 12, 13, 14, 15, 16, 30, 44, 45, 57, 58, 61, 63, 76, 77, 78, 79, 80}));
        QCOMPARE(ticks, (QList<int>{50, 71, 72, 73, 74}));
    }

    void headings()
    {
        const Headings h = Grid_Headings();
        QStringList headers;
        QList<int> widths;
        for (const ColumnHeading &c : h.columns) {
            headers << c.header;
            widths << c.width;
        }
        // The label header's trailing spaces and the empty unit header are compared exactly, as
        // are the pixel widths.
        QCOMPARE(headers, (QStringList{"Index", "Value (click for help)  ", "Left", "Right", ""}));
        QCOMPARE(widths, (QList<int>{50, 250, 200, 200, 40}));
        QVERIFY(h.columns[LabelColumn].alignment & Qt::AlignRight);
        QVERIFY(h.columns[LeftColumn].alignment & Qt::AlignLeft);
    }

    void defaultGridDump()
    {
        ScriptRecord job = newMaleJob();
        Set_Default(job);
        const Content content = Load_Grid(job);
        QStringList dump;
        for (int r = 1; r <= RowCount; ++r)
            dump << dumpRow(content, r);
        // dump index r holds grid row r + 1, which lines up with kDefaultGrid's entries.
        for (int r = 0; r < RowCount; ++r)
            QCOMPARE(dump[r], kDefaultGrid[r]);
    }

    // A new job and the rigid defaults leave nothing of the last client's
    // prescription: over a job holding a value in every field, every row
    // past the client's own measurements (the window's opening and the
    // intake window give those) shows what it shows for a new job.
    void defaultsLeaveNothingOfTheLastPrescription()
    {
        // fullRigidJob fills every field, so any row that Set_Default or resetSoftValuesForNewJob
        // leaves alone would differ from the new job's dump.
        ScriptRecord last = fullRigidJob(QStringLiteral("/r"));
        ScriptRecord none = newMaleJob();
        QStringList dumps[2];
        for (ScriptRecord *job : {&last, &none}) {
            resetSoftValuesForNewJob(*job);
            Set_Default(*job);
            const Content content = Load_Grid(*job);
            for (int r = 11; r <= RowCount; ++r)
                dumps[job == &none] << dumpRow(content, r);
        }
        QCOMPARE(dumps[0], dumps[1]);
    }

    // Every value of a job shows in its row, as it is: no presets over an
    // opened script, a TAB stays in its cell.
    void loadShowsTheJob()
    {
        ScriptRecord job = fullRigidJob(QStringLiteral("/r"));
        // A TAB inside a value must reach the cell unchanged.
        job.ShellMaterialL = QStringLiteral("Poly\tgrey");
        // 2.25 shows as "2.3" in row 12, which shows one decimal place.
        job.ThicknessL = 2.25;
        const Content content = Load_Grid(job);
        struct Expect
        {
            int row;
            int column;
            const char *text;
        };
        const Expect expected[] = {
            {7, LeftColumn, "42"},
            {7, RightColumn, "40"},
            {15, LeftColumn, "Slim"},
            {16, LeftColumn, "Short"},
            {13, LeftColumn, "Minimum"},
            {14, RightColumn, "Maximum"},
            {12, LeftColumn, "2.3"},
            {12, RightColumn, "2.5"},
            {24, RightColumn, "0.0"},
            {45, LeftColumn, "Lateral"},
            {45, RightColumn, "Medial"},
            {58, LeftColumn, "Medial"},
            {58, RightColumn, "Lateral"},
            {50, LeftColumn, "True"},
            {50, RightColumn, "False"},
            {54, LeftColumn, "30.0"},
            {55, LeftColumn, "20.0"},
            {62, LeftColumn, "6.0"},
            {74, LeftColumn, "5.0"},
            {76, LeftColumn, "Poly\tgrey"},
            {76, RightColumn, "Subortholene (3 mm)"},
            {76, UnitColumn, ""},
            {27, RightColumn, "0"},
            {27, UnitColumn, "deg"},
            {82, LeftColumn, "Runs daily, left knee\r\nCall first"},
            {82, RightColumn, ""},
            {82, UnitColumn, ""},
        };
        // Each expected cell is checked, and a failure message shows the row, the column and what
        // the cell holds.
        for (const Expect &e : expected)
            QVERIFY2(content.at(e.row, e.column).text == QString::fromUtf8(e.text),
                     qPrintable(QStringLiteral("row %1 column %2: %3")
                                    .arg(e.row)
                                    .arg(e.column)
                                    .arg(content.at(e.row, e.column).text)));
        // Rows 54 and 55 keep their texts; the job's copies start again from 0.
        QCOMPARE(job.HeelPostMedialLengthL, 0.0);
        QCOMPARE(job.HeelPostLateralLengthL, 0.0);
        QCOMPARE(job.HeelPostMedialLengthR, 0.0);
        QCOMPARE(job.HeelPostLateralLengthR, 0.0);
        // Nothing else of the job changed.
        QCOMPARE(job.HeelDotLengthL, QStringLiteral("42"));
        QCOMPARE(job.ShellStyleL, QStringLiteral("Slim"));
    }

    // Saving what was loaded gives the job back: every row reads the value it shows.
    void saveWhatWasLoaded()
    {
        // Load_Grid zeroes the job's heel post lengths, so a copy of the job from before the load
        // is kept to compare against after the shown texts are saved.
        const ScriptRecord before = fullRigidJob(QStringLiteral("/r"));
        ScriptRecord job = before;
        const Content content = Load_Grid(job);
        Save_Grid(job, Texts::of(content));
        // Saving the shown "30.0" and "20.0" gives back the lengths that the load had reset in the
        // job.
        QCOMPARE(job.HeelPostMedialLengthL, before.HeelPostMedialLengthL);
        QCOMPARE(job.HeelPostLateralLengthR, before.HeelPostLateralLengthR);
        QCOMPARE(job.Notes, before.Notes);
        QCOMPARE(job.HeelWidthL, before.HeelWidthL);
        QCOMPARE(job.EvaArchFillL, true);
        QCOMPARE(job.HeelPostLateralL, true);
        QCOMPARE(job.ForefootPostLateralR, true);
        // A second load of the saved job must dump every row the same as the first load, looks and
        // kinds included.
        const Content again = Load_Grid(job);
        for (int r = 1; r <= RowCount; ++r)
            QCOMPARE(dumpRow(again, r), dumpRow(content, r));
    }

    void saveReadings_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<JobValue>("value");
        // Each getter turns one field into text: text fields as they are, doubles through
        // num::shortestText, bools through QVariant as "true" or "false".
        auto text = [](QString ScriptRecord::*m) { return JobValue([m](const ScriptRecord &j) { return j.*m; }); };
        auto number = [](double ScriptRecord::*m) {
            return JobValue([m](const ScriptRecord &j) { return num::shortestText(j.*m); });
        };
        auto flag = [](bool ScriptRecord::*m) {
            return JobValue([m](const ScriptRecord &j) { return QVariant(j.*m).toString(); });
        };
        using R = ScriptRecord;
        QTest::newRow("size 9.0") << 2 << "9.0"
                                  << "9" << text(&R::FootSizeL);
        // A blank size reads as the cell rule reads it: the number 0.
        QTest::newRow("size left blank") << 2 << " "
                                         << "0" << text(&R::FootSizeL);
        QTest::newRow("size left empty") << 2 << ""
                                         << "0" << text(&R::FootSizeL);
        QTest::newRow("heel width 62.0 mm") << 8 << "62.0 mm"
                                            << "62" << text(&R::HeelWidthL);
        QTest::newRow("forefoot width kept as typed") << 9 << "62.0 mm"
                                                      << "62.0 mm" << text(&R::ForefootWidthL);
        QTest::newRow("heel to 1st MPJ") << 6 << "180.50"
                                         << "180.5" << text(&R::VarusLengthL);
        QTest::newRow("PFA shape C") << 29 << "C"
                                     << "C" << text(&R::PfaShapeL);
        QTest::newRow("PFA shape s") << 29 << "s"
                                     << "s" << text(&R::PfaShapeL);
        QTest::newRow("PFA shape of an older record, 2,5") << 29 << "2,5"
                                                           << "2.5" << text(&R::PfaShapeL);
        // A number cell without a number saves 0, as does an empty one.
        QTest::newRow("skive distance abc") << 26 << "abc"
                                            << "0" << number(&R::SkiveDistanceL);
        QTest::newRow("skive distance empty") << 26 << ""
                                              << "0" << number(&R::SkiveDistanceL);
        QTest::newRow("thickness") << 12 << "3.5"
                                   << "3.5" << number(&R::ThicknessL);
        QTest::newRow("heel aperture is a number") << 62 << "4.5 mm"
                                                   << "4.5" << number(&R::HeelApertureL);
        // Row 74 is shown as a tick but saved to a double, so "1" is stored as 1.
        QTest::newRow("lateral border post ticked") << 74 << "1"
                                                    << "1" << number(&R::LateralBorderPostL);
        // The side rows read "Lateral" as true; "lateral" in small letters does not match and
        // saves false.
        QTest::newRow("Lateral") << 45 << "Lateral"
                                 << "true" << flag(&R::HeelPostLateralL);
        QTest::newRow("lateral in small letters") << 45 << "lateral"
                                                  << "false" << flag(&R::HeelPostLateralL);
        QTest::newRow("Medial") << 58 << "Medial"
                                << "false" << flag(&R::ForefootPostLateralL);
        // A tick reads "true" in any case, "-1" and "1" as true; "False", "0", a blank and other
        // text save false.
        for (const char *yes : {"tRuE", "-1", "1"})
            QTest::addRow("tick %s", yes) << 71 << yes << "true" << flag(&R::EvaArchFillL);
        for (const char *no : {"False", "0", "", "abc"})
            QTest::addRow("tick '%s'", no) << 50 << no << "false" << flag(&R::TaperAngleL);
        QTest::newRow("notes") << 82 << "First\r\nSecond"
                               << "First\r\nSecond" << text(&R::Notes);
        QTest::newRow("top cover picked") << 77 << "**3D PRINTED**"
                                          << "**3D PRINTED**" << text(&R::TopCoverL);
    }
    void saveReadings()
    {
        QFETCH(int, row);
        QFETCH(QString, left);
        QFETCH(QString, expected);
        QFETCH(JobValue, value);
        // The filled job is loaded, then saved with a single left cell changed, so the field read
        // back differs only by that cell.
        ScriptRecord job = fullRigidJob(QStringLiteral("/r"));
        Texts texts = Texts::of(Load_Grid(job));
        texts.at(row, LeftColumn) = left;
        Save_Grid(job, texts);
        QCOMPARE(value(job), expected);
    }

    void rightCellsGoToTheRightFoot()
    {
        ScriptRecord job = newMaleJob();
        Set_Default(job);
        Texts texts = Texts::of(Load_Grid(job));
        // Right cells only: the left fields must keep the defaults, the right notes cell is not
        // read, so Notes stays "None", and a heading cell's text is ignored.
        texts.at(2, RightColumn) = QStringLiteral("10.0");
        texts.at(12, RightColumn) = QStringLiteral("3.0");
        texts.at(45, RightColumn) = QStringLiteral("Lateral");
        texts.at(72, RightColumn) = QStringLiteral("1");
        texts.at(82, RightColumn) = QStringLiteral("not read");
        texts.at(1, LeftColumn) = QStringLiteral("a heading is not read");
        Save_Grid(job, texts);
        QCOMPARE(job.FootSizeL, QStringLiteral("9"));
        QCOMPARE(job.FootSizeR, QStringLiteral("10"));
        QCOMPARE(job.ThicknessL, 2.0);
        QCOMPARE(job.ThicknessR, 3.0);
        QVERIFY(!job.HeelPostLateralL && job.HeelPostLateralR);
        QVERIFY(!job.ContouredArchFillL && job.ContouredArchFillR);
        QCOMPARE(job.Notes, QStringLiteral("None"));
    }

    // The rotation comes from the medial and lateral post lengths and the heel width text.
    // Swapping the lengths flips the sign, equal lengths give 0, and a width of 0 or a width
    // without a number returns the last argument, 7.5. A unit after the width is ignored.
    void testHeelPostRotation_data()
    {
        QTest::addColumn<double>("medial");
        QTest::addColumn<double>("lateral");
        QTest::addColumn<QString>("width");
        QTest::addColumn<double>("rotation");
        QTest::newRow("30, 20, 60") << 30.0 << 20.0 << "60" << 9.462322207516577;
        QTest::newRow("20, 30, 60") << 20.0 << 30.0 << "60" << -9.462322207516577;
        QTest::newRow("40, 10, 30") << 40.0 << 10.0 << "30" << 44.99999999757915;
        QTest::newRow("equal lengths") << 25.0 << 25.0 << "60" << 0.0;
        QTest::newRow("width 0 keeps") << 30.0 << 20.0 << "0" << 7.5;
        QTest::newRow("width without a number keeps") << 30.0 << 20.0 << "wide" << 7.5;
        QTest::newRow("width with a unit") << 30.0 << 20.0 << "60 mm" << 9.462322207516577;
    }
    void testHeelPostRotation()
    {
        QFETCH(double, medial);
        QFETCH(double, lateral);
        QFETCH(QString, width);
        QFETCH(double, rotation);
        const double computed = heelPostRotation(medial, lateral, width, 7.5);
        // Doubles are compared with == to demand the exact value, and a failure prints 17
        // significant digits.
        QVERIFY2(computed == rotation, qPrintable(QString::number(computed, 'g', 17)));
    }

    void saveComputesTheRotationOfEachFoot()
    {
        ScriptRecord job = fullRigidJob(QStringLiteral("/r"));
        job.HeelPostRotationR = 7.5;
        // The loaded filled job shows medial 30.0 and lateral 20.0 on the left, so a left heel
        // width of 60 gives the 30, 20, 60 rotation. The blank right width leaves the 7.5 set
        // above.
        Texts texts = Texts::of(Load_Grid(job));
        texts.at(8, LeftColumn) = QStringLiteral("60");
        texts.at(8, RightColumn) = QStringLiteral("");
        Save_Grid(job, texts);
        QVERIFY(job.HeelPostRotationL == 9.462322207516577);
        QCOMPARE(job.HeelPostRotationR, 7.5); // no heel width on the right
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("templateLength");
        QTest::addColumn<double>("footLength");
        // The template length comes from the gender and the size chart (no size gives 100), and
        // the foot length is always 25 less.
        QTest::newRow("no size") << "Male"
                                 << "" << 100.0 << 75.0;
        QTest::newRow("9, Male") << "Male"
                                 << "9" << 270.0 << 245.0;
        QTest::newRow("9, Female") << "Female"
                                   << "9" << 253.0 << 228.0;
    }
    void defaults()
    {
        QFETCH(QString, gender);
        QFETCH(QString, size);
        QFETCH(double, templateLength);
        QFETCH(double, footLength);
        // A filled job shows both what Set_Default overwrites and what it leaves in place.
        ScriptRecord job = fullRigidJob(QStringLiteral("/r"));
        Set_Default_Sizes(job);
        job.Gender = gender;
        job.FootSizeL = job.FootSizeR = size;
        Set_Default(job);
        QCOMPARE(job.TemplateLengthL, templateLength);
        QCOMPARE(job.TemplateLengthR, templateLength);
        QCOMPARE(job.FootLengthL, footLength);
        QCOMPARE(job.FootLengthR, footLength);
        // The date and time come from the clock fixed in init, with the date day first and the
        // time in seconds.
        QCOMPARE(job.ScanDateR, QStringLiteral("08/12/2026"));
        QCOMPARE(job.ScanTimeL, QStringLiteral("14:05:09"));
        QCOMPARE(job.ThicknessR, 2.0);
        QCOMPARE(job.FootSizeL, size);

        // The presets of a fresh grid; the heel to dot distance the job
        // holds is the client's and stays.
        QCOMPARE(job.HeelDotLengthL, QStringLiteral("42"));
        QCOMPARE(job.ShellStyleL, QStringLiteral("Standard"));
        QCOMPARE(job.ShellLengthL, QStringLiteral("Standard"));
        QCOMPARE(job.ArchExpansionR, QStringLiteral("None"));
        QCOMPARE(job.HeelExpansionL, QStringLiteral("None"));

        // The posts' placing, sides and angles start again: they are the
        // last client's as much as the posts' widths are.
        QCOMPARE(job.InversionAngleL, 0.0);
        QCOMPARE(job.SagittalAngleL, 0.0);
        QVERIFY(!job.HeelPostLateralL);
        QVERIFY(!job.ForefootPostLateralR);
        QCOMPARE(job.HeelPostDistanceL, 0.0);
        QCOMPARE(job.ForefootPostDistanceR, 0.0);
        QCOMPARE(job.HeelPostMedialLengthL, 0.0);
        QCOMPARE(job.HeelPostRotationL, 0.0);

        // What the defaults leave alone (the new job and the window's
        // opening start some of it).
        QCOMPARE(job.ClientFirstName, QStringLiteral("Zoë"));
        QCOMPARE(job.HeelWidthL, QStringLiteral("62"));
        QCOMPARE(job.ForefootWidthR, QStringLiteral("84"));
        QCOMPARE(job.SkiveDistanceL, 2.25);
        QCOMPARE(job.SkiveAngleL, QStringLiteral("15"));
        QCOMPARE(job.HeelLiftL, 3.0);
        QVERIFY(job.PriorityReturn);
    }

    void defaultsTakeThePellmarBoxes()
    {
        PellmarMeasurements boxes;
        boxes.ForefootVarus = {QStringLiteral("4"), QStringLiteral("3.5")};
        // Box texts are copied to the job as typed, unit text and an empty right valgus included.
        boxes.ForefootValgus = {QStringLiteral("1"), QStringLiteral("")};
        boxes.VarusLength = {QStringLiteral("180 mm"), QStringLiteral("182")};
        boxes.HeelDotLength = {QStringLiteral("40"), QStringLiteral("41")};
        // The lambda holds boxes by reference; it is read when Set_Default runs below, while boxes
        // is still alive.
        setPellmarMeasurementsSource([&]() -> std::optional<PellmarMeasurements> { return boxes; });
        ScriptRecord job = newMaleJob();
        Set_Default(job);
        QCOMPARE(job.ForefootVarusL, QStringLiteral("4"));
        QCOMPARE(job.ForefootVarusR, QStringLiteral("3.5"));
        QCOMPARE(job.ForefootValgusL, QStringLiteral("1"));
        QCOMPARE(job.ForefootValgusR, QString());
        QCOMPARE(job.VarusLengthL, QStringLiteral("180 mm"));
        QCOMPARE(job.VarusLengthR, QStringLiteral("182"));
        // The fresh grid's preset of the heel to dot length never goes over
        // a measured one.
        QCOMPARE(job.HeelDotLengthL, QStringLiteral("40"));
        QCOMPARE(job.HeelDotLengthR, QStringLiteral("41"));
    }

    // Without the Pellmar rigid window's client, the job's own measurements
    // (an intake window's, a record's) are the client's; where it has none,
    // a fresh intake window's "0.0", and the heel to dot distance the fresh
    // grid's "0".
    void defaultsKeepTheJobsOwnMeasurements_data()
    {
        QTest::addColumn<QStringList>("held"); // varus, valgus, length, heel to dot; left then right
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("measured") << QStringList{"4.5", "5.5", "2.5", "1.5", "165.5", "166.5", "45.5", "46.5"}
                                  << QStringList{"4.5", "5.5", "2.5", "1.5", "165.5", "166.5", "45.5", "46.5"};
        QTest::newRow("measured as nothing") << QStringList{"0", "0", "0", "0", "0", "0", "0", "0"}
                                             << QStringList{"0", "0", "0", "0", "0", "0", "0", "0"};
        // Empty fields become "0.0" for the varus, valgus and length pairs and "0" for the heel to
        // dot pair, while "0" and measured values stay as they are.
        QTest::newRow("a new job's, none") << QStringList{"", "", "", "", "", "", "", ""}
                                           << QStringList{"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0", "0"};
        QTest::newRow("the right foot's alone") << QStringList{"", "3", "", "", "", "170", "", "44"}
                                                << QStringList{"0.0", "3", "0.0", "0.0", "0.0", "170", "0", "44"};
    }
    void defaultsKeepTheJobsOwnMeasurements()
    {
        QFETCH(QStringList, held);
        QFETCH(QStringList, expected);
        // A source that returns nullopt means no Pellmar window, so only the job's own fields feed
        // the defaults.
        setPellmarMeasurementsSource([]() -> std::optional<PellmarMeasurements> { return std::nullopt; });
        ScriptRecord job = newMaleJob();
        // The pointers follow the data columns' order, so held[i] goes to the i-th field and the
        // same order reads it back.
        QString *measured[] = {&job.ForefootVarusL, &job.ForefootVarusR, &job.ForefootValgusL, &job.ForefootValgusR,
                               &job.VarusLengthL,   &job.VarusLengthR,   &job.HeelDotLengthL,  &job.HeelDotLengthR};
        for (std::size_t i = 0; i < std::size(measured); ++i)
            *measured[i] = held[qsizetype(i)];
        Set_Default(job);
        QStringList after;
        for (const QString *value : measured)
            after << *value;
        QCOMPARE(after, expected);
        const Content content = Load_Grid(job);
        // Rows 4 to 7 show the same pairs: row 4 takes expected entries 0 and 1, and row 7 takes
        // entries 6 and 7, the heel to dot lengths.
        for (int row = 4; row <= 7; ++row)
            QCOMPARE((QStringList{content.at(row, LeftColumn).text, content.at(row, RightColumn).text}),
                     expected.mid((row - 4) * 2, 2));
    }

    // The intake window's boxes typed with a decimal comma give the grid and
    // the record the number they stand for.
    void defaultsReadADecimalCommaInThePellmarBoxes()
    {
        // A comma between digits becomes a point and the rest is kept ("180,5 mm" gives "180.5
        // mm"); "a,5" has no digit before the comma and stays as typed.
        PellmarMeasurements boxes;
        boxes.ForefootVarus = {QStringLiteral("2,5"), QStringLiteral("-1,5")};
        boxes.ForefootValgus = {QStringLiteral("0,5"), QStringLiteral("a,5")};
        boxes.VarusLength = {QStringLiteral("180,5 mm"), QStringLiteral("182")};
        setPellmarMeasurementsSource([&]() -> std::optional<PellmarMeasurements> { return boxes; });
        ScriptRecord job = newMaleJob();
        Set_Default(job);
        QCOMPARE((QStringList{job.ForefootVarusL, job.ForefootVarusR, job.ForefootValgusL, job.ForefootValgusR,
                              job.VarusLengthL, job.VarusLengthR}),
                 (QStringList{"2.5", "-1.5", "0.5", "a,5", "180.5 mm", "182"}));
    }
};

// Nothing here needs widgets, so a core application object is enough.
QTEST_GUILESS_MAIN(TestRigidGrid)
#include "tst_rigidgrid.moc"
