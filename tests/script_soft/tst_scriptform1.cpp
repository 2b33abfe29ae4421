/*
 * Drives the soft prescription window ScriptForm1 through its controls, found by object name, on a
 * job set up by SoftFixture. The helpers in the anonymous namespace turn each kind of control into
 * a text and back, so a test can type "control=value" pairs, call Save_Data, write the record with
 * Write_CSV_EVA, read it back with Read_CSV_EVA into a reopened window and compare what is shown.
 * Other tests cover the lists built from the option table, a record handed over before or while
 * the window is open, the Quit and close box paths, tab changes that load the drawing pane, the
 * installed job commands and the new-job reset. A closed window only leaves the registry once
 * SoftFixture::settle delivers the deferred deletes.
 */
#include "drawingpanetab.h"
#include "recordingjobcommands.h"
#include "softtestsupport.h"

#include "scriptform1.h"
#include "softfields.h"
#include "softhooks.h"

#include "csveva.h"
#include "scriptrecord.h"
#include "textfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Looks a child up by type and object name; a missing one is logged by name and returned as null,
// so the caller's QVERIFY fails with the name in the log.
template <typename T>
T *control(QWidget *form, const QString &name)
{
    T *w = form->findChild<T *>(name);
    if (!w)
        qWarning("no control %s", qPrintable(name));
    return w;
}

// Controls as texts: boxes and combos by their text, option buttons and
// ticks as "1"/"0", lists as their selected rows ("1,3").
QString readControl(QWidget *form, const QString &name)
{
    // A missing control reads as "<missing>" rather than failing here, so the comparison shows
    // which name was wrong.
    QWidget *w = form->findChild<QWidget *>(name);
    if (!w)
        return QStringLiteral("<missing>");
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return t->toPlainText();
    // QAbstractButton covers both the ticks and the option buttons.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Rows 1 and 3 selected read as "1,3"; no selection reads as an empty text.
    if (auto *l = qobject_cast<QListWidget *>(w)) {
        QStringList rows;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                rows << QString::number(i);
        return rows.join(u',');
    }
    return QStringLiteral("<unknown>");
}

// Sets a control from the same texts readControl gives. QVERIFY2 in a void helper returns only
// from the helper: the test is marked failed, but the caller goes on.
void writeControl(QWidget *form, const QString &name, const QString &value)
{
    QWidget *w = form->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(value);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // An editable combo takes a text it does not list as its edit text; a fixed one given an
        // unknown text gets index -1 and so no current item.
        const int index = c->findText(value);
        if (c->isEditable() && index < 0)
            c->setEditText(value);
        else
            c->setCurrentIndex(index);
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
        t->setPlainText(value);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        // Only "1" checks. A checked option button in an exclusive group cannot be unchecked this
        // way, which is why the tests choose the other button of the pair instead.
        b->setChecked(value == QLatin1String("1"));
    } else if (auto *l = qobject_cast<QListWidget *>(w)) {
        // The selection is replaced, not added to: an empty value clears every row. Each row
        // number must be in range, as item() gives null for any other.
        l->clearSelection();
        for (const QString &row : value.split(u',', Qt::SkipEmptyParts))
            l->item(row.toInt())->setSelected(true);
    }
}

QStringList listTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class TestScriptForm1 : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void opensWithBuiltInListsWhenNoTable();
    void genderToggleMovesStylesAndLengths();
    void countedTableFillsTheLists();
    void nameListsFillTheCombos();
    void userComboFollowsUserList();
    void recordRoundTrip_data();
    void recordRoundTrip();
    void preparedRecordIsShownOnOpen();
    void handedOverNamesKeepTheirLetters_data();
    void handedOverNamesKeepTheirLetters();
    void preparedRecordThatHasGoneIsSkipped();
    void recordHandedOverWhileOpenIsTaken();
    void showFootSizesSetsTheSizeLists();
    void quitRestoresRememberedSizes();
    void quitClosesEvenWhenTheResetFails();
    void reopenAfterCloseBoxKeepsTheJob();
    void tabChangesRunTheDrawingSetUp();
    void jobButtonsUseInstalledCommands();
    void newJobResetsTheForm_data();
    void newJobResetsTheForm();
    void clientNamesRenameTheJobFiles();
    void dispenseDateIsReadableBesideItsTicks();
    void tabLeavesTheNotesBox();
};

// Clears the job commands and the drawing pane hook after each test, since
// jobButtonsUseInstalledCommands and tabChangesRunTheDrawingSetUp install their own.
void TestScriptForm1::cleanup()
{
    setSoftJobCommands({});
    setDrawingPaneHook(nullptr);
}

