/*
 * Widget-level tests for the rigid script window. Each test builds a RigidFixture, opens the form
 * with f.open(), drives its controls by object name and checks the shared currentJob() record, the
 * visible boxes and the fixture's recorded shell calls, prompter messages and drawing-pane loads.
 * The data-driven tests pair each row with a JobText lambda that reads either the record or a
 * control, so one test body covers many fields. Hooks such as setDrawingPaneHook,
 * setRigidJobCommands and windowRegistry().registerFactory swap in recording objects before the
 * clicks they observe.
 */
#include "drawingpanetab.h"
#include "recordingjobcommands.h"
#include "rigidtestsupport.h"

#include "gridcontrol.h"
#include "rigidgrid.h"
#include "rigidhooks.h"
#include "scriptform2.h"

#include "prescriptionjob.h"
#include "rigidrecord.h"
#include "scriptrecord.h"
#include "textfile.h"

#include "core/rigidjob.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace {

// Looks a child up by object name and type; a miss logs a warning and returns null, so callers
// wrap the result in QVERIFY before using it.
template <typename T = QWidget>
T *control(QWidget *form, const QString &name)
{
    T *w = form->findChild<T *>(name);
    if (!w)
        qWarning("no control %s", qPrintable(name));
    return w;
}

// Tries line edit, then combo box, then check box under that name, so one helper reads any box as
// text; a check box reads as "1" or "0", so three ticks concatenate to a string like "001".
QString boxText(QWidget *form, const QString &name)
{
    if (auto *e = form->findChild<QLineEdit *>(name))
        return e->text();
    if (auto *c = form->findChild<QComboBox *>(name))
        return c->currentText();
    if (auto *b = form->findChild<QCheckBox *>(name))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // An impossible value, so a missing control fails the QCOMPARE and shows the name problem in
    // the diff.
    return QStringLiteral("<missing>");
}

using JobText = std::function<QString(const ScriptRecord &)>;

// Delivers a synthetic focus-out straight to the widget with sendEvent, synchronously, without
// moving real keyboard focus, so a box's focus-driven state can be reset on demand.
void focusOut(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

} // namespace

// Registers the lambda type with the meta-type system; QTest::addColumn<JobText> and QFETCH need
// it.
Q_DECLARE_METATYPE(JobText)

