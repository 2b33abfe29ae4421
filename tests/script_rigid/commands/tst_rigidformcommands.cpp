// The rigid window's job buttons pressed on the real window, with the
// commands installed as the program installs them.
#include "rigidjobcommands.h"

#include "../rigidtestsupport.h"
#include "gridcontrol.h"
#include "modalanswer.h"
#include "pipelinefixture.h"

#include "jobpolicy.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using fixture::put;

// Builds a rigid window on a prepared home folder and keeps a pointer to it; each test here makes
// a fresh one, so files written by one press never meet another test's checks.
struct WindowWithCommands : RigidFixture
{
    // Set in the constructor by open(); the helpers below look up the window's children through
    // it, so they only work after construction.
    ScriptForm2 *form = nullptr;

    WindowWithCommands()
    {
        ScriptRecord &job = currentJob();
        job.ArchiveFolder = home.path(QStringLiteral("Archive/"));
        job.CastModeFlag = true;
        QDir().mkpath(home.path(QStringLiteral("Archive")));
        // Writes the configuration file the job number is built from: with these lines the tests
        // expect AB0042, the first line's prefix followed by the third line's counter.
        put(home.path(QStringLiteral("Solvane.Cfg")), "AB\r\nA0000\r\n0042\r\nClinicA\r\n");
        JobCommandKind kind = rigidJobCommandKind();
        // The companion window text carries this process's id, so it is particular to this test
        // process.
        kind.policy.companionWindowText =
            QStringLiteral("Kelvaro3D-form-") + QString::number(QCoreApplication::applicationPid());
        installRigidJobCommands(kind, [] {});
        setWaitSkipped(true);
        form = open();
        // The first and last names go into the names of the job's files, as R_AB0042_Ann_Lee in
        // the tests below shows.
        box("rText38")->setText(QStringLiteral("Ann"));
        box("rText49")->setText(QStringLiteral("Lee"));
        // Anything prompted while the window opened is dropped, so calls.value(0) and
        // calls.first() in the tests are the pressed command's own prompts.
        prompter->calls.clear();
    }

    // Children are found by object name; tick(1), for instance, looks up "rCheck1".
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QCheckBox *tick(int n) const { return form->findChild<QCheckBox *>(QStringLiteral("rCheck%1").arg(n)); }
    void press(const char *button) const { form->findChild<QPushButton *>(QString::fromLatin1(button))->click(); }

    // A size typed into the grid's size cell of a foot (0 left, 1 right)
    // and taken, as the user's Return would take it.
    void typeSize(int side, const QString &text) const
    {
        // Row 1 holds the sizes: column 2 for the left foot and column 3 for the right, so side 1
        // edits column 3.
        GridControl *grid = form->grid();
        grid->editItem(grid->item(1, 2 + side));
        QComboBox *list = grid->openList();
        // A failed QVERIFY only returns from this helper, leaving the cell untyped.
        QVERIFY(list);
        list->setEditText(text);
        grid->commitOpenEditor();
    }
};

} // namespace

class TestRigidFormCommands : public QObject
{
    Q_OBJECT

private slots:
    void saveLocallyOnTheWindow();
    void scriptCommandsOnTheWindow();
    void openScriptShowsTheRecordsTicks_data();
    void openScriptShowsTheRecordsTicks();
    void sizeWithoutANumberIsNotSet_data();
    void sizeWithoutANumberIsNotSet();
};

// Save locally through the window's own button: the confirmation is accepted once, the archive
// lands in Archive under the R_ name, and the record in Data carries the job number on its second
// line.
void TestRigidFormCommands::saveLocallyOnTheWindow()
{
    WindowWithCommands fx;
    // Command2 answers the order confirmation when it shows; its shown count tells whether it
    // appeared at all.
    ModalAnswer accept("OptionForm_Rigid", "Command2");
    fx.prompter->answers << Prompter::Answer::Ok << Prompter::Answer::Ok // no scans: two messages
                         << Prompter::Answer::No; // not into the shell

    // Command3 is the save-locally button, as the archive in Archive and the shell question show.
    fx.press("Command3");

    QCOMPARE(accept.shown, 1);
    QVERIFY(QFileInfo::exists(fx.home.path(QStringLiteral("Archive/R_AB0042_Ann_Lee.Zip"))));
    const QString data = fx.home.path(QStringLiteral("Data"));
    QCOMPARE(textfile::readLines(data + QStringLiteral("/R_AB0042_Ann_Lee.Csv")).value(1),
             QStringLiteral("Job Number,AB0042"));
    QCOMPARE(fx.prompter->messages().value(0), QStringLiteral("Left Scan File Does Not Exist"));
    QCOMPARE(fx.prompter->calls.value(0).title, QStringLiteral("Missing File"));
    // Answering No to the shell question starts a new job, hence New_Script and refreshFileLists
    // on the shell.
    QCOMPARE(fx.shell.calls, (QStringList{"New_Script", "refreshFileLists"}));
    QCOMPARE(lastStatus(), QStringLiteral("Job Complete"));
    // The window is closed after the job; settle() runs first so the registry is asked once that
    // closing is done.
    RigidFixture::settle();
    QVERIFY(!windowRegistry().isLoaded(QStringLiteral("ScriptForm2")));
}