// With no Solvane.Tbl in the working folder, opening warns once and fills every list from the
// built-in lists.
void TestScriptForm1::opensWithBuiltInListsWhenNoTable()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("EVA Orthotic Script File"));

    // The missing table is the only prompt of the whole open.
    QCOMPARE(fx.prompter->calls.size(), 1);
    const ScriptedPrompter::Call &warning = fx.prompter->calls.first();
    // The file is named where it is on this machine, not as records spell it.
    QCOMPARE(warning.text, QStringLiteral("The File ") + QDir::toNativeSeparators(fx.home.path("Solvane.Tbl"))
                               + QStringLiteral(" Was Not Found"));
    QCOMPARE(warning.title, QStringLiteral("Table"));
    QCOMPARE(warning.icon, Prompter::Icon::Warning);

    // Each list's name, its built-in count and its selection after opening: styles, densities and
    // insole options select row 0, the top covers nothing.
    const struct
    {
        const char *name;
        int count;
        const char *selected;
    } lists[] = {
        {"List1_0", 4, "0"}, {"List1_1", 4, "0"}, {"List2_0", 16, "0"}, {"List2_1", 16, "0"},
        {"List3_0", 44, ""}, {"List3_1", 44, ""}, {"List4L", 9, "0"},   {"List4R", 9, "0"},
    };
    for (const auto &l : lists) {
        auto *w = control<QListWidget>(form, l.name);
        QVERIFY(w);
        QCOMPARE(w->count(), l.count);
        QCOMPARE(readControl(form, l.name), QString::fromLatin1(l.selected));
        // The current row is 0 even in the top cover lists, where no row is selected.
        QCOMPARE(w->currentRow(), 0);
    }
    QCOMPARE(control<QListWidget>(form, "List4L")->item(0)->text(), QStringLiteral("None"));
    QCOMPARE(control<QListWidget>(form, "List3_0")->item(43)->text(), QStringLiteral("SUEDE LEATHER black"));

    const ScriptRecord &job = currentJob();
    QCOMPARE(readControl(form, "Text5"), QStringLiteral("Male"));
    // The first built-in style is taken for a male job on both sides.
    QCOMPARE(job.OrthoticStyleL, QStringLiteral("Mens (Wide)"));
    QCOMPARE(job.OrthoticStyleR, QStringLiteral("Mens (Wide)"));
    QCOMPARE(job.EvaDensityL, QStringLiteral("125 white"));
    // Template code M0.0 follows from the male gender and the fixture's size 0.
    QCOMPARE(job.TemplateCodeL, QStringLiteral("M0.0"));
    QCOMPARE(readControl(form, "Text15"), QStringLiteral("M0.0"));
    QVERIFY(!job.TablesLoadedFlag);
    QVERIFY(!job.PreparedCsvFlag);
    QCOMPARE(control<QTabWidget>(form, "SSTab1")->currentIndex(), 0);

    // The new-script defaults.
    QCOMPARE(readControl(form, "Text1"), QStringLiteral("AB0041"));
    QCOMPARE(readControl(form, "Text38"), QStringLiteral("FirstName"));
    QCOMPARE(readControl(form, "Text6"), QStringLiteral("None"));
    QCOMPARE(readControl(form, "Combo2"), QStringLiteral("No Names Available"));
    QCOMPARE(job.PodiatristName, QStringLiteral("No Names Available"));
    QCOMPARE(readControl(form, "Text29"), SoftFields::defaultDispenseDate());
    QCOMPARE(job.DispenseDateNote, QStringLiteral("(default)"));
    // Ticks read priority, confirm and email in that order: only the email is set.
    QCOMPARE(readControl(form, "Check1") + readControl(form, "Check2") + readControl(form, "Check3"),
             QStringLiteral("001"));
    QVERIFY(job.SendConfirmationEmail);
    // The even option button of each pair is the one chosen in a new script.
    for (int n : {2, 4, 6, 8})
        QVERIFY(control<QRadioButton>(form, QStringLiteral("Option%1").arg(n))->isChecked());
    // The size combo's 17 entries end at "17", yet it shows the job's size 0.
    QCOMPARE(control<QComboBox>(form, "Combo1_0")->count(), 17);
    QCOMPARE(control<QComboBox>(form, "Combo1_0")->itemText(16), QStringLiteral("17"));
    QCOMPARE(readControl(form, "Combo1_0"), QStringLiteral("0"));
    // Met dome and pad right codes both 0, thickness 1.5, right PFA 0.0, joined as "00|1.5|0.0".
    QCOMPARE(readControl(form, "Combo4_1") + readControl(form, "Combo5_1") + u'|' + readControl(form, "Combo6_0") + u'|'
                 + readControl(form, "Combo7_1"),
             QStringLiteral("00|1.5|0.0"));
    // With no user list the user combo stays hidden, as do three of the command buttons.
    QVERIFY(control<QComboBox>(form, "Combo8")->isHidden());
    QVERIFY(control<QPushButton>(form, "Command4")->isHidden());
    QVERIFY(control<QPushButton>(form, "Command21")->isHidden());
    QVERIFY(control<QPushButton>(form, "Command22")->isHidden());
    QCOMPARE(control<QLineEdit>(form, "Text8_0")->accessibleName(), QStringLiteral("Forefoot Varus Left"));
    QCOMPARE(control<QLineEdit>(form, "Text38")->accessibleName(), QStringLiteral("Client First Name"));
}

// A double-click on the gender box switches Male to Female and moves everything that depends on
// it.
void TestScriptForm1::genderToggleMovesStylesAndLengths()
{
    SoftFixture fx;
    // Size 8 on both feet, so the lengths have something to change to.
    currentJob().FootSizeL = currentJob().FootSizeR = QStringLiteral("8");
    ScriptForm1 *form = fx.open();
    QLineEdit *gender = control<QLineEdit>(form, "Text5");
    QTest::mouseDClick(gender, Qt::LeftButton);
    QCOMPARE(currentJob().Gender, QStringLiteral("Female"));
    QCOMPARE(gender->text(), QStringLiteral("Female"));
    // Both style lists move to row 1, the first female style.
    QCOMPARE(readControl(form, "List1_0"), QStringLiteral("1"));
    QCOMPARE(readControl(form, "List1_1"), QStringLiteral("1"));
    QCOMPARE(currentJob().OrthoticStyleR, QStringLiteral("Womens Regular (Medium Width)"));
    // A female size 8 gives template 247, foot length 222 and template code WA8.0.
    QCOMPARE(readControl(form, "Text30"), QStringLiteral("247"));
    QCOMPARE(readControl(form, "Text7_1"), QStringLiteral("222"));
    QCOMPARE(currentJob().TemplateCodeL, QStringLiteral("WA8.0"));
}

