// The window-free steps of the job commands: names, measurements and the
// scan checks, with the scripted prompts.
#include "jobsteps.h"

#include "jobpolicy.h"
#include "prompter.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "testhome.h"

#include <QtTest>

using namespace JobSteps;

namespace {

// The prompts and messages as "kind:text" lines, in their order.
QStringList asked(const ScriptedPrompter &ui)
{
    // Each recorded call becomes its kind, a colon and its text, in the order it was made, so
    // prompts and messages can be compared as one sequence; measurements compares this list with
    // its expected column.
    QStringList out;
    for (const ScriptedPrompter::Call &c : ui.calls)
        out << c.kind + u':' + c.text;
    return out;
}

} // namespace

// Each test function and each data row gets a fresh scripted prompter from init, and cleanup
// removes it, so queued answers and recorded calls never carry over from one row to the next.
class TestJobSteps : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;

private slots:
    // The shared pointer keeps the installed prompter alive for the whole row, so its calls can
    // still be read after the step under test returns.
    void init() { ui = ScriptedPrompter::install(); }
    // Installing nullptr leaves no prompter behind that points at a finished row's answers.
    void cleanup() { setPrompter(nullptr); }

    // Columns: the first name before; the queued answers, where nullopt stands for a cancelled
    // prompt; what askClientNames returns; the first name after; the box updates sent to the
    // callback; and how many prompts were shown.
    void clientNames_data()
    {
        using Inputs = QList<std::optional<QString>>;
        QTest::addColumn<QString>("first");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("prompts");
        // Only this row starts with a surname, so the job already holds both names and nothing is
        // asked.
        QTest::newRow("both typed already") << "Ann" << Inputs{} << true << "Ann" << QStringList{} << 0;
        // The empty first name is asked for. The answer equals the prompt's default, so it is
        // asked again; "Ann" is then taken and the surname prompt follows. That makes three
        // prompts and two box updates.
        QTest::newRow("placeholder asks again")
            << "" << Inputs{QStringLiteral("FirstName"), QStringLiteral("Ann"), QStringLiteral("Lee")} << true << "Ann"
            << QStringList{"first Ann", "surname Lee"} << 3;
        // Cancelling the first prompt returns false. The placeholder first name is not kept: the
        // job ends with an empty first name and no box is updated.
        QTest::newRow("cancel stops") << "FirstName" << Inputs{std::nullopt} << false << "" << QStringList{} << 1;
        // The first name is stored and shown before the empty surname stops the step, so the job
        // keeps "Ann" even though false is returned.
        QTest::newRow("empty surname stops")
            << "" << Inputs{QStringLiteral("Ann"), QString()} << false << "Ann" << QStringList{"first Ann"} << 2;
    }
    void clientNames()
    {
        using Inputs = QList<std::optional<QString>>;
        QFETCH(QString, first);
        QFETCH(Inputs, inputs);
        QFETCH(bool, given);
        QFETCH(QString, firstAfter);
        QFETCH(QStringList, shown);
        QFETCH(int, prompts);
        ScriptRecord job;
        job.ClientFirstName = first;
        // Every row except the "Ann" row starts with an empty surname, so it must reach the
        // surname prompt unless it stops earlier.
        job.ClientSurname = first == QLatin1String("Ann") ? QStringLiteral("Lee") : QString();
        for (const auto &input : inputs)
            ui->inputs << input;
        QStringList boxes;

        // The callback records each update as "first <name>" or "surname <name>", in the order the
        // step reports them.
        QCOMPARE(askClientNames(job,
                                [&](NamePart part, const QString &name) {
                                    boxes << (part == NamePart::FirstName ? QStringLiteral("first ")
                                                                          : QStringLiteral("surname "))
                                                 + name;
                                }),
                 given);
        QCOMPARE(job.ClientFirstName, firstAfter);
        QCOMPARE(boxes, shown);
        QCOMPARE(ui->calls.size(), prompts);
        // Only the first call's wording is checked, and only when a prompt was shown at all.
        if (prompts > 0) {
            const ScriptedPrompter::Call &c = ui->calls.first();
            QCOMPARE(c.text, QStringLiteral("Enter Client First Name"));
            QCOMPARE(c.defaultText, QStringLiteral("FirstName"));
            QCOMPARE(c.title, QStringLiteral("Enter Client Name"));
            QVERIFY(c.label.isEmpty());
        }
    }

    // Every measurement the job commands ask for takes a decimal comma as
    // the point it stands for, both feet alike.
    void measurementPromptsTakeADecimalComma()
    {
        ScriptRecord job;
        // The answers follow the prompt order listed in measurements_data. The last answer shows
        // that a trailing unit after the number is dropped as well: "81,5 mm" is stored as "81.5".
        ui->inputs << QStringLiteral("2,5") << QStringLiteral("1,5") << QStringLiteral("-3,5") << QStringLiteral("0,5")
                   << QStringLiteral("80,5") << QStringLiteral("81,5 mm");
        askMissingMeasurements(job);
        QCOMPARE((QStringList{job.ForefootVarusL, job.ForefootValgusL, job.ForefootVarusR, job.ForefootValgusR,
                              job.HeelDotLengthL, job.HeelDotLengthR}),
                 (QStringList{"2.5", "1.5", "-3.5", "0.5", "80.5", "81.5"}));
    }

    // setUp holds space-separated items, each either a flag or a key=value pair, that measurements
    // applies to an empty job. expected lists every call as "kind:text". leftValues is left varus,
    // left valgus and left heel-dot joined by "/".
    void measurements_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("leftValues"); // varus/valgus/heel-dot of the left foot after
        const QStringList allPrompts{
            "numeric:Enter Left Foot Varus",           "numeric:Enter Left Foot Valgus",
            "numeric:Enter Right Foot Varus",          "numeric:Enter Right Foot Valgus",
            "numeric:Enter Left Heel to Dot Distance", "numeric:Enter Right Heel to Dot Distance"};
        const QString lengths = QStringLiteral("message:Left Foot: Heel to 1st MPJ Length May Be Incorrect");
        // On an empty job all six prompts are shown. The cancelled first answer stores "0" as left
        // varus. Both "Heel to 1st MPJ" warnings follow, because both lengths are empty.
        QTest::newRow("all asked, cancelled left varus stores 0")
            << "" << allPrompts + QStringList{lengths, "message:Right Foot: Heel to 1st MPJ Length May Be Incorrect"}
            << "0/2.5/80";
        // Once left varus is set, neither left prompt is shown and left valgus stays empty. Both
        // heel-dot distances are already set, so they are not asked either. The queue is read from
        // the front, so the right prompts take the first queued answers. Only the right foot is
        // warned: its 80.5 against 79.9 triggers the warnings, while the left foot's 80 against 80
        // does not.
        QTest::newRow("set left varus asks no left pair; 80 and 80.5")
            << "varusL=3 dotL=80 dotR=80.5 lenL=80 lenR=79.9"
            << QStringList{"numeric:Enter Right Foot Varus", "numeric:Enter Right Foot Valgus",
                           "message:Right Foot: Heel to Dot Length May Be Incorrect",
                           "message:Right Foot: Heel to 1st MPJ Length May Be Incorrect"}
            << "3//80";
        // The left STL scan flag removes the left heel-to-dot prompt and the left warnings, so
        // left heel-dot stays empty. The right values set here raise nothing, so no call is made
        // at all.
        QTest::newRow("left STL scan: no left heel prompt or warning")
            << "stlL varusL=1 varusR=1 dotR=20 lenR=100" << QStringList{} << "1//";
        // In cast mode nothing is asked and all three left values stay empty.
        QTest::newRow("cast mode: nothing") << "cast" << QStringList{} << "//";
    }
    void measurements()
    {
        QFETCH(QString, setUp);
        QFETCH(QStringList, expected);
        QFETCH(QString, leftValues);
        ScriptRecord job;
        // Before "=" is the key and after it the value. The "cast" and "stlL" flags carry no
        // value, and unknown keys are ignored.
        for (const QString &item : setUp.split(u' ', Qt::SkipEmptyParts)) {
            const QString key = item.section(u'=', 0, 0);
            const QString value = item.section(u'=', 1);
            if (key == QLatin1String("cast"))
                job.CastModeFlag = true;
            if (key == QLatin1String("stlL"))
                job.StlScanFlagL = true;
            if (key == QLatin1String("varusL"))
                job.ForefootVarusL = value;
            if (key == QLatin1String("varusR"))
                job.ForefootVarusR = value;
            if (key == QLatin1String("dotL"))
                job.HeelDotLengthL = value;
            if (key == QLatin1String("dotR"))
                job.HeelDotLengthR = value;
            if (key == QLatin1String("lenL"))
                job.VarusLengthL = value;
            if (key == QLatin1String("lenR"))
                job.VarusLengthR = value;
        }
        // Answers in the order of the prompts of the first row.
        ui->inputs << std::nullopt << QStringLiteral("2.5") << QStringLiteral("1") << QStringLiteral("1")
                   << QStringLiteral("80") << QStringLiteral("80");

        askMissingMeasurements(job);

        QCOMPARE(asked(*ui), expected);
        QCOMPARE(job.ForefootVarusL + u'/' + job.ForefootValgusL + u'/' + job.HeelDotLengthL, leftValues);
        // Every numeric prompt must offer "0" as its default, and every other call must be a
        // message with the information icon.
        for (const ScriptedPrompter::Call &c : ui->calls) {
            if (c.kind == QLatin1String("numeric"))
                QCOMPARE(c.defaultText, QStringLiteral("0"));
            else
                QCOMPARE(c.icon, Prompter::Icon::Information);
        }
    }

    // A single job with a missing left scan and texture, no right scan and an existing right photo
    // goes through every mode and kind. Submitting warns about all three for both kinds. Saving
    // locally, a soft job warns only about the right scan, while a rigid job reports the left scan
    // under the title "Missing File".
    void scanChecks_data()
    {
        QTest::addColumn<bool>("submit");
        QTest::addColumn<bool>("rigid");
        QTest::addColumn<QStringList>("expected"); // "title: text"
        const QStringList submitted{"Warning: Left Scan File Does Not Exist",
                                    "Warning: Left Texture File Does Not Exist",
                                    "Warning: Right Scan File Does Not Exist"};
        QTest::newRow("soft submit") << true << false << submitted;
        QTest::newRow("rigid submit") << true << true << submitted;
        QTest::newRow("soft save locally") << false << false << QStringList{"Warning: Right Scan File Does Not Exist"};
        QTest::newRow("rigid save locally")
            << false << true
            << QStringList{"Missing File: Left Scan File Does Not Exist", "Warning: Right Scan File Does Not Exist"};
    }
    void scanChecks()
    {
        QFETCH(bool, submit);
        QFETCH(bool, rigid);
        QFETCH(QStringList, expected);
        TestHome home;
        ScriptRecord job;
        // The left files are named inside the temporary home but never written, so they do not
        // exist. The right photo is written so that it does.
        job.LeftScanFile = home.path(QStringLiteral("gone_L.Wrl"));
        job.LeftGraphicFile = home.path(QStringLiteral("gone_L.Jpg"));
        job.RightScanFile = QStringLiteral("None");
        home.write(QStringLiteral("Ann_R.Jpg"), "photo");
        job.RightGraphicFile = home.path(QStringLiteral("Ann_R.Jpg"));

        // The check mode and the kind's job policy together decide which files are checked and
        // which titles are used.
        checkScanFiles(job, submit ? ScanChecks::Submit : ScanChecks::SaveLocally,
                       rigid ? rigidJobPolicy() : softJobPolicy());

        QStringList shown;
        for (const ScriptedPrompter::Call &c : ui->calls) {
            // Every call uses the warning icon, whatever its title.
            QCOMPARE(c.icon, Prompter::Icon::Warning);
            shown << c.title + QStringLiteral(": ") + c.text;
        }
        QCOMPARE(shown, expected);
        // In every row a missing scan path ends as "None". The missing left texture is reset only
        // when submitting, and the existing right photo is always kept.
        QCOMPARE(job.LeftScanFile, QStringLiteral("None"));
        QCOMPARE(job.RightScanFile, QStringLiteral("None"));
        QCOMPARE(job.LeftGraphicFile, submit ? QStringLiteral("None") : home.path(QStringLiteral("gone_L.Jpg")));
        QCOMPARE(job.RightGraphicFile, home.path(QStringLiteral("Ann_R.Jpg")));
    }

    // "Save Script" names: the short form without scans, "R_" for rigid jobs,
    // the PDFs in the NAS folder in NAS mode.
    void savedScriptNames_data()
    {
        // Each row fixes the kind, whether the left foot is scanned and whether NAS mode is on,
        // then gives the three names expected.
        QTest::addColumn<bool>("rigid");
        QTest::addColumn<bool>("scanned");
        QTest::addColumn<bool>("nas");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("fullPdf");
        // Without a scan, "Default" takes the place of the client names. The full PDF differs from
        // the PDF only by its "_L" suffix.
        QTest::newRow("soft, no scans") << false << false << false << "/w/AB0042_Default.Csv"
                                        << "/w/AB0042_Default.Pdf"
                                        << "/w/AB0042_Default_L.Pdf";
        QTest::newRow("rigid, no scans") << true << false << false << "/w/R_AB0042_Default.Csv"
                                         << "/w/R_AB0042_Default.Pdf"
                                         << "/w/R_AB0042_Default_L.Pdf";
        // NAS mode moves only the two PDFs to the NAS folder; the record stays in the current
        // folder.
        QTest::newRow("rigid, scanned, NAS") << true << true << true << "/w/R_AB0042_Ann_Lee.Csv"
                                             << "/nas/R_AB0042_Ann_Lee.Pdf"
                                             << "/nas/R_AB0042_Ann_Lee_L.Pdf";
    }
    void savedScriptNames()
    {
        QFETCH(bool, rigid);
        QFETCH(bool, scanned);
        QFETCH(bool, nas);
        ScriptRecord job;
        job.JobNumber = QStringLiteral("AB0042");
        job.ClientFirstName = QStringLiteral("Ann");
        job.ClientSurname = QStringLiteral("Lee");
        job.CurrentFolder = QStringLiteral("/w");
        job.NasFolder = QStringLiteral("/nas");
        job.NasModeFlag = nas;
        job.LeftScanFile = scanned ? QStringLiteral("/w/Lee_L.Wrl") : QStringLiteral("None");
        job.RightScanFile = QStringLiteral("None");
        job.JobImageFile = QStringLiteral("/w/sketch.Jpg");

        nameSavedScriptFiles(job, rigid ? JobKind::Rigid : JobKind::Soft);

        QTEST(job.CsvFile, "csv");
        QTEST(job.PdfFile, "pdf");
        QTEST(job.FullPdfFile, "fullPdf");
        // Naming the saved files leaves the job image path as it was.
        QCOMPARE(job.JobImageFile, QStringLiteral("/w/sketch.Jpg"));
    }

    // folderOf must keep backslash paths with their drive, and a file at the root must give "/"
    // rather than an empty folder.
    void folderOfARecord_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("folder");
        QTest::newRow("windows") << "C:\\Jobs\\A\\AB0042_Ann_Lee.Csv"
                                 << "C:\\Jobs\\A";
        QTest::newRow("internal") << "/home/clinic/Data/Ann/x.Csv"
                                  << "/home/clinic/Data/Ann";
        QTest::newRow("root") << "/x.Csv"
                              << "/";
    }
    void folderOfARecord()
    {
        QFETCH(QString, file);
        QFETCH(QString, folder);
        QCOMPARE(folderOf(file), folder);
    }
};

// The steps tested here open no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestJobSteps)
#include "tst_jobsteps.moc"
