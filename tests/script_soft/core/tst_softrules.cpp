/*
 * Checks the soft window's rules as plain functions on a ScriptRecord, with no widgets: what a new
 * script sets, how saved choice text maps back to list rows and option values, what a chosen foot
 * size fills in, how choosing a user renames the PDF, and in which steps the Foot Data rows are
 * loaded and saved. Most tests are data-driven: each _data slot adds named rows, and the matching
 * slot fetches the columns and compares the result of one call. Tests that read dates pin Clock to
 * a fixed moment, and cleanup clears that source after every test function.
 */
#include "clock.h"
#include "footdatarows.h"
#include "optionchoice.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "softfields.h"
#include "softpairs.h"
#include "testhome.h"

#include <QtTest>

using namespace SoftFields;

// The soft window's rules that are not about widgets: what a new script
// holds, the saved choices selected again, the values of insole options,
// the size choice's lengths, the user's PDF, and the order in which the
// "Foot Data" rows are written and taken.
class TestSoftRules : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, so a clock pinned by testNewScriptDefaults or
    // newScriptStartsWhatTheRecordTableSays is not left in place for the next test.
    void cleanup() { Clock::setSource({}); }
    void testNewScriptDefaults_data();
    void testNewScriptDefaults();
    void testSavedChoiceRows_data();
    void testSavedChoiceRows();
    void testReselectSavedOptions_data();
    void testReselectSavedOptions();
    void testOptionValueText_data();
    void testOptionValueText();
    void footSizeChoice_data();
    void footSizeChoice();
    void chosenUserNamesThePdf_data();
    void chosenUserNamesThePdf();
    void footDataRowOrder_data();
    void footDataRowOrder();
    void everyRecordRowIsLoadedAndSaved();
    void newScriptStartsWhatTheRecordTableSays();
};

// Three cases: no scans, NAS mode, and a left scan file whose modification time is set apart from
// the clock, so the scan's own date can be told from today's.
void TestSoftRules::testNewScriptDefaults_data()
{
    QTest::addColumn<bool>("nas");
    QTest::addColumn<QString>("leftScan"); // under the working folder, or "None"
    QTest::addColumn<QString>("pdf"); // "<data>" and "<nas>" stand for the folders
    QTest::addColumn<QString>("scanDateL");

    // With no scan the PDF takes the default name, and both scan dates come from the pinned clock.
    QTest::newRow("no scans: the default names, today's scan time") << false << "None"
                                                                    << "<data>/AB0041_Default.Pdf"
                                                                    << "05/03/2026";
    // NAS mode moves only the PDFs; the CSV check below still expects the data folder.
    QTest::newRow("NAS mode: the PDFs in the NAS folder") << true << "None"
                                                          << "<nas>/AB0041_Default.Pdf"
                                                          << "05/03/2026";
    // With a scan the PDF is named after the placeholder client names, and the left scan date is
    // the file's modification date, not the clock's.
    QTest::newRow("a scan: the client's names, the scan's own time") << false << "Data/Lee_L.Wrl"
                                                                     << "<data>/AB0041_FirstName_Surname.Pdf"
                                                                     << "01/02/2026";
}