// Each section starts with a count line, optionally followed by a comma and a name, then that many
// item lines taken whole, commas included. A half count rounds to the even whole number: 2.5 takes
// two lines, 3.5 takes four. Lines after the last of the four sections are not read.
void TestScriptForm1::countedTableFillsTheLists()
{
    SoftFixture fx;
    fx.home.write("Solvane.Tbl", "Soft option table\r\n"
                                 "2.5,Styles\r\nMens, wide\r\nWomens\r\n"
                                 "3.5\r\n125 white\r\n190 brown\r\n220 black\r\n260 blue\r\n"
                                 "1,Top covers\r\nVINYL, denim\r\n"
                                 "2\r\nNone\r\nHeel Lift Ext (mm)\r\n"
                                 "ignored after the last section\r\n");
    // A table was found, so there is no warning at all.
    ScriptForm1 *form = fx.open();
    QVERIFY(fx.prompter->calls.isEmpty());
    const ScriptRecord &job = currentJob();
    QVERIFY(job.TablesLoadedFlag);
    QCOMPARE(job.OrthoticStyleTableCount, 2);
    QCOMPARE(job.EvaDensityTableCount, 4);
    QCOMPARE(listTexts(control<QListWidget>(form, "List1_1")), (QStringList{"Mens, wide", "Womens"}));
    QCOMPARE(listTexts(control<QListWidget>(form, "List2_0")).size(), 4);
    QCOMPARE(listTexts(control<QListWidget>(form, "List3_1")), QStringList{"VINYL, denim"});
    QCOMPARE(listTexts(control<QListWidget>(form, "List4R")), (QStringList{"None", "Heel Lift Ext (mm)"}));
    // Each side takes the first item of its list as the job's choice.
    QCOMPARE(job.OrthoticStyleL, QStringLiteral("Mens, wide"));
    QCOMPARE(job.TopCoverR, QStringLiteral("VINYL, denim"));
    QCOMPARE(job.InsoleOptionsL, QStringLiteral("None"));
}

void TestScriptForm1::nameListsFillTheCombos()
{
    SoftFixture fx;
    // A title line, then one name per line up to "End"; "Not Me" after it is left out.
    fx.home.write("Podiatrist.Cfg", "Podiatrists\r\nAnn Lee\r\nBo Park\r\nEnd\r\nNot Me\r\n");
    // Without an "End", the names run to the end of the file: two clinics here.
    fx.home.write("Clinic.Cfg", "Clinics\r\nNorth Clinic;12 High St;Townsville\r\nSouth"); // no "End"
    ScriptForm1 *form = fx.open();
    auto *podiatrists = control<QComboBox>(form, "Combo2");
    auto *clinics = control<QComboBox>(form, "Combo3");
    QCOMPARE(podiatrists->count(), 2);
    // The first name in each file becomes the job's choice on open.
    QCOMPARE(podiatrists->currentText(), QStringLiteral("Ann Lee"));
    QCOMPARE(currentJob().PodiatristName, QStringLiteral("Ann Lee"));
    QCOMPARE(clinics->count(), 2);
    QCOMPARE(currentJob().ClinicName, QStringLiteral("North Clinic;12 High St;Townsville"));

    // A name typed into the box is taken; so is a chosen one.
    podiatrists->setEditText(QStringLiteral("Cy Dunn"));
    QCOMPARE(currentJob().PodiatristName, QStringLiteral("Cy Dunn"));
    clinics->setCurrentIndex(1);
    QCOMPARE(currentJob().ClinicName, QStringLiteral("South"));
}

// A user list shows the user combo; in NAS mode the PDF path is built in the NAS folder.
void TestScriptForm1::userComboFollowsUserList()
{
    SoftFixture fx;
    currentJob().UserList = QStringLiteral("ann,bob");
    currentJob().CurrentUser = QStringLiteral("bob");
    currentJob().NasModeFlag = true;
    currentJob().NasFolder = QStringLiteral("/nas/pdf");
    ScriptForm1 *form = fx.open();
    auto *users = control<QComboBox>(form, "Combo8");
    QVERIFY(!users->isHidden());
    QCOMPARE(users->count(), 2);
    // The window shows the user chosen before it opened, and keeps it.
    QCOMPARE(users->currentText(), QStringLiteral("bob"));
    QCOMPARE(currentJob().CurrentUser, QStringLiteral("bob"));
    // Text2 shows the PDF path built from the job number and the placeholder names.
    QCOMPARE(readControl(form, "Text2"), QStringLiteral("/nas/pdf/AB0041_FirstName_Surname.Pdf"));
    // Earlier shell calls from opening are dropped, so only the user change is compared.
    fx.shell.calls.clear();
    users->setCurrentIndex(0);
    QCOMPARE(currentJob().CurrentUser, QStringLiteral("ann"));
    // The main window's user box shows the choice.
    QCOMPARE(fx.shell.calls, QStringList{QStringLiteral("showUser ann")});
}