void TestRigidFormCommands::scriptCommandsOnTheWindow()
{
    WindowWithCommands fx;
    const QString saved = fx.home.path(QStringLiteral("Data/Ann.Csv"));
    fx.prompter->files << saved;

    // Command8 saves the script to the file the prompter hands back; with no scans the PDF takes
    // the R_AB0042_Default name shown in rText2, while the record's number stays 0000.
    fx.press("Command8");

    QCOMPARE(fx.box("rText2")->text(), fx.home.path(QStringLiteral("Data/R_AB0042_Default.Pdf")));
    QCOMPARE(textfile::readLines(saved).value(1), QStringLiteral("Job Number,0000"));
    QCOMPARE(lastStatus(), QStringLiteral("Script File Saved"));

    // The first name is changed before opening, so finding "Ann" again proves the values came from
    // the saved record.
    fx.box("rText38")->setText(QStringLiteral("Zed"));
    fx.prompter->files << saved;
    fx.prompter->answers << Prompter::Answer::No; // not a second pair
    // Command9 opens the saved record; answered No as a second pair it takes a new number, AB0042
    // going to AB0043.
    fx.press("Command9");
    QCOMPARE(fx.box("rText1")->text(), QStringLiteral("AB0043"));
    QCOMPARE(fx.box("rText38")->text(), QStringLiteral("Ann"));
    QCOMPARE(lastStatus(), QStringLiteral("Script File Opened"));

    fx.press("Command4"); // Next Job
    // Next Job counts on from the opened job's number: AB0043 becomes AB0044.
    QCOMPARE(fx.box("rText1")->text(), QStringLiteral("AB0044"));
}

void TestRigidFormCommands::openScriptShowsTheRecordsTicks_data()
{
    QTest::addColumn<bool>("priority");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("email");
    QTest::addColumn<QString>("podiatristLine");
    // The podiatrist line ends in ;N when only the priority tick is on and ;Y when confirm and
    // email are on; the row names are those endings.
    QTest::newRow(";N") << true << false << false << "Podiatrist Name,No Names Available;N";
    QTest::newRow(";Y") << false << true << true << "Podiatrist Name,No Names Available;Y";
}

void TestRigidFormCommands::openScriptShowsTheRecordsTicks()
{
    QFETCH(bool, priority);
    QFETCH(bool, confirm);
    QFETCH(bool, email);
    QFETCH(QString, podiatristLine);
    WindowWithCommands fx;
    const QList<bool> saved{priority, confirm, email};
    for (int n = 1; n <= 3; ++n)
        fx.tick(n)->setChecked(saved[n - 1]);
    const QString record = fx.home.path(QStringLiteral("Data/Ticks.Csv"));
    fx.prompter->files << record;
    fx.press("Command8");
    // Index 11 of the saved record is the podiatrist line.
    QCOMPARE(textfile::readLines(record).value(11), podiatristLine);

    // Each tick turned the other way, then the same record opened again.
    for (int n = 1; n <= 3; ++n)
        fx.tick(n)->setChecked(!saved[n - 1]);
    fx.prompter->files << record;
    // Yes keeps the job number, so only the ticks read back are at stake.
    fx.prompter->answers << Prompter::Answer::Yes; // a second pair
    fx.press("Command9");
    QCOMPARE(lastStatus(), QStringLiteral("Script File Opened"));
    // Each tick and the job's matching field come back as saved: tick 1 is PriorityReturn, 2
    // ConfirmBeforeManufacture, 3 SendConfirmationEmail.
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(fx.tick(n)->isChecked(), saved[n - 1]);
    QCOMPARE(currentJob().PriorityReturn, priority);
    QCOMPARE(currentJob().ConfirmBeforeManufacture, confirm);
    QCOMPARE(currentJob().SendConfirmationEmail, email);
}

void TestRigidFormCommands::sizeWithoutANumberIsNotSet_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right"); // typed after the left one, which it follows
    QTest::addColumn<QString>("message"); // none: the job goes on to the confirmation
    QTest::newRow("letters left") << "abc"
                                  << ""
                                  << "Left Foot Size Has Not Been Set";
    QTest::newRow("letters right") << "9"
                                   << "abc"
                                   << "Right Foot Size Has Not Been Set";
    QTest::newRow("blank left") << ""
                                << ""
                                << "Left Foot Size Has Not Been Set";
    // A typed "0" counts as a size, unlike letters or a blank, so this row reaches the
    // confirmation and writes the record.
    QTest::newRow("a typed 0 is a size") << "0"
                                         << ""
                                         << "";
}

// The job commands look at the sizes as entered in the grid: the job
// itself holds "0" for a cell without a number, which would go to the
// laboratory as size 0.
void TestRigidFormCommands::sizeWithoutANumberIsNotSet()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, message);
    // Both job buttons are tried, each on its own fresh window, so the first press's record cannot
    // satisfy the second's checks.
    for (const char *button : {"Command2", "Command3"}) {
        WindowWithCommands fx;
        fx.typeSize(0, left);
        if (!right.isEmpty())
            fx.typeSize(1, right);
        // Command1 quits at the confirmation, so a row that gets that far writes the record but
        // goes no further.
        ModalAnswer quit("OptionForm_Rigid", "Command1");

        fx.press(button);

        const QString record = fx.home.path(QStringLiteral("Data/R_AB0042_Ann_Lee.Csv"));
        if (message.isEmpty()) {
            QCOMPARE(quit.shown, 1);
            QVERIFY(QFileInfo::exists(record));
            continue;
        }
        QCOMPARE(fx.prompter->messages(), QStringList{message});
        // The title is the message's first two words: "Left Foot Size Has Not Been Set" gives
        // "Left Foot".
        QCOMPARE(fx.prompter->calls.first().title, message.section(u' ', 0, 1));
        QCOMPARE(fx.prompter->calls.first().icon, Prompter::Icon::Warning);
        // A size message stops the job before the confirmation and before the record is written,
        // and the window stays loaded.
        QCOMPARE(quit.shown, 0);
        QVERIFY(!QFileInfo::exists(record));
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("ScriptForm2")));
    }
}

QTEST_MAIN(TestRigidFormCommands)
#include "tst_rigidformcommands.moc"
