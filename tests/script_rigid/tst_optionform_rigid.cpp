// The rigid order confirmation: its summary, "View PDF" and its answers.
#include "optionform_rigid.h"

#include "rigidgrid.h"
#include "rigidsummary.h"

#include "scriptedprompter.h"
#include "testhome.h"

#include "scriptrecord.h"
#include "shellhelpers.h"
#include "windowregistry.h"

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Runs `act` on the dialog once it is up and modal.
void whenShown(std::function<void(QWidget *)> act)
{
    // The dialog runs modally and blocks the test until it closes, so a 5 ms timer polls from
    // inside its event loop. Ticks before the active modal widget is OptionForm_Rigid do nothing;
    // once it is found, the timer stops and deletes itself, so act runs only once.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("OptionForm_Rigid"))
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(5);
}

void press(QWidget *dialog, const char *button)
{
    // Clicks the button with that object name, as the user's press would.
    dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

QString summaryShown(QWidget *dialog)
{
    // RichTextBox1 is the text box that shows the order summary.
    return dialog->findChild<QTextEdit *>(QStringLiteral("RichTextBox1"))->toPlainText();
}

struct Fixture
{
    TestHome home;
    std::shared_ptr<ScriptedPrompter> prompter = ScriptedPrompter::install();
    // Each path handed to the PDF viewer hook, in order.
    QStringList viewed;

    Fixture()
    {
        windowRegistry().reset();
        currentJob() = ScriptRecord{};
        setWaitSkipped(true);
        // Stands in for the PDF viewer: it checks the PDF opens over the confirmation dialog and
        // records the path.
        setOrderPdfViewer([this](const QString &pdf, QWidget *over) {
            QVERIFY(over && over->objectName() == QLatin1String("OptionForm_Rigid"));
            viewed << pdf;
        });
    }
    // The hook captures this, so it is cleared before the fixture goes away.
    ~Fixture()
    {
        setOrderPdfViewer({});
        windowRegistry().reset();
        setPrompter(nullptr);
    }
};

} // namespace

class TestOptionFormRigid : public QObject
{
    Q_OBJECT

private slots:
    void defaultJobSummary();
    void insoleOptionsAndNotes_data();
    void insoleOptionsAndNotes();
    void dialogShowsTheSummary();
    void viewPdf_data();
    void viewPdf();
    void answers_data();
    void answers();
};

// A new rigid job's summary, line by line: the notes once, in the left block,
// and no line break after the right options.
void TestOptionFormRigid::defaultJobSummary()
{
    ScriptRecord job;
    Set_Default(job);
    // The summary's lines are joined by CR LF, so empty entries are blank lines. A default job
    // shows "Standard" for style and material and "None" for top cover, options and notes.
    const QStringList lines = rigidOptionSummary(job).split(QStringLiteral("\r\n"));
    QCOMPARE(lines, (QStringList{"LEFT FOOT", "Style: Standard", "Material: Standard", "Top Cover: None", "", "None",
                                 "", "None", "", "RIGHT FOOT", "Style: Standard", "Material: Standard",
                                 "Top Cover: None", "", "None"}));
}

void TestOptionFormRigid::insoleOptionsAndNotes_data()
{
    QTest::addColumn<QString>("optionsL");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("storedL");
    QTest::addColumn<QString>("leftBlock"); // from the left options to "RIGHT FOOT"

    // The leading "None;" is dropped from both the summary and the stored value. Each part between
    // semicolons is a line, so the trailing ";" adds an empty line after "Option 2", before the
    // blank separator and the notes.
    QTest::newRow("leading None dropped and stored") << "None;Option 2;"
                                                     << "None"
                                                     << "Option 2;"
                                                     << "Option 2\r\n\r\n\r\nNone\r\n\r\n";
    QTest::newRow("None alone stays") << "None"
                                      << "None"
                                      << "None"
                                      << "None\r\n\r\nNone\r\n\r\n";
    // Notes "Heel pain;Left only" become two lines and appear only in the left block.
    QTest::newRow("notes on the left only") << "Option 1"
                                            << "Heel pain;Left only"
                                            << "Option 1"
                                            << "Option 1\r\n\r\nHeel pain\r\nLeft only\r\n\r\n";
}

void TestOptionFormRigid::insoleOptionsAndNotes()
{
    QFETCH(QString, optionsL);
    QFETCH(QString, notes);
    ScriptRecord job;
    job.InsoleOptionsL = optionsL;
    job.InsoleOptionsR = QStringLiteral("None;Option 4");
    job.Notes = notes;

    const QString summary = rigidOptionSummary(job);

    // Making the summary writes the cleaned options back into the job, so "None;Option 4" on the
    // right is stored as "Option 4".
    QTEST(job.InsoleOptionsL, "storedL");
    QCOMPARE(job.InsoleOptionsR, QStringLiteral("Option 4"));
    // A fresh job's style, material and cover are empty, so the left head ends "Top Cover: " and a
    // blank line. The block compared runs from there to "RIGHT FOOT".
    const QString leftHead = QStringLiteral("Top Cover: \r\n\r\n");
    const qsizetype from = summary.indexOf(leftHead) + leftHead.size();
    const qsizetype to = summary.indexOf(QStringLiteral("RIGHT FOOT"));
    QTEST(summary.mid(from, to - from), "leftBlock");
    // The right foot's options close the summary, with no notes after them.
    QVERIFY(summary.endsWith(QStringLiteral("RIGHT FOOT\r\nStyle: \r\nMaterial: \r\nTop Cover: \r\n\r\nOption 4")));
}