// One record cycle per row: the controls are set, saved, written, read back
// into a freshly opened window, and shown again.
void TestScriptForm1::recordRoundTrip_data()
{
    // Applied in order, so an option button set after its box can qualify that box's value.
    QTest::addColumn<QStringList>("typed"); // control=value, in order
    QTest::addColumn<QStringList>("lines"); // record line number=line
    QTest::addColumn<QStringList>("shown"); // control=value after reading back

    // Option2 adds C to the left value and Option3 S to the right; after reading back Option1, the
    // other button of the left pair, is off.
    QTest::newRow("PFA with its shape letter")
        << QStringList{"Combo7_0=3.5", "Option2=1", "Combo7_1=2.0", "Option3=1"} << QStringList{"45=PFA,3.5C,2.0S,mm"}
        << QStringList{"Combo7_0=3.5", "Option2=1", "Option1=0", "Combo7_1=2.0", "Option3=1"};
    // Option5 writes the left value as negative and Option8 leaves the right positive.
    QTest::newRow("scan position sign from E and I")
        << QStringList{"Text4_0=7.5", "Option5=1", "Text4_1=3.0", "Option8=1"}
        << QStringList{"46=Scan Position,-7.5,3.0,deg"}
        << QStringList{"Text4_0=7.5", "Option5=1", "Text4_1=3.0", "Option8=1", "Option7=0"};
    // A sign typed into the box is dropped: the option buttons alone give it, so -4.0 with Option6
    // is 4.0 and +2.0 with Option7 is -2.0, and the boxes show the bare numbers after reading
    // back.
    QTest::newRow("a sign typed into the scan position box")
        << QStringList{"Text4_0=-4.0", "Option6=1", "Text4_1=+2.0", "Option7=1"}
        << QStringList{"46=Scan Position,4.0,-2.0,deg"}
        << QStringList{"Text4_0=4.0", "Option6=1", "Text4_1=2.0", "Option7=1"};
    // A thickness of "2" is written as 2.0 and shown again as the list's "2".
    QTest::newRow("thickness text") << QStringList{"Combo6_0=2", "Combo6_1=2.5"}
                                    << QStringList{"31=Thickness,2.0,2.5,mm"}
                                    << QStringList{"Combo6_0=2", "Combo6_1=2.5"};
    QTest::newRow("met dome and pad codes") << QStringList{"Combo4_0=S", "Combo4_1=2", "Combo5_0=M", "Combo5_1=0"}
                                            << QStringList{"43=MetDome,S,2", "44=MetPad,M,0"}
                                            << QStringList{"Combo4_0=S", "Combo4_1=2", "Combo5_0=M", "Combo5_1=0"};
    // The record has no escape: a comma goes in as ";", which is a line break.
    QTest::newRow("notes lines") << QStringList{"Text6=Left heel sore\nCheck fit, please"}
                                 << QStringList{"28=Notes,Left heel sore;Check fit; please,"}
                                 << QStringList{"Text6=Left heel sore\nCheck fit\n please"};
    // A zero left depth with its side letter is written empty and reads back as 0; a non-zero one
    // keeps its letter.
    QTest::newRow("extra heel depth with side, zero emptied")
        << QStringList{"Text11_0=0.0L", "Text11_1=3.0M"} << QStringList{"56=Extra Heel Depth,,3.0M,mm"}
        << QStringList{"Text11_0=0", "Text11_1=3.0M"};
    // Sizes 9 and 10 write templates 270 and 278 and foot lengths 245 and 253, and the boxes show
    // them whole.
    QTest::newRow("sizes and lengths") << QStringList{"Combo1_0=9", "Combo1_1=10"}
                                       << QStringList{"17=Foot Size,9,10", "18=Template Length,270.0,278.0",
                                                      "30=Foot Length,245.0,253.0,mm"}
                                       << QStringList{"Combo1_0=9", "Combo1_1=10", "Text30=270",
                                                      "Text46=278", "Text7_0=245", "Text7_1=253"};
    // "2,5" is written 2.5, "abc" 0.0 and "40 %" 40.0; the right arch fill carries the left's 40.0
    // in the record.
    QTest::newRow("number boxes take the leading number")
        << QStringList{"Text18_0=2,5", "Text18_1=abc", "Text20_0=40 %"}
        << QStringList{"34=Inversion Ramp,2.5,0.0,deg", "36=Arch Fill,40.0,40.0,%"}
        << QStringList{"Text18_0=2.5", "Text18_1=0.0", "Text20_1=40.0"};
    // One decimal, so 5.25 becomes 5.3; "l/m 12" is written in capitals on both sides, and the
    // left heel-dot length fills the right as well.
    QTest::newRow("text measurements") << QStringList{"Text8_0=4", "Text8_1=5.25", "Text14_0=l/m 12", "Text47_0=150"}
                                       << QStringList{"53=Forefoot Varus,4.0,5.3,deg", "59=Midfoot Width,L/M 12,L/M 12",
                                                      "63=Heel-Dot Length,150.0,150.0,mm"}
                                       << QStringList{"Text8_0=4.0", "Text8_1=5.3", "Text14_1=L/M 12",
                                                      "Text47_1=150.0"};
    // Reopened, the record asks the laboratory to confirm as it did.
    QTest::newRow("ticks") << QStringList{"Check1=1", "Check2=1", "Check3=0"}
                           << QStringList{"22=Priority Return,1,1", "12=Podiatrist Name,No Names Available;N"}
                           << QStringList{"Check1=1", "Check2=1", "Check3=0", "Combo2=No Names Available"};
    QTest::newRow("confirm alone") << QStringList{"Check1=0", "Check2=1", "Check3=1"}
                                   << QStringList{"22=Priority Return,0,1", "12=Podiatrist Name,No Names Available;Y"}
                                   << QStringList{"Check1=0", "Check2=1", "Check3=1"};
    QTest::newRow("no ticks") << QStringList{"Check1=0", "Check2=0", "Check3=0"}
                              << QStringList{"22=Priority Return,0,0"}
                              << QStringList{"Check1=0", "Check2=0", "Check3=0"};
    // Operator and scanner typed as XY and S9 show AB and A0000 after reading back: the job set
    // before reopening wins over the record for those boxes.
    QTest::newRow("client and job boxes")
        << QStringList{"Text38=Ann", "Text49=Lee", "Text48=P-77", "Text29=01/02/2030", "Text43=XY", "Text44=S9"}
        << QStringList{"9=Client First Name,Ann", "10=Client Surname,Lee", "3=Clinic Job Number,P-77",
                       "21=Dispense Date,01/02/2030"}
        << QStringList{"Text38=Ann", "Text49=Lee", "Text48=P-77", "Text29=01/02/2030", "Text43=AB", "Text44=A0000"};
    // Each selected item is written followed by ";", the left list before the comma and the right
    // after it; "1,3" gives VINYL blue and VINYL purple.
    QTest::newRow("top covers and insole options")
        << QStringList{"List3_0=1,3", "List3_1=", "List4L=2", "List4R=1"}
        << QStringList{"26=Top Cover,VINYL blue;VINYL purple;,", "27=Insole Options,3/4 Length;,Hooks;"}
        << QStringList{"List3_0=1,3", "List3_1=", "List4L=2", "List4R=1"};
}