void TestSoftRules::testNewScriptDefaults()
{
    QFETCH(bool, nas);
    QFETCH(QString, leftScan);
    QFETCH(QString, pdf);
    QFETCH(QString, scanDateL);
    TestHome home;
    // The pinned moment fixes the scan date and time of a side with no scan, and the dispense date
    // a week after it.
    Clock::setSource([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
    ScriptRecord job;
    job.OperatorCode = QStringLiteral("AB");
    // Operator AB with counter 41 gives job number AB0041: here the counter is written with zeros
    // to four digits.
    job.JobCounter = 41;
    job.CurrentFolder = home.path(QStringLiteral("Data"));
    job.NasModeFlag = nas;
    job.NasFolder = home.path(QStringLiteral("Nas"));
    job.LeftScanFile = job.RightScanFile = QStringLiteral("None");
    if (leftScan != QLatin1String("None")) {
        home.write(leftScan, "scan");
        QFile scan(home.path(leftScan));
        QVERIFY(scan.open(QIODevice::ReadWrite));
        // QFileDevice::setFileTime needs the file open, hence ReadWrite; the time is set back so
        // it differs from the clock.
        QVERIFY(scan.setFileTime(QDateTime(QDate(2026, 2, 1), QTime(8, 0, 0)), QFileDevice::FileModificationTime));
        job.LeftScanFile = home.path(leftScan);
    }
    // What an earlier job left behind.
    job.ClientFirstName = QStringLiteral("Ann");
    job.ReprocessedFromJob = QStringLiteral("AB0007");
    job.ClinicJobNumber = QStringLiteral("P-77");
    job.Gender = QStringLiteral("Female");
    job.PriorityReturn = job.ConfirmBeforeManufacture = true;
    // Text measurement rows holding a value, to show that the new-script defaults empty them.
    job.ForefootVarusL = job.ExtraHeelDepthR = job.HeelDotLengthL = QStringLiteral("4.0");
    job.InversionRampL = 2; // a number row: the loaders show what the job holds

    newScriptDefaults(job);
    // The old first name Ann does not survive: both names become the placeholders.
    QCOMPARE(job.ClientFirstName + u' ' + job.ClientSurname, QStringLiteral("FirstName Surname"));
    QCOMPARE(job.JobNumber, QStringLiteral("AB0041"));
    QVERIFY(job.ReprocessedFromJob.isEmpty());
    // Both scan positions start at 0, so joined they read "00".
    QCOMPARE(job.ScanPositionL + job.ScanPositionR, QStringLiteral("00"));
    QCOMPARE(job.Gender, QStringLiteral("Male"));
    QVERIFY(job.ClinicJobNumber.isEmpty());
    // Priority and confirm are cleared, the confirmation email tick is set.
    QVERIFY(!job.PriorityReturn && !job.ConfirmBeforeManufacture && job.SendConfirmationEmail);
    QCOMPARE(job.ThicknessL, 1.5);
    QCOMPARE(job.ThicknessR, 1.5);
    QCOMPARE(job.Notes, QStringLiteral("None"));
    // The dispense date is a week after the pinned day and is marked as the default.
    QCOMPARE(job.DispenseDate, QStringLiteral("12/03/2026"));
    QCOMPARE(job.DispenseDateNote, QStringLiteral("(default)"));
    for (const QString &cleared : {job.ForefootVarusL, job.ExtraHeelDepthR, job.HeelDotLengthL})
        QVERIFY(cleared.isEmpty());
    QCOMPARE(job.InversionRampL, 2.0);

    pdf.replace(QLatin1String("<data>"), home.path(QStringLiteral("Data")));
    pdf.replace(QLatin1String("<nas>"), home.path(QStringLiteral("Nas")));
    QCOMPARE(job.PdfFile, pdf);
    // The full PDF is the PDF path with its four-character ".Pdf" cut off and "_L.Pdf" added, e.g.
    // AB0041_Default.Pdf gives AB0041_Default_L.Pdf.
    QCOMPARE(job.FullPdfFile, pdf.chopped(4) + QStringLiteral("_L.Pdf"));
    // The CSV always goes to the data folder, even in NAS mode, under the PDF's base name:
    // AB0041_Default.Pdf gives AB0041_Default.Csv.
    QCOMPARE(job.CsvFile, home.path(QStringLiteral("Data/")) + QFileInfo(pdf).completeBaseName() + ".Csv");
    QCOMPARE(job.ScanDateL, scanDateL);
    // The right side has no scan in any row, so its date and time are the clock's.
    QCOMPARE(job.ScanDateR, QStringLiteral("05/03/2026"));
    QCOMPARE(job.ScanTimeR, QStringLiteral("14:07:09"));
}

// The saved text holds the chosen items, each ended by ";"; a row is chosen when its item is found
// in the saved text, whatever the case.
void TestSoftRules::testSavedChoiceRows_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QList<int>>("rows");

    const QStringList covers = {"VINYL black", "VINYL blue", "SUEDE LEATHER tan"};
    // "vinyl BLUE" matches row 1 despite its case; rows come back in list order.
    QTest::newRow("each held item, any case") << covers << "vinyl BLUE;SUEDE LEATHER tan;" << QList<int>{1, 2};
    QTest::newRow("nothing saved selects nothing") << covers << "" << QList<int>{};
    // The empty item at row 1 counts as found in "Mens (Wide)"; "Revere" is not.
    QTest::newRow("an empty item matches any saved text")
        << QStringList{"Revere", ""} << "Mens (Wide)" << QList<int>{1};
    // With nothing saved even an empty item is not chosen.
    QTest::newRow("an empty item with nothing saved") << QStringList{""} << "" << QList<int>{};
    // A single-choice list takes the rows in turn, so the last one stays.
    QTest::newRow("an item held inside a longer saved text")
        << QStringList{"Mens", "Mens (Wide)"} << "Mens (Wide)" << QList<int>{0, 1};
}

// Only the row numbers are compared; selecting them is the window's part.
void TestSoftRules::testSavedChoiceRows()
{
    QFETCH(QStringList, items);
    QFETCH(QString, saved);
    QFETCH(QList<int>, rows);
    QCOMPARE(savedChoiceRows(items, saved), rows);
}

// The result holds the rows to select, the new texts of valued items keyed by row, and whether row
// 0 ("None") must be deselected.
void TestSoftRules::testReselectSavedOptions_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("texts"); // "row=text" of the items that change
    QTest::addColumn<bool>("deselectFirst");

    // "None" alone selects row 0 and keeps it.
    QTest::newRow("None alone stays") << "None;" << QList<int>{0} << QStringList{} << false;
    // Any other option selects its row and asks for "None" to be deselected.
    QTest::newRow("one option below None takes it away") << "Hooks;" << QList<int>{1} << QStringList{} << true;
    // Both rows come back selected, yet deselectFirst still drops "None".
    QTest::newRow("None saved with an option still gives way")
        << "None;Hooks;" << QList<int>{0, 1} << QStringList{} << true;
    // "Heel Lift Ext (mm) = 2.0" matches item 3 by its name and gives that item the whole saved
    // part as its text.
    QTest::newRow("a valued option takes its saved value")
        << "Hooks;Heel Lift Ext (mm) = 2.0;" << QList<int>{1, 3} << QStringList{"3=Heel Lift Ext (mm) = 2.0"} << true;
    // "Met Raise (DEG)" matches item 4 "Met Raise (deg)", and the item takes the saved case.
    QTest::newRow("the k-th match takes the k-th part, any case")
        << "Met Raise (DEG) = 4.0;Heel Lift Ext (mm) = 1.5;" << QList<int>{3, 4}
        << QStringList{"3=Met Raise (DEG) = 4.0", "4=Heel Lift Ext (mm) = 1.5"} << true;
    // The k-th matching item takes the k-th saved part, by place and not by
    // name: the soft window saves them in the list's order, and parts out
    // of that order land on the wrong items.
    QTest::newRow("parts out of the list's order")
        << "Heel Lift Ext (mm) = 1.5;Met Raise (deg) = 4.0;" << QList<int>{3, 4}
        << QStringList{"3=Heel Lift Ext (mm) = 1.5", "4=Met Raise (deg) = 4.0"} << true;
    // An empty saved text selects nothing and leaves "None" alone.
    QTest::newRow("nothing saved") << "" << QList<int>{} << QStringList{} << false;
}

