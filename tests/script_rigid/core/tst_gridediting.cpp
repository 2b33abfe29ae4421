/*
 * Tests the RigidGrid helpers that run while a cell is edited. listForRow builds a cell's
 * drop-down from a row number and a job. cellChanged applies an edit and may name another cell to
 * set. editedCellText gives the text a cell keeps once an edit ends, or refuses it.
 * helpPageForClick maps a label click to a help page. Every job comes from chartJob, so
 * Set_Default_Sizes has run before any helper reads the size chart, and decimalCommasSaveAsPoints
 * checks that Save_Grid followed by Load_Grid gives the same result for comma and point texts.
 */
#include "gridediting.h"
#include "rigidgrid.h"

#include "scriptrecord.h"
#include "sizechart.h"

#include <QtTest>

using namespace RigidGrid;

namespace {

// Builds a job with the default size chart and the given gender, which the size list and the
// size-to-length lookups in cellChanged read.
ScriptRecord chartJob(const QString &gender = QStringLiteral("Male"))
{
    ScriptRecord job;
    Set_Default_Sizes(job);
    job.Gender = gender;
    return job;
}

} // namespace

class TestGridEditing : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a grid row with the fixed texts its drop-down must offer; an empty list means
    // the row has no fixed choices: 62 holds a number, 3 is plain and 82 is the notes.
    void fixedListsByRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("thickness") << 12 << QStringList{"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"};
        QTest::newRow("arch expansion") << 13 << QStringList{"None", "Minimum", "Moderate", "Maximum"};
        QTest::newRow("heel expansion") << 14 << QStringList{"None", "Minimum", "Moderate", "Maximum"};
        QTest::newRow("shell length") << 16 << QStringList{"Standard", "Short", "Long"};
        QTest::newRow("met dome") << 30 << QStringList{"1", "2", "3", "4", "S", "M", "L"};
        QTest::newRow("heel post width") << 44 << QStringList{"None", "Full Width", "Half Width", "Quarter Width"};
        QTest::newRow("forefoot post side") << 58 << QStringList{"Medial", "Lateral"};
        QTest::newRow("heel padding") << 80 << QStringList{"Option 1", "Option 2", "Option 3", "Option 4", "Option 5"};
        QTest::newRow("heel aperture is a number") << 62 << QStringList{};
        QTest::newRow("plain row") << 3 << QStringList{};
        QTest::newRow("notes") << 82 << QStringList{};
    }
    void fixedListsByRow()
    {
        QFETCH(int, row);
        QFETCH(QStringList, items);
        // The job's own values play no part in a fixed list, so the default chart job serves every
        // row.
        const ListFill fill = listForRow(chartJob(), row);
        QCOMPARE(fill.items, items);
        // A fixed list comes with no preselected entry (-1) and no font size (0), unlike the size
        // list, which uses 10.
        QCOMPARE(fill.selected, -1);
        QCOMPARE(fill.fontSize, 0);
    }

    // Rows 15 and 63 have lists too long to spell out, so their length and last entry are checked
    // to catch a list that is cut short.
    void shellStyleAndMetPadListsAreWhole()
    {
        const ScriptRecord job = chartJob();
        QCOMPARE(listForRow(job, 15).items.size(), 8);
        QCOMPARE(listForRow(job, 15).items.last(), QStringLiteral("Cobra/Hook"));
        QCOMPARE(listForRow(job, 63).items.size(), 11);
        QCOMPARE(listForRow(job, 63).items.last(), QStringLiteral("Custom"));
    }

    // The preselected size is the middle of the chart, count/2 rounded half to even: 17 gives 8.5
    // and so 8, 5 gives 2.5 and so 2, 7 gives 3.5 and so 4. An empty chart gives -1, since there
    // is nothing to pick.
    void sizeListHalfwayEntryChosen_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::newRow("built-in 17") << 17 << 8;
        QTest::newRow("5 rows, 2.5 to even") << 5 << 2;
        QTest::newRow("7 rows, 3.5 to even") << 7 << 4;
        QTest::newRow("none") << 0 << -1;
    }
    void sizeListHalfwayEntryChosen()
    {
        QFETCH(int, count);
        QFETCH(int, selected);
        ScriptRecord job = chartJob();
        job.SizeChartCount = count;
        // Row 2 is the foot size, whose list length follows SizeChartCount rather than a fixed
        // table.
        const ListFill fill = listForRow(job, 2);
        QCOMPARE(fill.items.size(), count);
        QCOMPARE(fill.selected, selected);
        QCOMPARE(fill.fontSize, 10);
    }

    // In the built-in chart of 17 entries the second entry is "2", not "1", and the preselected
    // index 8 reads "9".
    void builtInChartListsItsSeventeenSizes()
    {
        const ListFill fill = listForRow(chartJob(), 2);
        QCOMPARE(fill.items.first(), QStringLiteral("0"));
        QCOMPARE(fill.items[1], QStringLiteral("2"));
        QCOMPARE(fill.items.last(), QStringLiteral("17"));
        QCOMPARE(fill.items[fill.selected], QStringLiteral("9"));
    }

    // Rows 76, 77 and 78 take the job's loaded table when RigidTablesLoadedFlag is set, cut to the
    // smaller of the count and the entries held: count 2 keeps "Mat A" and "Mat B", count 9 still
    // gives three, count 0 gives none. Without the flag, rows 76 and 78 show the built-in texts.
    void materialAndCoverListsFollowTheTable_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("items");
        const QStringList table{"Mat A", "Mat B", "Mat C"};
        QTest::newRow("76 table") << 76 << true << 3 << table;
        QTest::newRow("77 table, count short of entries") << 77 << true << 2 << table.mid(0, 2);
        QTest::newRow("78 table, count past entries") << 78 << true << 9 << table;
        QTest::newRow("76 table of count 0") << 76 << true << 0 << QStringList{};
        QTest::newRow("76 no table") << 76 << false << 3 << builtInShellMaterials();
        QTest::newRow("78 no table") << 78 << false << 3 << builtInTopCovers();
    }
    void materialAndCoverListsFollowTheTable()
    {
        QFETCH(int, row);
        QFETCH(bool, loaded);
        QFETCH(int, count);
        QFETCH(QStringList, items);
        ScriptRecord job = chartJob();
        job.RigidTablesLoadedFlag = loaded;
        // Both tables hold the same names and count, so the expectation does not depend on which
        // table a row reads.
        job.ShellMaterialTable = job.RigidTopCoverTable = {"Mat A", "Mat B", "Mat C"};
        job.ShellMaterialTableCount = job.RigidTopCoverTableCount = count;
        const ListFill fill = listForRow(job, row);
        QCOMPARE(fill.items, items);
        // These lists preselect index 0 in every row, even the empty list of count 0.
        QCOMPARE(fill.selected, 0);
    }

    void builtInListsAreTheFixedTexts()
    {
        // The built-in lists have a fixed length of 5 and 23 texts; the first and last top covers
        // pin their order.
        QCOMPARE(builtInShellMaterials().size(), 5);
        QCOMPARE(builtInTopCovers().size(), 23);
        QCOMPARE(builtInTopCovers().first(), QStringLiteral("**3D PRINTED**"));
        QCOMPARE(builtInTopCovers().last(), QStringLiteral("Subortholene 4mm"));
    }

    // A size typed on the left is reduced to its number ("9.0" to "9", a text without one to "0")
    // and set on both feet. The template length comes from the gender's chart (Male 9 is 270,
    // Female 9 is 253, size 0 is 100), and the foot length is the template length less 25.
    void leftSizeSetsBothFeet_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("templateLength");
        QTest::newRow("male 9") << "Male"
                                << "9"
                                << "9" << 270.0;
        QTest::newRow("female 9") << "Female"
                                  << "9"
                                  << "9" << 253.0;
        QTest::newRow("9.0 is 9") << "Male"
                                  << "9.0"
                                  << "9" << 270.0;
        QTest::newRow("no number is size 0") << "Male"
                                             << "big"
                                             << "0" << 100.0;
    }
    void leftSizeSetsBothFeet()
    {
        QFETCH(QString, gender);
        QFETCH(QString, typed);
        QFETCH(QString, size);
        QFETCH(double, templateLength);
        ScriptRecord job = chartJob(gender);
        // cellChanged writes to the job itself; the CellSet it returns is the right cell the grid
        // must also update to show the mirrored size.
        const std::optional<CellSet> set = cellChanged(job, 2, LeftColumn, typed);
        QCOMPARE(set, (CellSet{2, RightColumn, size}));
        QCOMPARE(job.FootSizeL, size);
        QCOMPARE(job.FootSizeR, size);
        QCOMPARE(job.TemplateLengthL, templateLength);
        QCOMPARE(job.TemplateLengthR, templateLength);
        QCOMPARE(job.FootLengthL, templateLength - 25);
        QCOMPARE(job.FootLengthR, templateLength - 25);
    }

    // The left fields start at odd values so that any write to the left foot would show; a right
    // size edit returns no CellSet because nothing else on screen needs to change.
    void rightSizeChangesTheRightFootOnly()
    {
        ScriptRecord job = chartJob();
        job.FootSizeL = QStringLiteral("5");
        job.TemplateLengthL = 1;
        job.FootLengthL = 2;
        // "9.0" is stored as "9", and the right foot gets the Male length of 270 and 245 (270 less
        // 25).
        QVERIFY(!cellChanged(job, 2, RightColumn, QStringLiteral("9.0")));
        QCOMPARE(job.FootSizeR, QStringLiteral("9"));
        QCOMPARE(job.TemplateLengthR, 270.0);
        QCOMPARE(job.FootLengthR, 245.0);
        QCOMPARE(job.FootSizeL, QStringLiteral("5"));
        QCOMPARE(job.TemplateLengthL, 1.0);
        QCOMPARE(job.FootLengthL, 2.0);
    }

    // A left edit in any row, whether a list, a tick, a heading or the notes, asks for the same
    // text in the right cell. Edits in the right, label or unit columns, or in row 83 past the
    // grid, return nothing.
    void leftValuesCopyRightwards_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("copied");
        QTest::newRow("shell style left") << 15 << int(LeftColumn) << true;
        QTest::newRow("tick left") << 71 << int(LeftColumn) << true;
        QTest::newRow("heading left") << 1 << int(LeftColumn) << true;
        QTest::newRow("notes left") << 82 << int(LeftColumn) << true;
        QTest::newRow("shell style right") << 15 << int(RightColumn) << false;
        QTest::newRow("label") << 15 << int(LabelColumn) << false;
        QTest::newRow("unit") << 15 << int(UnitColumn) << false;
        QTest::newRow("outside the grid") << 83 << int(LeftColumn) << false;
    }
    void leftValuesCopyRightwards()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, copied);
        ScriptRecord job = chartJob();
        // Kept so the test can check that, outside the size row, the edit changes none of the
        // job's fields.
        const ScriptRecord before = job;
        const std::optional<CellSet> set = cellChanged(job, row, column, QStringLiteral("Slim"));
        QCOMPARE(set.has_value(), copied);
        if (copied)
            QCOMPARE(*set, (CellSet{row, RightColumn, QStringLiteral("Slim")}));
        QCOMPARE(job.ShellStyleL, before.ShellStyleL); // the grid, not the job, holds it until saved
        QCOMPARE(job.Notes, before.Notes);
    }

    // Once an edit ends, every cell that holds a number shows the value the
    // record will hold: a "," between digits is the decimal point, a number
    // cell shows its number as the grid writes it and refuses a text
    // without one; the rows kept as text keep the rest as typed.
    void editedCellsShowTheRecordsValue_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // empty: refused

        // Three groups of number rows. The oneDecimal rows show one place ("3" gives "3.0"). The
        // numberText rows show the shortest form ("9.0" gives "9", "12,50 mm" gives "12.5"). The
        // keptAsText rows only turn a comma between digits into a point and keep the rest, so
        // "-3,4 mm" keeps its unit.
        const int oneDecimal[] = {12, 17, 18, 24, 26, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 46,
                                  47, 48, 49, 51, 53, 54, 55, 59, 62, 64, 65, 66, 67, 68, 70};
        const int numberText[] = {6, 8, 20, 21, 22, 23};
        const int keptAsText[] = {3, 4, 5, 7, 9, 10, 27, 28, 29};
        for (const int row : oneDecimal) {
            QTest::addRow("row %d, 2,5", row) << row << "2,5"
                                              << "2.5";
            QTest::addRow("row %d, -3,4 mm", row) << row << "-3,4 mm"
                                                  << "-3.4";
            QTest::addRow("row %d, 3", row) << row << "3"
                                            << "3.0";
            // A null expected text marks a refusal: these rows accept neither a text without a
            // number nor a blank.
            QTest::addRow("row %d, no number", row) << row << "abc" << QString();
            QTest::addRow("row %d, blank", row) << row << "" << QString();
        }
        for (const int row : numberText) {
            QTest::addRow("row %d, 2,5", row) << row << "2,5"
                                              << "2.5";
            QTest::addRow("row %d, 12,50 mm", row) << row << "12,50 mm"
                                                   << "12.5";
            QTest::addRow("row %d, 9.0", row) << row << "9.0"
                                              << "9";
            QTest::addRow("row %d, no number", row) << row << "abc" << QString();
        }
        for (const int row : keptAsText) {
            QTest::addRow("row %d, 2,5", row) << row << "2,5"
                                              << "2.5";
            QTest::addRow("row %d, -3,4 mm", row) << row << "-3,4 mm"
                                                  << "-3.4 mm";
            QTest::addRow("row %d, no number", row) << row << "n/a"
                                                    << "n/a";
            QTest::addRow("row %d, a comma between words", row) << row << "a, b"
                                                                << "a, b";
        }
        // The PFA shape is a letter, kept as typed.
        for (const char *letter : {"C", "S"})
            QTest::addRow("PFA shape %s", letter) << 29 << letter << letter;
        // A size without a number is a size not set, which the job commands
        // refuse to send.
        QTest::newRow("size 9,5") << 2 << "9,5"
                                  << "9.5";
        QTest::newRow("size 9.0") << 2 << "9.0"
                                  << "9";
        QTest::newRow("size without a number") << 2 << "abc"
                                               << "abc";
        // A literal "" here is an empty but not null QString, so the blank size is accepted as an
        // empty text, not refused.
        QTest::newRow("size blank") << 2 << ""
                                    << "";
        // Texts, lists of texts, ticks and the notes keep what they were given.
        for (const int row : {13, 15, 30, 50, 61, 71, 74, 76, 79, 82})
            QTest::addRow("row %d keeps 2,5", row) << row << "2,5"
                                                   << "2,5";
    }
    void editedCellsShowTheRecordsValue()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const std::optional<QString> edited = editedCellText(row, typed);
        // editedCellText must return a value exactly when the expected text is not null, and then
        // that exact text.
        QCOMPARE(edited.has_value(), !shown.isNull());
        if (edited)
            QCOMPARE(*edited, shown);
    }

    // What the grid shows after an edit is what it saves: a decimal comma in
    // any value cell reaches the job as the decimal point it stands for.
    void decimalCommasSaveAsPoints()
    {
        // Two grids that are the same but for the decimal sign, with every row from 2 on filled in
        // both value columns.
        Texts commas, points;
        for (int row = 2; row <= RowCount; ++row) {
            for (const int column : {int(LeftColumn), int(RightColumn)}) {
                commas.at(row, column) = QStringLiteral("2,5");
                points.at(row, column) = QStringLiteral("2.5");
            }
        }
        ScriptRecord fromCommas = chartJob();
        ScriptRecord fromPoints = chartJob();
        Save_Grid(fromCommas, commas);
        Save_Grid(fromPoints, points);
        const Content shownCommas = Load_Grid(fromCommas);
        const Content shownPoints = Load_Grid(fromPoints);
        // The loop stops before the last row and skips rows whose reading is Text, since those
        // keep "2,5" as typed.
        for (int row = 2; row < RowCount; ++row) {
            // Lists of texts and the notes hold texts, not numbers.
            if (rowAt(row).reading == Reading::Text)
                continue;
            for (const int column : {int(LeftColumn), int(RightColumn)})
                QVERIFY2(shownCommas.at(row, column).text == shownPoints.at(row, column).text,
                         qPrintable(QStringLiteral("row %1: %2").arg(row).arg(shownCommas.at(row, column).text)));
        }
        // Spot checks across field types: a double reads 2.5, and text fields store "2.5" with a
        // point, not the typed comma.
        QCOMPARE(fromCommas.ThicknessL, 2.5);
        QCOMPARE(fromCommas.ScanPositionR, QStringLiteral("2.5"));
        QCOMPARE(fromCommas.HeelDotLengthR, QStringLiteral("2.5"));
        QCOMPARE(fromCommas.ForefootVarusL, QStringLiteral("2.5"));
    }

    void labelClicksOpenTheRowsHelp_data()
    {
        // Only column 1, the label, of a grid row opens help. A row without a link still opens,
        // with an empty page, while the value, unit and index columns, the header row 0 and row 83
        // past the grid open nothing.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("page");
        QTest::newRow("row 24 with a link") << 24 << 1 << true << "Heel.Htm";
        QTest::newRow("row 3 without a link") << 3 << 1 << true << "";
        QTest::newRow("left cell") << 24 << 2 << false << "";
        QTest::newRow("right cell") << 24 << 3 << false << "";
        QTest::newRow("unit cell") << 24 << 4 << false << "";
        QTest::newRow("index cell") << 24 << 0 << false << "";
        QTest::newRow("header") << 0 << 1 << false << "";
        QTest::newRow("past the rows") << 83 << 1 << false << "";
    }
    void labelClicksOpenTheRowsHelp()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, opens);
        QFETCH(QString, page);
        QStringList links(RowCount);
        // The links are indexed from 0, so row 24's page sits at index 23 and every other entry is
        // empty.
        links[23] = QStringLiteral("Heel.Htm");
        const std::optional<QString> found = helpPageForClick(links, row, column);
        QCOMPARE(found.has_value(), opens);
        if (opens)
            QCOMPARE(*found, page);
    }
};

// Every helper tested is a plain function of its arguments, so the test runs without an
// application object.
QTEST_APPLESS_MAIN(TestGridEditing)
#include "tst_gridediting.moc"