void TestScriptForm1::recordRoundTrip()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, shown);
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    // Split at the first "=" only, so the value keeps any later ones.
    for (const QString &assignment : typed) {
        const qsizetype eq = assignment.indexOf(u'=');
        writeControl(form, assignment.left(eq), assignment.mid(eq + 1));
    }
    form->Save_Data();
    const QString path = fx.home.path("Data/record.Csv");
    currentJob().CsvFile = path;
    Write_CSV_EVA(currentJob());
    const QStringList written = textfile::readLines(path);
    // The record is always 66 lines; the line number in each expected entry counts from 1.
    QCOMPARE(written.size(), 66);
    for (const QString &expected : lines) {
        const qsizetype eq = expected.indexOf(u'=');
        QCOMPARE(written.value(expected.left(eq).toInt() - 1), expected.mid(eq + 1));
    }

    // As "Open Script" does it, in a window opened afresh on a new job.
    form->close();
    // Lets the close's deferred delete run, so the next open builds a new window.
    SoftFixture::settle();
    QVERIFY(!windowRegistry().isLoaded("ScriptForm1"));
    // The operator and scanner the reopened window should show, as row 848 expects.
    currentJob().OperatorCode = QStringLiteral("AB");
    currentJob().ScannerId = QStringLiteral("A0000");
    form = fx.open();
    currentJob().CsvFile = path;
    // Read first, then shown, in the order Open Script uses.
    Read_CSV_EVA(currentJob());
    form->Load_Data_2();
    for (const QString &expected : shown) {
        const qsizetype eq = expected.indexOf(u'=');
        QCOMPARE(readControl(form, expected.left(eq)), expected.mid(eq + 1));
    }

    // Saving what is shown writes the same values again.
    form->Save_Data();
    // Builds the record lines without writing a file, to compare with the first written lines.
    const QStringList again = buildCsvEva(currentJob());
    for (const QString &expected : lines) {
        const int n = expected.left(expected.indexOf(u'=')).toInt();
        if (n == 9 || n == 10 || n == 3 || n == 21 || n == 27)
            continue; // names and choices the fresh window set up differently
        QCOMPARE(again.value(n - 1), written.value(n - 1));
    }
    // The ticks of line 22 go to the laboratory again as they came.
    QCOMPARE(again.value(21), written.value(21));
}

// A record written before opening and flagged as prepared is read and shown when the window opens.
void TestScriptForm1::preparedRecordIsShownOnOpen()
{
    SoftFixture fx;
    ScriptRecord prepared = currentJob();
    prepared.ClientFirstName = QStringLiteral("Ann");
    prepared.ClientSurname = QStringLiteral("Lee");
    prepared.InversionRampL = 2;
    prepared.InversionRampR = 3;
    prepared.OrthoticStyleL = prepared.OrthoticStyleR = QStringLiteral("Revere");
    prepared.FootSizeL = QStringLiteral("9");
    prepared.FootSizeR = QStringLiteral("8");
    prepared.PfaL = QStringLiteral("2.0C");
    prepared.CsvFile = fx.home.path("Data/AB0041_Ann_Lee.Csv");
    Write_CSV_EVA(prepared);

    currentJob().PreparedCsvFlag = true;
    currentJob().PreparedCsvFile = prepared.CsvFile;
    ScriptForm1 *form = fx.open();
    QCOMPARE(readControl(form, "Text38"), QStringLiteral("Ann"));
    QCOMPARE(readControl(form, "Text18_0"), QStringLiteral("2.0"));
    QCOMPARE(readControl(form, "Text18_1"), QStringLiteral("3.0"));
    QCOMPARE(readControl(form, "Combo1_0"), QStringLiteral("9"));
    QCOMPARE(readControl(form, "Combo1_1"), QStringLiteral("8"));
    QCOMPARE(readControl(form, "Option2"), QStringLiteral("1"));
    // Taking the record clears the flag, so a later open does not read it again.
    QVERIFY(!currentJob().PreparedCsvFlag);
    // The record's left size is remembered as the size Quit later restores.
    QCOMPARE(form->SavedFootSizeL, QStringLiteral("9"));
    // The load fills the lists after the record: their defaults win.
    QCOMPARE(readControl(form, "List1_0"), QStringLiteral("0"));
    QCOMPARE(currentJob().OrthoticStyleL, QStringLiteral("Mens (Wide)"));
    // The table warning of the defaults and of the record, nothing else.
    QCOMPARE(fx.prompter->messages().size(), 2);
}

// The intake window hands its client over through a record that holds only
// the code page's letters: the window, and with it the documents, keep the
// names as the intake window typed them, unless the record names another.
void TestScriptForm1::handedOverNamesKeepTheirLetters_data()
{
    QTest::addColumn<QString>("typed"); // the surname the intake window put into the job
    QTest::addColumn<QString>("written"); // the surname the record was written with
    QTest::addColumn<QString>("shown");
    // The record is written in a code page without these letters; the job's typed surname must
    // survive reading it back.
    QTest::newRow("letters the record lacks") << "Łoś, Jr."
                                              << "Łoś, Jr."
                                              << "Łoś, Jr.";
    QTest::newRow("letters the record holds") << "Zoë"
                                              << "Zoë"
                                              << "Zoë";
    // When the record holds a different surname, the record's name is shown and kept.
    QTest::newRow("another client's record") << "Łoś"
                                             << "Nowak"
                                             << "Nowak";
}