void TestSoftRules::testReselectSavedOptions()
{
    QFETCH(QString, saved);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, texts);
    QFETCH(bool, deselectFirst);
    // Five items: "None" at row 0, two plain options and two valued ones at rows 3 and 4.
    const QStringList items = {"None", "Hooks", "3/4 Length", "Heel Lift Ext (mm)", "Met Raise (deg)"};
    const SavedOptions options = reselectSavedOptions(items, saved);
    QCOMPARE(options.selected, selected);
    // Each changed item is written as "row=text", so all of them compare as one list.
    QStringList changed;
    for (auto it = options.texts.cbegin(); it != options.texts.cend(); ++it)
        changed << QString::number(it.key()) + u'=' + it.value();
    QCOMPARE(changed, texts);
    QCOMPARE(options.deselectFirst, deselectFirst);
}

// optionName gives the item while a value is asked, without any " = value" part; optionValueText
// gives the new item text for that value.
void TestSoftRules::testOptionValueText_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("name"); // the item while the value is asked
    QTest::addColumn<QString>("text");

    QTest::newRow("a first value") << "Heel Lift Ext (mm)" << 2.5 << "Heel Lift Ext (mm)"
                                   << "Heel Lift Ext (mm) = 2.5";
    // An option with no value yet keeps a first value of 0 as "= 0.0".
    QTest::newRow("a first value of 0 is kept") << "Heel Lift Ext (mm)" << 0.0 << "Heel Lift Ext (mm)"
                                                << "Heel Lift Ext (mm) = 0.0";
    // The value is written with one decimal: 3.14 gives 3.1.
    QTest::newRow("one decimal") << "1st Ray Grind (mm)" << 3.14 << "1st Ray Grind (mm)"
                                 << "1st Ray Grind (mm) = 3.1";
    QTest::newRow("a new value replaces the old") << "Heel Lift Ext (mm) = 2.0" << 4.0 << "Heel Lift Ext (mm)"
                                                  << "Heel Lift Ext (mm) = 4.0";
    // Once an option holds a value, 0 removes the value and leaves the bare name.
    QTest::newRow("0 again leaves the bare name") << "Heel Lift Ext (mm) = 2.0" << 0.0 << "Heel Lift Ext (mm)"
                                                  << "Heel Lift Ext (mm)";
    // An "=" at the very start is part of the name, not a value separator, so a value is added
    // after it.
    QTest::newRow("an \"=\" in first place is no value") << "=Wedge (deg)" << 1.0 << "=Wedge (deg)"
                                                         << "=Wedge (deg) = 1.0";
}