void TestOptionFormRigid::dialogShowsTheSummary()
{
    Fixture fx;
    ScriptRecord &job = currentJob();
    job.ShellStyleL = QStringLiteral("Slim");
    job.InsoleOptionsL = QStringLiteral("None;Hooks;");
    job.Notes = QStringLiteral("Heel pain;Left only");
    QString shown;
    QFont font;
    QString title;
    // Runs while the dialog is up; the captured locals are read after runOptionFormRigid returns.
    whenShown([&](QWidget *dialog) {
        shown = summaryShown(dialog);
        font = dialog->findChild<QTextEdit *>(QStringLiteral("RichTextBox1"))->font();
        title = dialog->windowTitle();
        for (const char *name : {"Command1", "Command2", "Command3"})
            QVERIFY(!dialog->findChild<QPushButton *>(QString::fromLatin1(name))->accessibleName().isEmpty());
        // Command2 is Accept, so the run returns false.
        press(dialog, "Command2");
    });

    QVERIFY(!OptionForm_Rigid::runOptionFormRigid());

    QCOMPARE(title, QStringLiteral("Orthotic Data Selection"));
    // The text box shows line breaks as "\n". "None;Hooks;" shows as "Hooks" followed by an empty
    // line.
    QVERIFY(shown.startsWith(QStringLiteral("LEFT FOOT\nStyle: Slim\nMaterial: \nTop Cover: \n\nHooks\n\n\n"
                                            "Heel pain\nLeft only\n\nRIGHT FOOT\n")));
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QVERIFY(font.bold());
    QCOMPARE(font.pointSize(), 10);
    // The dialog stores the cleaned options into the current job.
    QCOMPARE(job.InsoleOptionsL, QStringLiteral("Hooks;"));
    // Once answered, the dialog is no longer loaded in the registry.
    QVERIFY(!windowRegistry().isLoaded(QStringLiteral("OptionForm_Rigid")));
}

void TestOptionFormRigid::viewPdf_data()
{
    QTest::addColumn<bool>("fullWritten");
    // With both PDFs on disk the viewer gets the "_L" file; with only the main one it gets that
    // instead.
    QTest::newRow("both written: the _L") << true;
    QTest::newRow("main only: the main") << false;
}

void TestOptionFormRigid::viewPdf()
{
    QFETCH(bool, fullWritten);
    Fixture fx;
    ScriptRecord &job = currentJob();
    job.PdfFile = fx.home.path(QStringLiteral("Data/R_AB0042_Ann_Lee.Pdf"));
    job.FullPdfFile = fx.home.path(QStringLiteral("Data/R_AB0042_Ann_Lee_L.Pdf"));
    fx.home.write(QStringLiteral("Data/R_AB0042_Ann_Lee.Pdf"), "%PDF-1.4");
    if (fullWritten)
        fx.home.write(QStringLiteral("Data/R_AB0042_Ann_Lee_L.Pdf"), "%PDF-1.4");
    bool stillOpen = false;
    whenShown([&](QWidget *dialog) {
        // Command3 (View PDF) leaves the dialog open; Command1 (Quit) then closes it, so the run
        // returns true.
        press(dialog, "Command3");
        stillOpen = dialog->isVisible();
        press(dialog, "Command1");
    });

    QVERIFY(OptionForm_Rigid::runOptionFormRigid());

    QVERIFY(stillOpen);
    QCOMPARE(fx.viewed, QStringList{fullWritten ? job.FullPdfFile : job.PdfFile});
    // The status line names the main PDF even when the "_L" file was shown.
    QCOMPARE(lastStatus(), QStringLiteral("Opening...") + job.PdfFile);
}

void TestOptionFormRigid::answers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("quit");
    // The flag starts at the opposite of the expected answer, so a value simply kept would fail
    // the check.
    QTest::newRow("Accept") << "Command2" << true << false;
    QTest::newRow("Quit") << "Command1" << false << true;
    QTest::newRow("close box") << "close" << false << true;
    QTest::newRow("Esc") << "Esc" << false << true;
}

// Whatever the flag held before, the dialog's answer decides it; closing it
// by its frame or Esc is "Quit", never the last answer.
void TestOptionFormRigid::answers()
{
    QFETCH(QString, how);
    QFETCH(bool, before);
    Fixture fx;
    currentJob().OptionQuitFlag = before;
    whenShown([how](QWidget *dialog) {
        if (how == QLatin1String("close"))
            dialog->close();
        else if (how == QLatin1String("Esc"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            press(dialog, how.toLatin1().constData());
    });

    // Accept returns false. Quit, the close box and Esc all return true, and OptionQuitFlag is set
    // to the same value.
    QTEST(OptionForm_Rigid::runOptionFormRigid(), "quit");
    QTEST(currentJob().OptionQuitFlag, "quit");
    QVERIFY(!windowRegistry().isLoaded(QStringLiteral("OptionForm_Rigid")));
}

// Widgets need a full QApplication, unlike the GUI-less table tests.
QTEST_MAIN(TestOptionFormRigid)
#include "tst_optionform_rigid.moc"