void TestScriptForm1::handedOverNamesKeepTheirLetters()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    SoftFixture fx;
    ScriptRecord prepared = currentJob();
    prepared.ClientFirstName = QStringLiteral("Ann");
    prepared.ClientSurname = written;
    prepared.CsvFile = fx.home.path("Data/handed.Csv");
    Write_CSV_EVA(prepared);
    currentJob().ClientFirstName = QStringLiteral("Ann");
    currentJob().ClientSurname = typed;
    currentJob().PreparedCsvFlag = true;
    currentJob().PreparedCsvFile = prepared.CsvFile;
    // Opening reads the prepared record and shows the surname it settles on.
    ScriptForm1 *form = fx.open();
    QCOMPARE(readControl(form, "Text49"), shown);
    QCOMPARE(currentJob().ClientSurname, shown);
}

// A prepared record whose file is missing is passed over without a prompt of its own.
void TestScriptForm1::preparedRecordThatHasGoneIsSkipped()
{
    SoftFixture fx;
    const QString gone = fx.home.path("Data/gone.Csv");
    currentJob().PreparedCsvFlag = true;
    currentJob().PreparedCsvFile = gone;
    fx.open();
    QCOMPARE(fx.prompter->messages().size(), 1); // the table warning only
    QVERIFY(!currentJob().PreparedCsvFlag);
    // The job's CSV still points at the missing file after the flag is dropped.
    QCOMPARE(currentJob().CsvFile, gone);
}

// A second open while the window is shown returns the same window and takes the newly prepared
// record, back on the first tab.
void TestScriptForm1::recordHandedOverWhileOpenIsTaken()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    ScriptRecord prepared = currentJob();
    prepared.ClientSurname = QStringLiteral("Okafor");
    prepared.CsvFile = fx.home.path("Data/handover.Csv");
    Write_CSV_EVA(prepared);
    currentJob().PreparedCsvFlag = true;
    currentJob().PreparedCsvFile = prepared.CsvFile;
    QCOMPARE(fx.open(), form);
    QCOMPARE(readControl(form, "Text49"), QStringLiteral("Okafor"));
    QVERIFY(!currentJob().PreparedCsvFlag);
    QCOMPARE(control<QTabWidget>(form, "SSTab1")->currentIndex(), 0);
}

// showFootSizes shows the job's sizes in the combos, even a size the list lacks, without choosing
// them.
void TestScriptForm1::showFootSizesSetsTheSizeLists()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    // Index 3 chooses a size, so the template length shown afterwards comes from a real choice.
    control<QComboBox>(form, "Combo1_0")->setCurrentIndex(3);
    const double templateLeft = currentJob().TemplateLengthL;
    // An intake window's sizes, one of them not in the list.
    currentJob().FootSizeL = QStringLiteral("9.5");
    currentJob().FootSizeR = QStringLiteral("10");
    form->showFootSizes();
    QCOMPARE(readControl(form, "Combo1_0"), QStringLiteral("9.5"));
    QCOMPARE(readControl(form, "Combo1_1"), QStringLiteral("10"));
    QCOMPARE(form->footSizeEntered(Side::Left), QStringLiteral("9.5"));
    // Showing is not picking: the lengths stay until a size is chosen.
    QCOMPARE(currentJob().TemplateLengthL, templateLeft);
}

// Quit runs the shell's new script, refreshes the file lists, gives the remembered sizes back to
// the main window and the job, and closes.
void TestScriptForm1::quitRestoresRememberedSizes()
{
    SoftFixture fx;
    currentJob().FootSizeL = QStringLiteral("9");
    currentJob().FootSizeR = QStringLiteral("8");
    // Stands for the shell's new script zeroing the sizes, so the restore can be seen.
    fx.shell.onNewScript = [] { currentJob().FootSizeL = currentJob().FootSizeR = QStringLiteral("0"); };
    ScriptForm1 *form = fx.open();
    // Index 12 is size "13": the list's entries start at 1.
    control<QComboBox>(form, "Combo1_0")->setCurrentIndex(12);
    QCOMPARE(currentJob().FootSizeL, QStringLiteral("13"));
    QTest::mouseClick(control<QPushButton>(form, "Command1"), Qt::LeftButton);
    SoftFixture::settle();
    // The remembered sizes are the ones the job held when the window opened, 9 and 8, not the 13
    // chosen since.
    QCOMPARE(fx.shell.calls, (QStringList{"New_Script", "refreshFileLists", "setSizeListTexts 9 8"}));
    QCOMPARE(currentJob().FootSizeL, QStringLiteral("9"));
    QCOMPARE(currentJob().FootSizeR, QStringLiteral("8"));
    QVERIFY(!windowRegistry().isLoaded("ScriptForm1"));
}

// A new script that throws still lets Quit close the window, but nothing after it runs.
void TestScriptForm1::quitClosesEvenWhenTheResetFails()
{
    SoftFixture fx;
    currentJob().FootSizeL = QStringLiteral("9");
    fx.shell.onNewScript = [] { throw SolvaneError(53, QStringLiteral("no configuration")); };
    ScriptForm1 *form = fx.open();
    // Index 5 is size "6", which stays in the job because no restore follows the error.
    control<QComboBox>(form, "Combo1_0")->setCurrentIndex(5);
    QTest::mouseClick(control<QPushButton>(form, "Command1"), Qt::LeftButton);
    SoftFixture::settle();
    QVERIFY(!windowRegistry().isLoaded("ScriptForm1"));
    // Only the failed call reaches the shell: no file list refresh and no size restore.
    QCOMPARE(fx.shell.calls, QStringList{"New_Script"});
    QCOMPARE(currentJob().FootSizeL, QStringLiteral("6"));
}