void TestSoftRules::testOptionValueText()
{
    QFETCH(QString, option);
    QFETCH(double, value);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(optionName(option), name);
    QCOMPARE(optionValueText(option, value), text);
}

// Each row chooses one size for one side; the boxes column gives the template and foot length
// boxes of that side, "-" meaning the foot length box is left alone.
void TestSoftRules::footSizeChoice_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("footLengthShown"); // right after the choice
    QTest::addColumn<QString>("boxes"); // template|foot length boxes of the side, "-" left alone

    // Size 9 looks up foot length 245 and template 270; the foot length box keeps what it held.
    QTest::newRow("left 9") << Side::Left << "9"
                            << "245"
                            << "270|-";
    QTest::newRow("right 9") << Side::Right << "9"
                             << "245"
                             << "270|-";
    // Only the leading number counts: "9 wide" reads as 9.
    QTest::newRow("a size with text after its number") << Side::Left << "9 wide"
                                                       << "245"
                                                       << "270|-";
    // Size 0 still looks up a foot length of 75, but both boxes show 0.
    QTest::newRow("size 0 shows 0 in both boxes") << Side::Left << "0"
                                                  << "75"
                                                  << "0|0";
    // Text with no number behaves as size 0.
    QTest::newRow("not a number") << Side::Right << "abc"
                                  << "75"
                                  << "0|0";
}