class TestScriptForm2 : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a field and a reader; the reader gets the record, and rows that check a box
    // fetch the open form from the window registry because the lambda receives only the record.
    void newJob_data()
    {
        QTest::addColumn<JobText>("value");
        QTest::addColumn<QString>("expected");
        // Wraps newRow so every row reads as name, reader, expected text.
        auto row = [](const char *name, JobText value, const QString &expected) {
            QTest::newRow(name) << value << expected;
        };
        using J = const ScriptRecord &;
        row(
            "job number", [](J j) { return j.JobNumber; }, "AB0042");
        row(
            "job number box", [](J) { return boxText(windowRegistry().loaded("ScriptForm2"), "rText1"); }, "AB0042");
        row(
            "gender", [](J j) { return j.Gender; }, "Male");
        row(
            "reprocessed from", [](J j) { return j.ReprocessedFromJob; }, "");
        row(
            "clinic job number", [](J j) { return j.ClinicJobNumber; }, "");
        // Without a name list on disk, the podiatrist and clinic fall back to the placeholder
        // text, and the podiatrist combo shows the same placeholder.
        row(
            "podiatrist", [](J j) { return j.PodiatristName; }, "No Names Available");
        row(
            "clinic", [](J j) { return j.ClinicName; }, "No Names Available");
        row(
            "podiatrist list", [](J) { return boxText(windowRegistry().loaded("ScriptForm2"), "rCombo2"); },
            "No Names Available");
        row(
            "ticks in job",
            [](J j) {
                // Each flag prints as 0 or 1, in the order priority return, confirm before
                // manufacture, send confirmation email; "001" means only the email tick is on for
                // a new job.
                return QStringLiteral("%1%2%3")
                    .arg(j.PriorityReturn)
                    .arg(j.ConfirmBeforeManufacture)
                    .arg(j.SendConfirmationEmail);
            },
            "001");
        row(
            "ticks in boxes",
            [](J) {
                QWidget *f = windowRegistry().loaded("ScriptForm2");
                return boxText(f, "rCheck1") + boxText(f, "rCheck2") + boxText(f, "rCheck3");
            },
            "001");
        row(
            "dispense date", [](J j) { return j.DispenseDate + u' ' + j.DispenseDateNote; }, "15/12/2026 (default)");
        row(
            "dispense date box", [](J) { return boxText(windowRegistry().loaded("ScriptForm2"), "rText29"); },
            "15/12/2026");
        row(
            "widths",
            [](J j) {
                // All four widths start at zero on a new job.
                return QStringList{j.HeelWidthL, j.HeelWidthR, j.ForefootWidthL, j.ForefootWidthR}.join(u',');
            },
            "0,0,0,0");
        row(
            "shell length from the grid", [](J j) { return j.ShellLengthL + u',' + j.ShellLengthR; },
            "Standard,Standard");
        row(
            "skive angle", [](J j) { return j.SkiveAngleL + u',' + j.SkiveAngleR; }, "0.0,0.0");
        // Joins the left scan date with the right scan time; both come from the fixture because no
        // scan files are named.
        row(
            "scan date", [](J j) { return j.ScanDateL + u' ' + j.ScanTimeR; }, "08/12/2026 09:30:15");
        row(
            "scan date boxes",
            [](J) {
                QWidget *f = windowRegistry().loaded("ScriptForm2");
                return boxText(f, "rText41_0") + u' ' + boxText(f, "rText42_1");
            },
            "08/12/2026 09:30:15");
        row(
            "pdf names the client", [](J j) { return QFileInfo(j.PdfFile).fileName(); },
            "R_AB0042_FirstName_Surname.Pdf");
        row(
            "pdf box",
            [](J j) {
                // Compared against the record rather than a fixed path, so the folder the fixture
                // picks does not matter.
                return boxText(windowRegistry().loaded("ScriptForm2"), "rText2") == j.PdfFile ? "same" : "differs";
            },
            "same");
        row(
            "shell style default", [](J j) { return j.ShellStyleL; }, "Standard");
        // Two rows counted in the shell material table read at opening.
        row(
            "rigid table read", [](J j) { return QString::number(j.ShellMaterialTableCount); }, "2");
        row(
            "graphics tab flag", [](J j) { return QString::number(j.GraphicsTabFlag); }, "1");
    }
    // The whole check set runs once per row on a fresh fixture; every opening must also leave no
    // prompter message, keep its title and start on the first tab.
    void newJob()
    {
        QFETCH(JobText, value);
        QFETCH(QString, expected);
        RigidFixture f;
        ScriptForm2 *form = f.open();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        // The reader runs only after f.open(), since the opening fills the record and boxes it
        // inspects.
        QCOMPARE(value(currentJob()), expected);
        QCOMPARE(f.prompter->messages(), QStringList{});
        QCOMPARE(form->windowTitle(), QStringLiteral("Rigid Orthotic Script File"));
        QCOMPARE(control<QTabWidget>(form, "SSTab1")->currentIndex(), 0);
    }

    // Each control's caption is held in its accessible name; the rows pair object names with those
    // captions.
    void controlsCarryTheirCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const char *rows[][2] = {
            {"rText1", "Job Number"},
            {"rText5", "Gender"},
            {"rText48", "Patient File Number"},
            {"rText2", "PDF Output File"},
            {"rText3_0", "Left Scan File"},
            {"rText3_1", "Right Scan File"},
            {"rText37_0", "Left Graphic File"},
            {"rText37_1", "Right Graphic File"},
            {"rText38", "Client First Name"},
            {"rText49", "Client Surname"},
            {"rText41_0", "Scan Date Left"},
            {"rText42_1", "Scan Time Right"},
            {"rText43", "Operator Code"},
            {"rText44", "Scanner ID"},
            {"rText29", "Dispense Date"},
            {"rCombo2", "Podiatrist Name"},
            {"rCombo3", "Clinic Name"},
            {"rCombo8", "User"},
            {"rCheck1", "Priority Return"},
            {"rCheck2", "Confirm Before Manufacture"},
            {"rCheck3", "Send Confirmation E-Mail"},
            {"Command1", "QUIT"},
            {"Command2", "Submit Job to Laboratory"},
            {"Command3", "Save Job Locally"},
            {"Command4", "Next Job"},
            {"Command6", "New Grid"},
            {"Command7", "Upload to Database"},
            {"Command8", "Save Script"},
            {"Command9", "Open Script"},
            {"Command10", "Sizes"},
            {"Command20", "Print Options"},
            {"Command21", "Graphic Image"},
            {"Command11", "Files"},
            {"Command18", "Utility"},
            {"Command19", "Left Foot"},
            {"Command25", "Save Image"},
        };
        // The object name doubles as the row name, so a failure names the control.
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    void controlsCarryTheirCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        RigidFixture f;
        ScriptForm2 *form = f.open();
        QWidget *w = control(form, name);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), caption);
    }

    // The graphics widgets must exist after opening, and the three tabs must carry their captions
    // in order.
    void graphicsTabHostsThePane()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        for (const char *name : {"Vecad2", "ImageX1", "rLabel20", "rLabel42", "rLabel43", "rLabel49"})
            QVERIFY2(form->findChild<QWidget *>(QString::fromLatin1(name)), name);
        const QStringList tabs = {"Job Data", "Foot Data", "Graphics"};
        auto *tabWidget = control<QTabWidget>(form, "SSTab1");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tabWidget->tabText(i), tabs[i]);
        QCOMPARE(f.pane->loads, 1); // the opening builds the pane once
    }

    // The job's gender on "Job Data": shown as the job holds it, toggled by
    // a double-click, taken as it is typed; the job's lengths and its record
    // follow what the box shows.
    void genderBoxShowsTogglesAndTakes()
    {
        RigidFixture f;
        // Sizes set before opening, so gender changes recompute lengths: size 9 gives a template
        // length of 253 for Female and 270 for Male.
        currentJob().FootSizeL = currentJob().FootSizeR = QStringLiteral("9");
        ScriptForm2 *form = f.open();
        auto *gender = control<QLineEdit>(form, "rText5");
        QVERIFY(gender);
        // Visibility is tested relative to the first tab's page, so the box must sit on "Job
        // Data".
        QVERIFY(gender->isVisibleTo(control<QTabWidget>(form, "SSTab1")->widget(0)));
        QCOMPARE(gender->text(), QStringLiteral("Male"));

        // A double-click toggles Male to Female and writes the record at once, recomputing the
        // template length.
        QTest::mouseDClick(gender, Qt::LeftButton);
        QCOMPARE(gender->text(), QStringLiteral("Female"));
        QCOMPARE(currentJob().Gender, QStringLiteral("Female"));
        QCOMPARE(currentJob().TemplateLengthL, 253.0);
        QTest::mouseDClick(gender, Qt::LeftButton);
        QCOMPARE(gender->text(), QStringLiteral("Male"));
        QCOMPARE(currentJob().Gender, QStringLiteral("Male"));
        QCOMPARE(currentJob().TemplateLengthR, 270.0);

        // Select-all first, so the typed text replaces the box rather than adding to it.
        gender->selectAll();
        QTest::keyClicks(gender, QStringLiteral("Female"));
        QCOMPARE(currentJob().Gender, QStringLiteral("Female"));
        // Size 8 picked in the grid: the female row, in the job and its record.
        GridControl *grid = form->grid();
        // Opens the editor on grid row 1, column 2, picks size 8 from its drop-down list and
        // commits, as a user would.
        grid->editItem(grid->item(1, 2));
        QComboBox *sizes = grid->openList();
        QVERIFY(sizes);
        sizes->setCurrentIndex(sizes->findText(QStringLiteral("8")));
        grid->commitOpenEditor();
        // Save_Grid then Save_Data_Rigid carry the grid and boxes into the job before the lengths
        // are read; female size 8 gives template 247 and foot length 222.
        form->Save_Grid();
        form->Save_Data_Rigid();
        QCOMPARE(currentJob().TemplateLengthL, 247.0);
        QCOMPARE(currentJob().FootLengthR, 222.0);
        // The folder is created first because Write_CSV_Rigid writes the record file into it.
        QDir().mkpath(currentJob().CurrentFolder);
        Write_CSV_Rigid(currentJob());
        const QStringList record = textfile::readLines(currentJob().CsvFile);
        QVERIFY(record.contains(QStringLiteral("Gender,Female")));
        // The expected line lists 247.0 for both sides; the joined record is printed on failure to
        // show what was written.
        QVERIFY2(record.contains(QStringLiteral("Template Length,247.0,247.0")), qPrintable(record.join(u'|')));
    }

    // A new job from the menu keeps the gender the job has; only a job
    // without one starts as "Male".
    void openingKeepsTheJobsGender_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        // An empty gender starts as Male; a set gender is kept.
        QTest::newRow("none") << ""
                              << "Male";
        QTest::newRow("female") << "Female"
                                << "Female";
        QTest::newRow("male") << "Male"
                              << "Male";
    }
    void openingKeepsTheJobsGender()
    {
        QFETCH(QString, before);
        QFETCH(QString, expected);
        RigidFixture f;
        currentJob().Gender = before;
        ScriptForm2 *form = f.open();
        QCOMPARE(currentJob().Gender, expected);
        QCOMPARE(boxText(form, "rText5"), expected);
        // A record opened shows its own.
        currentJob().Gender = QStringLiteral("Female");
        form->Load_Data_2();
        QCOMPARE(boxText(form, "rText5"), QStringLiteral("Female"));
    }

    void namingFollowsTheClient()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        const QString folder = currentJob().CurrentFolder;
        // Typing the client names renames the PDF, full PDF and CSV paths in the folder at once;
        // the full PDF gets a "_L" suffix and the CSV the same base name.
        control<QLineEdit>(form, "rText38")->setText("Ann");
        control<QLineEdit>(form, "rText49")->setText("Lee");
        QCOMPARE(currentJob().PdfFile, folder + "/R_AB0042_Ann_Lee.Pdf");
        QCOMPARE(currentJob().FullPdfFile, folder + "/R_AB0042_Ann_Lee_L.Pdf");
        QCOMPARE(currentJob().CsvFile, folder + "/R_AB0042_Ann_Lee.Csv");
        QCOMPARE(boxText(form, "rText2"), currentJob().PdfFile);

        // Clearing the first name empties the record field and leaves two adjacent underscores in
        // the name.
        control<QLineEdit>(form, "rText38")->clear();
        QCOMPARE(currentJob().ClientFirstName, QString());
        QCOMPARE(currentJob().PdfFile, folder + "/R_AB0042__Lee.Pdf");
    }

    void pdfsGoToTheNasFolderInNasMode()
    {
        RigidFixture f;
        // In NAS mode the PDF goes to the NAS folder while the CSV stays in the current folder.
        currentJob().NasModeFlag = true;
        currentJob().NasFolder = f.home.path("Nas");
        ScriptForm2 *form = f.open();
        control<QLineEdit>(form, "rText49")->setText("Lee");
        QCOMPARE(currentJob().PdfFile, f.home.path("Nas/R_AB0042_FirstName_Lee.Pdf"));
        QCOMPARE(currentJob().CsvFile, currentJob().CurrentFolder + "/R_AB0042_FirstName_Lee.Csv");
    }

    void userChoiceRenamesThePdfOnly()
    {
        RigidFixture f;
        // The main window's choice must select the matching entry, and two users make the list
        // visible.
        currentJob().CurrentUser = "ClinicB"; // chosen in the main window
        currentJob().UserList = "ClinicA,ClinicB";
        ScriptForm2 *form = f.open();
        auto *users = control<QComboBox>(form, "rCombo8");
        QVERIFY(!users->isHidden());
        QCOMPARE(users->count(), 2);
        QCOMPARE(users->currentText(), QStringLiteral("ClinicB"));
        QCOMPARE(currentJob().CurrentUser, QStringLiteral("ClinicB"));
        const QString fullPdf = currentJob().FullPdfFile;
        const QString csv = currentJob().CsvFile;
        currentJob().ClientSurname = "Ng"; // changed behind the boxes: only a rename shows it
        // Cleared so only the shell calls caused by the change of user are compared.
        f.shell.calls.clear();
        // A change of user tells the shell, renames only the PDF from the record's current names
        // (picking up the surname set behind the boxes), updates its box and leaves the full PDF
        // and CSV paths as they were.
        users->setCurrentIndex(0);
        QCOMPARE(currentJob().CurrentUser, QStringLiteral("ClinicA"));
        QCOMPARE(f.shell.calls, QStringList{"showUser ClinicA"});
        QCOMPARE(currentJob().PdfFile, currentJob().CurrentFolder + "/R_AB0042_FirstName_Ng.Pdf");
        QCOMPARE(boxText(form, "rText2"), currentJob().PdfFile);
        QCOMPARE(currentJob().FullPdfFile, fullPdf);
        QCOMPARE(currentJob().CsvFile, csv);
    }

    // With the fixture's single user the list is hidden, and that user becomes the current one.
    void oneUserHidesTheUserList()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        QVERIFY(control<QComboBox>(form, "rCombo8")->isHidden());
        QCOMPARE(currentJob().CurrentUser, QStringLiteral("ClinicA"));
    }

    void nameListsFillTheCombos()
    {
        RigidFixture f;
        // The file holds a header line, the names, an "End" line and a name after it; the expected
        // count of two shows lines after "End" are not listed.
        f.home.write("Podiatrist.Cfg", "Podiatrists\r\nDr Ann Lee\r\nDr Tom Hart\r\nEnd\r\nDr Never\r\n");
        ScriptForm2 *form = f.open();
        auto *podiatrists = control<QComboBox>(form, "rCombo2");
        QCOMPARE(podiatrists->count(), 2);
        // The first listed name becomes the job's podiatrist on opening; choosing another entry or
        // typing free text replaces it in the record.
        QCOMPARE(currentJob().PodiatristName, QStringLiteral("Dr Ann Lee"));
        podiatrists->setCurrentIndex(1);
        QCOMPARE(currentJob().PodiatristName, QStringLiteral("Dr Tom Hart"));
        podiatrists->setEditText("Dr Typed");
        QCOMPARE(currentJob().PodiatristName, QStringLiteral("Dr Typed"));
        QCOMPARE(currentJob().ClinicName, QStringLiteral("No Names Available"));
    }

    void testDispenseDateNote_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("note");
        // Only the default date itself gets the "(default)" note; another day, or the default day
        // with a time added, gets none.
        QTest::newRow("default") << "15/12/2026"
                                 << "(default)";
        QTest::newRow("other day") << "16/12/2026"
                                   << "";
        QTest::newRow("with time") << "15/12/2026 09:30"
                                   << "";
    }
    void testDispenseDateNote()
    {
        QFETCH(QString, typed);
        QFETCH(QString, note);
        RigidFixture f;
        ScriptForm2 *form = f.open();
        // Setting a different text first ensures the real value triggers a change even when it
        // equals what the box already holds.
        control<QLineEdit>(form, "rText29")->setText("x");
        control<QLineEdit>(form, "rText29")->setText(typed);
        QCOMPARE(currentJob().DispenseDate, typed);
        QCOMPARE(currentJob().DispenseDateNote, note);
    }

    void scanDatesComeFromTheScanFiles()
    {
        RigidFixture f;
        f.home.write("Data/Lee_L.Wrl", "#VRML V2.0 utf8\n");
        QFile scan(f.home.path("Data/Lee_L.Wrl"));
        // setFileTime needs the file open, so it is opened read-write to set the modification
        // time.
        QVERIFY(scan.open(QIODevice::ReadWrite));
        QVERIFY(scan.setFileTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), QFileDevice::FileModificationTime));
        scan.close();
        currentJob().LeftScanFile = f.home.path("Data/Lee_L.Wrl");
        // The right scan names no file, so its boxes keep the fixture's date and time.
        currentJob().RightScanFile = f.home.path("Data/gone_R.Wrl"); // names no file: today stays
        ScriptForm2 *form = f.open();
        // The left boxes show the file's modification time split into date and time.
        QCOMPARE(boxText(form, "rText41_0"), QStringLiteral("04/03/2026"));
        QCOMPARE(boxText(form, "rText42_0"), QStringLiteral("05:06:07"));
        QCOMPARE(boxText(form, "rText41_1"), QStringLiteral("08/12/2026"));
        QCOMPARE(boxText(form, "rText42_1"), QStringLiteral("09:30:15"));
        // The rigid defaults then date the job's record now, the boxes keep showing the scans.
        QCOMPARE(currentJob().ScanDateL, QStringLiteral("08/12/2026"));
        // Scans named: the full base name, never "_Default".
        QVERIFY(!currentJob().PdfFile.contains("_Default"));
    }

    // Each name box clears on its first key after a focus change; a click clears at once.
    void nameBoxesFirstKeyClears()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        auto *first = control<QLineEdit>(form, "rText38");
        auto *surname = control<QLineEdit>(form, "rText49");
        surname->setText("Lee");

        // A click empties the box and the record at once.
        first->setText("Ann");
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(first->text(), QString());
        QCOMPARE(currentJob().ClientFirstName, QString());

        // The first key replaces, the next ones add; Tab leaves the box as it is.
        first->setText("Ann");
        // After a focus-out the box is armed again; Tab does not use that, so the text stays until
        // a printable key comes.
        focusOut(first);
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(first->text(), QStringLiteral("Ann"));
        // "B" replaces "Ann", "o" appends, and the record follows each key.
        QTest::keyClicks(first, "Bo");
        QCOMPARE(first->text(), QStringLiteral("Bo"));
        QCOMPARE(currentJob().ClientFirstName, QStringLiteral("Bo"));

        // After the focus left, the next key clears again; the other box keeps its own mark.
        focusOut(first);
        QTest::keyClicks(first, "Cy");
        QCOMPARE(first->text(), QStringLiteral("Cy"));
        // The surname box keeps its own mark, so "Ng" replaces the earlier surname and the PDF
        // name uses both new names.
        QTest::keyClicks(surname, "Ng");
        QCOMPARE(surname->text(), QStringLiteral("Ng"));
        QCOMPARE(QFileInfo(currentJob().PdfFile).fileName(), QStringLiteral("R_AB0042_Cy_Ng.Pdf"));
    }

    void ticksAgreeBothWays()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        // Ticking writes the record directly; showTicks goes the other way, copying record flags
        // into the boxes.
        control<QCheckBox>(form, "rCheck1")->setChecked(true);
        control<QCheckBox>(form, "rCheck3")->setChecked(false);
        QVERIFY(currentJob().PriorityReturn);
        QVERIFY(!currentJob().SendConfirmationEmail);
        currentJob().ConfirmBeforeManufacture = true;
        form->showTicks();
        QVERIFY(control<QCheckBox>(form, "rCheck2")->isChecked());
    }

    void loadData2TakesTheRecord()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        ScriptRecord &job = currentJob();
        // Raw values Load_Data_2 must normalise: signs dropped, one decimal place, trailing
        // letters stripped, semicolons turned into CRLF line breaks.
        job.ScanPositionL = "-12";
        job.ScanPositionR = "3.25";
        job.PfaL = "2.5C";
        job.Notes = "one;two";
        job.FootSizeL = "9";
        job.PodiatristName = "Dr Elsewhere";
        job.ClientFirstName = "Ann";
        job.ClientSurname = "Lee";
        form->Load_Data_2();
        // Worked values: "-12" becomes "12.0", "3.25" becomes "3.3", "2.5C" becomes "2.5".
        QCOMPARE(job.ScanPositionL, QStringLiteral("12.0"));
        QCOMPARE(job.ScanPositionR, QStringLiteral("3.3"));
        QCOMPARE(job.PfaL, QStringLiteral("2.5"));
        QCOMPARE(job.Notes, QStringLiteral("one\r\ntwo"));
        // Size 9 with the default Male gender gives template 270 and foot length 245.
        QCOMPARE(job.TemplateLengthL, 270.0);
        QCOMPARE(job.FootLengthL, 245.0);
        // A podiatrist not on the list is still shown as the combo's text, and the CSV name
        // follows the record's client names.
        QCOMPARE(boxText(form, "rCombo2"), QStringLiteral("Dr Elsewhere"));
        QCOMPARE(QFileInfo(job.CsvFile).fileName(), QStringLiteral("R_AB0042_Ann_Lee.Csv"));
    }

    void saveDataRigidTakesTheBoxes()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        // Save_Data_Rigid copies the clinic job number, operator code and PDF path from their
        // boxes, the PDF path taken as typed, even outside the job folder.
        control<QLineEdit>(form, "rText48")->setText("P-9");
        control<QLineEdit>(form, "rText43")->setText("CD");
        control<QLineEdit>(form, "rText2")->setText("/elsewhere/x.Pdf");
        // Female size 9 on the right gives template 253 and foot length 228.
        currentJob().FootSizeR = "9";
        currentJob().Gender = "Female";
        form->Save_Data_Rigid();
        QCOMPARE(currentJob().ClinicJobNumber, QStringLiteral("P-9"));
        QCOMPARE(currentJob().OperatorCode, QStringLiteral("CD"));
        QCOMPARE(currentJob().PdfFile, QStringLiteral("/elsewhere/x.Pdf"));
        QCOMPARE(currentJob().TemplateLengthR, 253.0);
        QCOMPARE(currentJob().FootLengthR, 228.0);
    }

    void preparedRecordKeepsClientAndTakesDefaults()
    {
        RigidFixture f;
        // A complete rigid record is written to disk and handed over through the prepared flag and
        // file before opening.
        ScriptRecord prepared = fullRigidJob(f.home.root());
        QDir().mkpath(prepared.CurrentFolder);
        Write_CSV_Rigid(prepared);
        currentJob().PreparedCsvFlag = true;
        currentJob().PreparedCsvFile = prepared.CsvFile;

        ScriptForm2 *form = f.open();
        const ScriptRecord &job = currentJob();
        QCOMPARE(f.prompter->messages(), QStringList{});
        // Client names, sizes, scan files, podiatrist and dispense date come from the record; a
        // date taken this way carries no "(default)" note.
        QCOMPARE(job.ClientFirstName, QStringLiteral("Zoë"));
        QCOMPARE(boxText(form, "rText38"), QStringLiteral("Zoë"));
        QCOMPARE(job.FootSizeL, QStringLiteral("8"));
        QCOMPARE(job.FootSizeR, QStringLiteral("8.5"));
        QCOMPARE(job.LeftScanFile, prepared.LeftScanFile);
        QCOMPARE(boxText(form, "rText3_0"), prepared.LeftScanFile);
        QCOMPARE(job.PodiatristName, QStringLiteral("Dr Hale"));
        QCOMPARE(job.DispenseDate, QStringLiteral("24/12/2026"));
        QCOMPARE(job.DispenseDateNote, QString());
        // The prescription values are the rigid defaults.
        QCOMPARE(job.ShellStyleL, QStringLiteral("Standard"));
        QCOMPARE(job.TopCoverL, QStringLiteral("None"));
        QCOMPARE(job.ScanPositionL, QStringLiteral("0.0"));
        // The ticks show what the record held; the names are formed anew.
        QVERIFY(job.PriorityReturn);
        QCOMPARE(boxText(form, "rCheck1"), QStringLiteral("1"));
        // The file names are rebuilt from the record's job number and client names, the prepared
        // flag is cleared so it is not read again, and the grid shows the record's size.
        QCOMPARE(job.PdfFile, job.CurrentFolder + "/R_VORMAK0042_Zoë_Lee.Pdf");
        QCOMPARE(job.CsvFile, job.CurrentFolder + "/R_VORMAK0042_Zoë_Lee.Csv");
        QVERIFY(!job.PreparedCsvFlag);
        QCOMPARE(form->grid()->Grid_Cell_Text(2, 2), QStringLiteral("8"));
    }

    // The record holds the code page's letters only: the names the intake
    // window typed stay as typed, for the window and the documents.
    void handedOverNamesKeepTheirLetters()
    {
        RigidFixture f;
        ScriptRecord prepared = fullRigidJob(f.home.root());
        // A surname with letters outside the record's code page plus a comma; the names copied
        // into the job before opening must survive the reading of the record.
        prepared.ClientSurname = QStringLiteral("Łoś, Jr.");
        QDir().mkpath(prepared.CurrentFolder);
        Write_CSV_Rigid(prepared);
        currentJob().ClientFirstName = prepared.ClientFirstName;
        currentJob().ClientSurname = prepared.ClientSurname;
        currentJob().PreparedCsvFlag = true;
        currentJob().PreparedCsvFile = prepared.CsvFile;

        ScriptForm2 *form = f.open();
        QCOMPARE(currentJob().ClientSurname, QStringLiteral("Łoś, Jr."));
        QCOMPARE(boxText(form, "rText49"), QStringLiteral("Łoś, Jr."));
        // In the file name the two letters outside the code page and the comma each become an
        // underscore, the space stays and the final period is not kept.
        QCOMPARE(currentJob().CsvFile, currentJob().CurrentFolder + "/R_VORMAK0042_Zoë__o__ Jr.Csv");
    }

    void badPreparedRecordShowsItsMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // A header without the rigid marker, and a rigid header with too few lines; each must
        // produce exactly one message containing the given text.
        QTest::newRow("soft record") << QByteArray("BRENNICK ORTHOTICS PRESCRIPTION\r\nJob Number,XY0001\r\n")
                                     << "This is Not a Rigid Script";
        QTest::newRow("short rigid record")
            << QByteArray("BRENNICK ORTHOTICS PRESCRIPTION (RIGID)\r\nJob Number,XY0001\r\nClinic Job,9\r\n")
            << "is not a complete script record";
    }
    void badPreparedRecordShowsItsMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        RigidFixture f;
        f.home.write("Data/Prepared.Csv", content);
        currentJob().PreparedCsvFlag = true;
        currentJob().PreparedCsvFile = f.home.path("Data/Prepared.Csv");
        ScriptForm2 *form = f.open();
        QVERIFY(form && form->isVisible());
        QCOMPARE(f.prompter->messages().size(), 1);
        QVERIFY2(f.prompter->messages().first().contains(message), qPrintable(f.prompter->messages().first()));
        // The new job goes on: its own number and names.
        QCOMPARE(currentJob().JobNumber, QStringLiteral("AB0042"));
        QCOMPARE(currentJob().CsvFile, currentJob().CurrentFolder + "/R_AB0042_FirstName_Surname.Csv");
        QVERIFY(!currentJob().PreparedCsvFlag);
    }

    void recordHandedOverWhileOpenIsTaken()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        ScriptRecord prepared = fullRigidJob(f.home.root());
        QDir().mkpath(prepared.CurrentFolder);
        Write_CSV_Rigid(prepared);
        currentJob().PreparedCsvFlag = true;
        currentJob().PreparedCsvFile = prepared.CsvFile;
        // Opening again while the form is loaded returns the same form, which then reads the newly
        // handed-over record.
        QCOMPARE(f.open(), form);
        QCOMPARE(currentJob().ClientSurname, QStringLiteral("Lee"));
        QCOMPARE(boxText(form, "rText1"), QStringLiteral("VORMAK0042"));
        QVERIFY(!currentJob().PreparedCsvFlag);
    }

    void quitResetsTheJobAndUnloads_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("reset works") << false;
        QTest::newRow("reset fails") << true;
    }
    void quitResetsTheJobAndUnloads()
    {
        QFETCH(bool, failing);
        RigidFixture f;
        // The shell's new-script step throws in the failing row; QUIT must still unload the window
        // and show no message.
        if (failing)
            f.shell.onNewScript = [] { throw std::runtime_error("no configuration"); };
        ScriptForm2 *form = f.open();
        control<QPushButton>(form, "Command1")->click();
        RigidFixture::settle();
        QVERIFY(!windowRegistry().isLoaded("ScriptForm2"));
        const QStringList expected =
            failing ? QStringList{"New_Script"} : QStringList{"New_Script", "refreshFileLists"};
        QCOMPARE(f.shell.calls, expected);
        // QUIT also leaves these other windows unloaded.
        QVERIFY(!windowRegistry().isLoaded("ScriptForm1"));
        QVERIFY(!windowRegistry().isLoaded("ScanForm6"));
        QCOMPARE(f.prompter->messages(), QStringList{});
    }

    void closeBoxKeepsTheJob()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        control<QLineEdit>(form, "rText49")->setText("Lee");
        // The close box unloads the window without calling the shell, so the job keeps its edits
        // and the next opening shows them.
        form->close();
        RigidFixture::settle();
        QVERIFY(!windowRegistry().isLoaded("ScriptForm2"));
        QCOMPARE(currentJob().ClientSurname, QStringLiteral("Lee"));
        QCOMPARE(f.shell.calls, QStringList{});
        // The next opening is a new load.
        ScriptForm2 *again = f.open();
        QVERIFY(again);
        QCOMPARE(boxText(again, "rText49"), QStringLiteral("Lee"));
    }

    void tabChangesRunTheDrawingSetUp()
    {
        RigidFixture f;
        // A counting pane installed before opening; loads counts every set-up and keptLoads those
        // that keep the drawing.
        auto pane = std::make_shared<CountingPane>();
        setDrawingPaneHook(pane);
        ScriptForm2 *form = f.open();
        QCOMPARE(pane->loads, 1); // the opening's switch to "Job Data"
        auto *tabs = control<QTabWidget>(form, "SSTab1");
        // Cleared here so the switch to the graphics tab can be seen setting it again.
        currentJob().GraphicsTabFlag = false;
        tabs->setCurrentIndex(1);
        QCOMPARE(pane->loads, 2);
        // The opening starts the pane afresh; a change of tab keeps what is drawn.
        QCOMPARE(pane->keptLoads, 1);
        QVERIFY(!currentJob().GraphicsTabFlag);
        tabs->setCurrentIndex(2);
        QCOMPARE(pane->loads, 3);
        QVERIFY(currentJob().GraphicsTabFlag);
        // Choosing the right side records "RIGHT", relabels the view and reloads the pane.
        control<QPushButton>(form, "Command23")->click();
        QCOMPARE(currentJob().GraphicSelection, QStringLiteral("RIGHT"));
        QCOMPARE(control<QLabel>(form, "rLabel43")->text(), QStringLiteral("Right Foot"));
        QCOMPARE(pane->loads, 4);
        QCOMPARE(pane->keptLoads, 2); // a side chosen places its photo afresh
        // Saving the image sends one message to the pane and reloads it once more.
        control<QPushButton>(form, "Command25")->click();
        QCOMPARE(pane->messages, QStringList{"Save_Image"});
        QCOMPARE(pane->loads, 5);
    }

    void jobButtonsRunTheInstalledCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("call");
        QTest::newRow("submit") << "Command2"
                                << "Submit";
        QTest::newRow("save locally") << "Command3"
                                      << "SaveLocally";
        QTest::newRow("next job") << "Command4"
                                  << "Next";
        QTest::newRow("save script") << "Command8"
                                     << "SaveScript";
        QTest::newRow("open script") << "Command9"
                                     << "OpenScript";
    }
    void jobButtonsRunTheInstalledCommands()
    {
        QFETCH(QString, button);
        QFETCH(QString, call);
        RigidFixture f;
        ScriptForm2 *form = f.open();
        // With no commands installed a click logs this critical line and shows it as an error;
        // ignoreMessage also makes the test fail if the line never appears.
        const QString error = QStringLiteral("A part of the program is missing: the rigid job commands.");
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(error));
        control<QPushButton>(form, button)->click();
        QCOMPARE(f.prompter->messages(), QStringList{"Error: " + error});

        // Once commands are installed the same button calls them, passing the form as host and the
        // shared job.
        auto commands = std::make_shared<RecordingJobCommands>();
        setRigidJobCommands(commands);
        control<QPushButton>(form, button)->click();
        QCOMPARE(commands->calls, QStringList{call});
        // The window is the commands' host, on the job it shows.
        QCOMPARE(commands->host, static_cast<JobCommandHost *>(form));
        QCOMPARE(commands->job, &currentJob());
        // Still one message: the second click added none.
        QCOMPARE(f.prompter->messages().size(), 1);
    }

    // "New Grid" and "Upload to Database" are the window's own: they need
    // no job commands. New Grid gives the rigid defaults and a fresh grid and
    // leaves the client, the job number and the file paths; Upload shows its
    // notice and changes nothing.
    void newGridAndUploadAreTheWindowsOwn()
    {
        RigidFixture f;
        ScriptForm2 *form = f.open();
        ScriptRecord &job = currentJob();
        // A real job number replaces the fixture's, so New Grid can be seen keeping it.
        job.JobNumber = makeJobNumber(job);
        job.ClientFirstName = QStringLiteral("Ann");
        job.ClientSurname = QStringLiteral("Lee");
        job.CsvFile = f.home.path(QStringLiteral("Data/R_AB0042_Ann_Lee.Csv"));
        job.PdfFile = f.home.path(QStringLiteral("Data/R_AB0042_Ann_Lee.Pdf"));
        f.home.write(QStringLiteral("Data/Lee_Ann_L.Wrl"), "left scan");
        job.LeftScanFile = f.home.path(QStringLiteral("Data/Lee_Ann_L.Wrl"));
        job.ShellStyleL = QStringLiteral("Slim");
        job.ThicknessL = 3.5;
        // rebuildGrid copies the job's values into the grid, so the style set above shows in the
        // left column.
        form->rebuildGrid();
        // Finds a grid row by its label over rows 1 to RowCount; -1 if no row matches.
        const auto rowOf = [](const char *label) {
            for (int row = 1; row <= RigidGrid::RowCount; ++row)
                if (qstrcmp(RigidGrid::rowAt(row).label, label) == 0)
                    return row;
            return -1;
        };
        const auto leftCell = [&](const char *label) {
            return form->grid()->Grid_Cell_Text(rowOf(label), RigidGrid::LeftColumn);
        };
        QCOMPARE(leftCell("Shell Style"), QStringLiteral("Slim"));
        // A clicked cell away from the first, so New Grid's reset to row 1, column 1 can be seen.
        form->ClickedRow = 5;
        form->ClickedColumn = 3;
        // Snapshot of the record and the data folder's files, to prove what New Grid keeps and
        // that Upload writes nothing.
        const ScriptRecord before = job;
        const QStringList filesBefore = QDir(f.home.path(QStringLiteral("Data"))).entryList(QDir::Files);
        f.prompter->calls.clear();

        control<QPushButton>(form, "Command6")->click();
        // New Grid asks nothing, resets style and thickness to the defaults in the job and the
        // grid, and keeps client, job number and paths.
        QVERIFY(f.prompter->calls.isEmpty());
        QCOMPARE(job.ShellStyleL, QStringLiteral("Standard"));
        QCOMPARE(job.ThicknessL, 2.0);
        QCOMPARE(leftCell("Shell Style"), QStringLiteral("Standard"));
        QCOMPARE(leftCell("Thickness"), QStringLiteral("2.0"));
        QCOMPARE(form->ClickedRow, 1);
        QCOMPARE(form->ClickedColumn, 1);
        QCOMPARE(job.ClientFirstName, before.ClientFirstName);
        QCOMPARE(job.ClientSurname, before.ClientSurname);
        QCOMPARE(job.JobNumber, before.JobNumber);
        QCOMPARE(job.CsvFile, before.CsvFile);
        QCOMPARE(job.PdfFile, before.PdfFile);
        QCOMPARE(job.LeftScanFile, before.LeftScanFile);

        // Upload shows one plain OK notice with no title or icon, and leaves the files and the job
        // unchanged.
        control<QPushButton>(form, "Command7")->click();
        QCOMPARE(f.prompter->calls.size(), 1);
        const ScriptedPrompter::Call notice = f.prompter->calls.first();
        QCOMPARE(notice.text, QStringLiteral("Temporary Database File Information"));
        QCOMPARE(notice.title, QString());
        QCOMPARE(notice.icon, Prompter::Icon::None);
        QCOMPARE(notice.buttons, Prompter::Buttons::Ok);
        QCOMPARE(QDir(f.home.path(QStringLiteral("Data"))).entryList(QDir::Files), filesBefore);
        QCOMPARE(job.ShellStyleL, QStringLiteral("Standard"));
    }

    void toolButtonsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("sizes") << "Command10"
                               << "FootSize";
        QTest::newRow("graphic image") << "Command21"
                                       << "GraphicForm2";
    }
    void toolButtonsOpenTheirWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        RigidFixture f;
        ScriptForm2 *form = f.open();
        int created = 0;
        // A counting factory stands in for the window the button opens.
        windowRegistry().registerFactory(window, [&created] {
            ++created;
            return new QWidget;
        });
        control<QPushButton>(form, button)->click();
        control<QPushButton>(form, button)->click(); // made once, then brought to the front
        // Two clicks, one creation: the second click reuses the loaded window.
        QCOMPARE(created, 1);
        QVERIFY(windowRegistry().loaded(window)->isVisible());
        QCOMPARE(f.prompter->messages(), QStringList{});
    }
};

// The moc output is included because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(TestScriptForm2)
#include "tst_scriptform2.moc"