// The title bar's close box closes without calling the shell; what was saved into the job stays
// there.
void TestScriptForm1::reopenAfterCloseBoxKeepsTheJob()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    writeControl(form, "Text18_0", "4");
    writeControl(form, "Text38", "Ann");
    writeControl(form, "Check1", "1");
    writeControl(form, "Check2", "1");
    writeControl(form, "Check3", "0");
    QVERIFY(currentJob().PriorityReturn && currentJob().ConfirmBeforeManufacture
            && !currentJob().SendConfirmationEmail);
    form->Save_Data();
    form->close(); // the title bar's close box
    SoftFixture::settle();
    QVERIFY(!windowRegistry().isLoaded("ScriptForm1"));
    QVERIFY(fx.shell.calls.isEmpty());
    QCOMPARE(currentJob().ClientFirstName, QStringLiteral("Ann"));

    // The reopened window applies the new-script defaults again: the names go back to the
    // placeholders and the ticks to the job's defaults.
    form = fx.open();
    QCOMPARE(readControl(form, "Text18_0"), QStringLiteral("4.0"));
    // The left inversion ramp of 4 saved before closing shows on both sides as 4.0.
    QCOMPARE(readControl(form, "Text18_1"), QStringLiteral("4.0"));
    QCOMPARE(readControl(form, "Text38"), QStringLiteral("FirstName"));
    // The new window's ticks are the job's: nothing of the closed window's
    // ticks reaches the records unseen.
    QCOMPARE(readControl(form, "Check1") + readControl(form, "Check2") + readControl(form, "Check3"),
             QStringLiteral("001"));
    QVERIFY(!currentJob().PriorityReturn);
    QVERIFY(!currentJob().ConfirmBeforeManufacture);
    QVERIFY(currentJob().SendConfirmationEmail);
}

// The window calls the drawing pane's load once on opening and again on each tab change.
void TestScriptForm1::tabChangesRunTheDrawingSetUp()
{
    SoftFixture fx;
    // Replaces the fixture's pane, so only this test's loads are counted.
    auto pane = std::make_shared<CountingPane>();
    setDrawingPaneHook(pane);
    currentJob().GraphicsTabFlag = true; // left by an earlier window: the load clears it
    ScriptForm1 *form = fx.open();
    QCOMPARE(pane->loads, 1);
    QVERIFY(!currentJob().GraphicsTabFlag);
    auto *tabs = control<QTabWidget>(form, "SSTab1");
    // Tab 3 sets the graphics flag; going back to tab 0 does not clear it.
    tabs->setCurrentIndex(3);
    QVERIFY(currentJob().GraphicsTabFlag);
    tabs->setCurrentIndex(0);
    QVERIFY(currentJob().GraphicsTabFlag);
    // One load on opening and one for each of the two tab changes.
    QCOMPARE(pane->loads, 3);

    // A pane left out when the parts were joined is a fault of the program,
    // reported as one.
    setDrawingPaneHook(nullptr);
    fx.prompter->calls.clear();
    const QString error = QStringLiteral("A part of the program is missing: the insole drawing pane.");
    // The missing pane is logged as a critical message and also prompted with "Error: " in front.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(error));
    tabs->setCurrentIndex(3);
    QCOMPARE(fx.prompter->messages(), QStringList{"Error: " + error});
}

// Without installed commands a job button reports the missing part instead of acting.
void TestScriptForm1::jobButtonsUseInstalledCommands()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    fx.prompter->calls.clear();
    const QString error = QStringLiteral("A part of the program is missing: the soft job commands.");
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(error));
    QTest::mouseClick(control<QPushButton>(form, "Command2"), Qt::LeftButton);
    QCOMPARE(fx.prompter->messages(), QStringList{"Error: " + error});

    auto commands = std::make_shared<RecordingJobCommands>();
    // The recording commands plus two lambdas for the Json and Print actions, each adding its name
    // to the same call list.
    setSoftJobCommands({commands, [&] { commands->calls << QStringLiteral("Json"); },
                        [&] { commands->calls << QStringLiteral("Print"); }});
    // Clicked in this order, the buttons give Submit, SaveLocally, Json, SaveScript, OpenScript
    // and Print.
    for (const char *name : {"Command2", "Command3", "Command7", "Command8", "Command9", "Command20"})
        control<QPushButton>(form, name)->click();
    // The hidden button still gives Next when clicked.
    control<QPushButton>(form, "Command4")->click(); // hidden, still wired
    QCOMPARE(commands->calls,
             (QStringList{"Submit", "SaveLocally", "Json", "SaveScript", "OpenScript", "Print", "Next"}));
    // The window is the commands' host, on the job it shows.
    QCOMPARE(commands->host, static_cast<JobCommandHost *>(form));
    QCOMPARE(commands->job, &currentJob());

    // "Sizes" shows the foot size window.
    fx.prompter->calls.clear();
    // A plain widget stands in for the foot size window the registry builds.
    windowRegistry().registerFactory(QStringLiteral("FootSize"), [] { return new QWidget; });
    control<QPushButton>(form, "Command10")->click();
    QWidget *sizes = windowRegistry().loaded(QStringLiteral("FootSize"));
    QVERIFY(sizes && sizes->isVisible());
    // A second click shows the window already loaded instead of building another.
    control<QPushButton>(form, "Command10")->click();
    QCOMPARE(windowRegistry().loaded(QStringLiteral("FootSize")), sizes);
    QVERIFY(fx.prompter->calls.isEmpty());
}

// The two ways a new job reaches the window: the shell's next script, which keeps the clinic's
// choices, and an intake window's new client, which clears them.
void TestScriptForm1::newJobResetsTheForm_data()
{
    QTest::addColumn<NewJobRoad>("road");
    QTest::newRow("the shell's new job") << NewJobRoad::NextScript;
    QTest::newRow("an intake window's new client") << NewJobRoad::NewClient;
}