void TestSoftRules::footSizeChoice()
{
    QFETCH(Side, side);
    QFETCH(QString, size);
    QFETCH(QString, footLengthShown);
    QFETCH(QString, boxes);
    // Both feet at size 10 (template 278, foot 253); the right foot length
    // stale, which a left choice looks up again from the right template.
    ScriptRecord job;
    // The size tables must be set before deriveLengths can look anything up.
    Set_Default_Sizes(job);
    job.Gender = QStringLiteral("Male");
    job.FootSizeL = job.FootSizeR = QStringLiteral("10");
    // Fills both feet's lengths from size 10: template 278, foot 253.
    deriveLengths(job);
    // A stale right foot length, so a left choice can be seen to look it up again.
    job.FootLengthR = 1;

    // takeFootSize returns the foot length text shown right after the choice and stores the size
    // as typed.
    QCOMPARE(takeFootSize(job, side, size), footLengthShown);
    QCOMPARE(side == Side::Left ? job.FootSizeL : job.FootSizeR, size);
    // Either way the other foot reads 253: a left choice looks it up from the right template, a
    // right choice leaves the left as deriveLengths set it.
    QCOMPARE(side == Side::Left ? job.FootLengthR : job.FootLengthL, 253.0); // the other foot
    const SizeChoiceBoxes shown = sizeChoiceBoxes(job, side);
    // A foot length box left alone has no value, shown as "-".
    QCOMPARE(shown.templateLength + u'|' + shown.footLength.value_or(QStringLiteral("-")), boxes);
    // The record keeps the looked-up lengths whatever the boxes show.
    QCOMPARE(wholeText(side == Side::Left ? job.FootLengthL : job.FootLengthR), footLengthShown);
}

// The PDF is named from the job number and both client names, in the job's folder or, in NAS mode,
// the NAS folder.
void TestSoftRules::chosenUserNamesThePdf_data()
{
    QTest::addColumn<bool>("nas");
    QTest::addColumn<QString>("pdf");

    QTest::newRow("the job's folder") << false << "/jobs/AB0041_Ann_Lee.Pdf";
    QTest::newRow("the NAS folder in NAS mode") << true << "/nas/AB0041_Ann_Lee.Pdf";
}

// chooseUser names the user and the PDF only: the full PDF and CSV keep their earlier paths.
void TestSoftRules::chosenUserNamesThePdf()
{
    QFETCH(bool, nas);
    QFETCH(QString, pdf);
    ScriptRecord job;
    job.JobNumber = QStringLiteral("AB0041");
    job.ClientFirstName = QStringLiteral("Ann");
    job.ClientSurname = QStringLiteral("Lee");
    job.CurrentFolder = QStringLiteral("/jobs");
    job.NasFolder = QStringLiteral("/nas");
    job.NasModeFlag = nas;
    job.FullPdfFile = QStringLiteral("/old/full.Pdf");
    job.CsvFile = QStringLiteral("/old/record.Csv");
    chooseUser(job, QStringLiteral("bob"));
    QCOMPARE(job.CurrentUser, QStringLiteral("bob"));
    QCOMPARE(job.PdfFile, pdf);
    QCOMPARE(job.FullPdfFile, QStringLiteral("/old/full.Pdf"));
    QCOMPARE(job.CsvFile, QStringLiteral("/old/record.Csv"));
}