// The window shows what a new job left the job with: what it gave a value
// of its own as the job holds it, each number with the button that
// qualifies it, and what it kept (on the shell's road the clinic's choices)
// as the window showed it.
void TestScriptForm1::newJobResetsTheForm()
{
    QFETCH(NewJobRoad, road);
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    // Only the shell's road keeps the choices, so the expected texts of the three choice controls
    // depend on it.
    const bool keepsChoices = road == NewJobRoad::NextScript;
    const struct
    {
        const char *control;
        const char *last; // the last client's, as the window shows it
        const char *shown; // what the window shows after the new job
    } controls[] = {
        {"Check1", "1", "0"},
        {"Check2", "1", "0"},
        {"Check3", "0", "1"},
        {"Text48", "F-77", ""},
        {"Text6", "Ann heel spur", "None"},
        {"Text23_0", "7", "0.0"},
        {"Text23_1", "6", "0.0"},
        {"Text30", "270", "0"},
        {"Option5", "1", "0"},
        {"Option6", "0", "1"},
        {"Text4_0", "2.5", "0.0"},
        {"Combo7_0", "5.0", keepsChoices ? "5.0" : "0.0"},
        {"Option2", "1", "1"},
        {"Combo4_0", "2", keepsChoices ? "2" : "0"},
        {"List1_0", "2", keepsChoices ? "2" : ""},
    };
    // Shows the last client's values in every control before the reset.
    for (const auto &c : controls)
        writeControl(form, QString::fromLatin1(c.control), QString::fromLatin1(c.last));
    // The job as a new job leaves it.
    ScriptRecord &job = currentJob();
    job.PriorityReturn = job.ConfirmBeforeManufacture = false;
    job.SendConfirmationEmail = true;
    job.ClinicJobNumber.clear();
    job.Notes = QStringLiteral("None");
    // The job's values for a new job; on the new-client road the client's choices are cleared as
    // well.
    resetSoftValuesForNewJob(job);
    if (!keepsChoices)
        clearSoftClientChoices(job);
    // A copy of the job before the window shows it, to prove below that showing writes nothing
    // back.
    ScriptRecord newJob = job;
    // The reset is reached through the NewJobFormResets interface of the registered window.
    auto *resets = dynamic_cast<NewJobFormResets *>(windowRegistry().loaded("ScriptForm1"));
    QVERIFY(resets);

    resets->resetForNewJob(road);

    QStringList shown, wanted;
    for (const auto &c : controls) {
        shown << QString::fromLatin1(c.control) + u'=' + readControl(form, QString::fromLatin1(c.control));
        wanted << QString::fromLatin1(c.control) + u'=' + QString::fromLatin1(c.shown);
    }
    // Compared as one list, so every wrong control is named in the failure.
    QCOMPARE(shown, wanted);
    // Showing the new job changes nothing of it.
    ScriptRecord held = job;
    // Built from a copy of the job, so the record lines compare all the fields at once.
    QCOMPARE(buildCsvEva(held), buildCsvEva(newJob));
}

// A "/" in a client name becomes "_" in the file names, while the job keeps the name as typed; the
// PDFs go to the NAS folder and the CSV to the data folder.
void TestScriptForm1::clientNamesRenameTheJobFiles()
{
    SoftFixture fx;
    currentJob().NasModeFlag = true;
    currentJob().NasFolder = QStringLiteral("/nas");
    ScriptForm1 *form = fx.open();
    writeControl(form, "Text38", "Ann/Marie");
    QCOMPARE(currentJob().ClientFirstName, QStringLiteral("Ann/Marie"));
    QCOMPARE(currentJob().PdfFile, QStringLiteral("/nas/AB0041_Ann_Marie_Surname.Pdf"));
    QCOMPARE(currentJob().FullPdfFile, QStringLiteral("/nas/AB0041_Ann_Marie_Surname_L.Pdf"));
    QCOMPARE(currentJob().CsvFile, fx.home.path("Data/AB0041_Ann_Marie_Surname.Csv"));
    QCOMPARE(readControl(form, "Text2"), currentJob().PdfFile);
}

// The three ticks share the dispense date's row; they must not squeeze the
// date out of sight.
void TestScriptForm1::dispenseDateIsReadableBesideItsTicks()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    // The window must be shown so the layout gives the box its real width.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto *date = control<QLineEdit>(form, "Text29");
    QVERIFY(date);
    date->setText(QStringLiteral("28/12/2026"));
    // The pixel width of the date in the box's own font, compared with the space inside its frame.
    const int textWidth = date->fontMetrics().horizontalAdvance(date->text());
    QVERIFY2(date->contentsRect().width() > textWidth,
             qPrintable(QStringLiteral("box %1, text %2").arg(date->contentsRect().width()).arg(textWidth)));
}

// Tab moves on from the notes as from every other box (Shift+Tab back): a
// tab typed there would reach the laboratory's record. One pasted in is
// written as a blank.
void TestScriptForm1::tabLeavesTheNotesBox()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    form->show();
    // The window must be active before a child can take the keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto *notes = form->findChild<QPlainTextEdit *>("Text6");
    auto *tabs = form->findChild<QTabWidget *>("SSTab1");
    // Brings up the tab that holds the notes, so the box can be focused.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(notes))
            tabs->setCurrentIndex(i);
    notes->setPlainText(QString());
    notes->setFocus();
    QTRY_VERIFY(notes->hasFocus());
    QTest::keyClicks(notes, "heel");
    // Tab moves the focus on and leaves the text as typed, with no tab in it.
    QTest::keyClick(notes, Qt::Key_Tab);
    QVERIFY(!notes->hasFocus());
    QCOMPARE(notes->toPlainText(), QStringLiteral("heel"));
    // Shift+Tab from whatever box took the focus comes back to the notes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(notes->hasFocus());
    QCOMPARE(notes->toPlainText(), QStringLiteral("heel"));

    notes->insertPlainText(QStringLiteral("\tsore,\tcall"));
    form->Save_Data();
    QCOMPARE(buildCsvEva(currentJob()).value(27), QStringLiteral("Notes,heel sore; call,"));
}

// Runs the tests under a QApplication, as the window's widgets need one.
QTEST_MAIN(TestScriptForm1)
#include "tst_scriptform1.moc"