// Each row lists, by control name, the Foot Data rows a load or save step handles, in the order
// they are handled.
void TestSoftRules::footDataRowOrder_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("controls");

    // Turns the rows into their control names joined by spaces, so a wrong order shows in the
    // failure text.
    auto names = [](const QList<const FootDataRow *> &rows) {
        QStringList controls;
        for (const FootDataRow *row : rows)
            controls << QString::fromLatin1(row->control);
        return controls.join(u' ');
    };
    // Loaded first: 19 rows; with the two at 382 and 383 this makes 23, the record row count
    // checked at 413.
    QTest::newRow("loaded first") << names(rowsLoaded(LoadStep::Measurements))
                                  << "Text8 Text9 Text10 Text11 Text12 Text13 Text14 Text16 Text17 Text18 Text19 "
                                     "Text20 Text21 Text22 Text23 Text24 Text25 Text26 Text28";
    QTest::newRow("loaded with the client names") << names(rowsLoaded(LoadStep::WithClientNames)) << "Text39 Text40";
    QTest::newRow("loaded with the scanner") << names(rowsLoaded(LoadStep::WithScannerId)) << "Text45 Text47";
    // Saved in three steps of 12, 4 and 7 rows, again 23 in all.
    QTest::newRow("saved after the thickness")
        << names(rowsSaved(SaveStep::AfterThickness))
        << "Text16 Text17 Text18 Text19 Text20 Text21 Text22 Text23 Text24 Text25 Text26 Text28";
    QTest::newRow("saved after the scanner")
        << names(rowsSaved(SaveStep::AfterScannerId)) << "Text8 Text9 Text10 Text47";
    // Text11, the heel depth, comes first in the last step, before Text12 to Text14.
    QTest::newRow("saved last, the heel depth first")
        << names(rowsSaved(SaveStep::Last)) << "Text11 Text12 Text13 Text14 Text39 Text40 Text45";
}

// The loaders and "Save Data" keep the order the record code has always
// had, however the tab's rows are arranged.
void TestSoftRules::footDataRowOrder()
{
    QFETCH(QString, rows);
    QFETCH(QString, controls);
    QCOMPARE(rows, controls);
}

// A row is a record row when it has a left text or number field; each such row needs a load step,
// a save step, a right field and plain boxes, and no other row may have any of them.
void TestSoftRules::everyRecordRowIsLoadedAndSaved()
{
    int recordRows = 0;
    for (const FootDataRow &row : footDataRows()) {
        const bool record = row.textL || row.numL;
        QCOMPARE(row.load != LoadStep::None, record);
        QCOMPARE(row.save != SaveStep::None, record);
        QCOMPARE(bool(row.textR || row.numR), record);
        // The control name is the failure message, so a row with the wrong controls is named.
        QVERIFY2(!record || row.controls == RowControls::Boxes, row.control);
        recordRows += record;
    }
    // 23 record rows, matching the rows spread over the load and save steps above.
    QCOMPARE(recordRows, 23);
}

// The window's new script starts the pairs the record table marks for it
// and leaves every other pair as the job holds it; the scan dates and times
// follow rules of their own (newScriptDefaults).
void TestSoftRules::newScriptStartsWhatTheRecordTableSays()
{
    // A working folder and a fixed clock, as in testNewScriptDefaults, so the scan date rules have
    // what they need.
    TestHome home;
    Clock::setSource([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
    ScriptRecord job;
    job.OperatorCode = QStringLiteral("AB");
    job.CurrentFolder = home.path(QStringLiteral("Data"));
    job.LeftScanFile = job.RightScanFile = QStringLiteral("None");
    // Puts a value into every pair, so a pair that is started can be told from one that is kept.
    plantSoftPairs(job);

    newScriptDefaults(job);

    // Each pair is checked by the kind the record table gives it: started with the form, kept, or
    // skipped when it has a rule of its own.
    for (const PairLine &pair : softRecordPairs()) {
        switch (pair.newJob) {
        case NewJob::StartedWithForm: QVERIFY2(pairStarted(job, pair), pair.label); break;
        // Scan dates and times are checked by testNewScriptDefaults.
        case NewJob::OwnRule: break;
        case NewJob::Kept:
        case NewJob::ClientChoice:
        case NewJob::Started: QVERIFY2(pairKept(job, pair), pair.label); break;
        }
    }
}

// Runs the tests under a QCoreApplication: nothing here needs widgets.
QTEST_GUILESS_MAIN(TestSoftRules)
#include "tst_softrules.moc"
