// The foot measurements of a rigid job on their road, the program's parts
// joined as it starts: typed into a rigid intake window ("Pellmar Scanner
// (Rigid)", "MiniScanner (Rigid)"), handed to the rigid window by "Prepare
// Script", saved locally, and reopened. Each road ends with what the
// clinic's archive holds: the record and the fuller prescription.
#include "clock.h"
#include "gridcontrol.h"
#include "installdata.h"
#include "intakeform.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "pdfwords.h"
#include "programparts.h"
#include "rigidgrid.h"
#include "scriptedprompter.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "windowregistry.h"
#include "zipreader.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// The four measurements of both feet, left then right of each: forefoot
// varus, forefoot valgus, heel to 1st MPJ length, heel to dot length.
using Measurements = QStringList;

// The measurement boxes of the intake windows, in that order.
const char *const kMeasurementBoxes[] = {"Text4", "Text5", "Text6", "Text7"};
// The record's lines and the fuller prescription's rows that carry them.
const char *const kRecordLabels[] = {"Forefoot Varus", "Forefoot Valgus", "Varus Length", "Heel-Dot Length"};
const char *const kDocumentLabels[] = {"Forefoot Varus", "Forefoot Valgus", "Heel to 1st MPJ Length",
                                       "Heel to Dot Length"};
constexpr int kFirstMeasurementRow = 4; // rows 4 to 7 of the grid

// A rigid intake road: its menu item, window and prepare button.
struct IntakeRoad
{
    const char *item;
    const char *window;
    const char *prepare;
};
// Ann Lee's measurements as typed, with decimal commas, and as the rigid
// job then shows them.
const Measurements kAnnTyped{"4,5", "5,5", "2,5", "1,5", "165,5", "166,5", "45,5", "46,5"};
const Measurements kAnnShown{"4.5", "5.5", "2.5", "1.5", "165.5", "166.5", "45.5", "46.5"};

const IntakeRoad kPellmar{"mnuPellmar2", "ScanForm6", "Command8"};
const IntakeRoad kMiniScanner{"mnuScanner3", "ScanForm3", "Command7"};

IntakeRoad roadOf(const QString &window)
{
    return window == QLatin1String(kPellmar.window) ? kPellmar : kMiniScanner;
}

// Types each measurement into its boxes as a clinic does: a click into the
// box (which empties it; the left box's change fills the right one), then
// the keys, left before right.
void typeMeasurements(IntakeForm *form, const Measurements &values)
{
    for (int row = 0; row < 4; ++row)
        for (int side = 0; side < 2; ++side) {
            auto *box = form->findChild<QLineEdit *>(QStringLiteral("%1_%2").arg(kMeasurementBoxes[row]).arg(side));
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, values[row * 2 + side]);
        }
}

Measurements typedInto(const IntakeForm *form)
{
    Measurements typed;
    for (const char *family : kMeasurementBoxes)
        for (int side = 0; side < 2; ++side)
            typed << form->findChild<QLineEdit *>(QStringLiteral("%1_%2").arg(family).arg(side))->text();
    return typed;
}

// A clinic's working folder with the demo's tables, and the program started
// on it as main() starts it, its messages answered from a script.
struct Program
{
    TestHome home;
    std::shared_ptr<ScriptedPrompter> ui = ScriptedPrompter::install();
    std::unique_ptr<MainForm> window;

    bool start()
    {
        setWaitSkipped(true);
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(9, 5, 3)); });
        home.write("Solvane.Cfg", "DEMO\r\nA0000\r\n0001\r\nDemoClinic\r\n");
        home.write("Podiatrist.Cfg", "Podiatrists\r\nDr Ann Lee\r\nEnd\r\n");
        for (const char *folder : {"Data/DemoClinic", "Archive", "Jobs"})
            QDir().mkpath(home.path(folder));
        const QString source = qEnvironmentVariable("SOLVANE_TEST_SOURCE_DIR") + "/tools/demo-home/";
        for (const char *name : {"Solvane.Tbl", "Solvane_Rigids.Tbl", "Help_Links.Cfg"})
            if (!QFile::copy(source + name, home.path(name)))
                return false;
        installdata::writeMissing(home.root());
        windowRegistry().reset();
        currentJob() = ScriptRecord{};
        joinProgramParts();
        window = std::make_unique<MainForm>();
        return window->Form_Load(QString()) == StartupOutcome::Ready;
    }

    ~Program()
    {
        windowRegistry().reset();
        window.reset();
        setPrompter(nullptr);
        Clock::setSource({});
    }

    QString messages() const { return ui->messages().join(QStringLiteral(" | ")); }

    void menu(const char *item) const
    {
        if (auto *action = window->findChild<QAction *>(QString::fromLatin1(item)))
            action->trigger();
        else
            qWarning("no menu item %s", item);
    }

    static ScriptForm2 *rigidWindow() { return qobject_cast<ScriptForm2 *>(windowRegistry().loaded("ScriptForm2")); }

    // The intake window of the road, opened from its menu item, holding a
    // client of these names.
    IntakeForm *intake(const IntakeRoad &road, const QString &firstName, const QString &surname) const
    {
        menu(road.item);
        auto *form = qobject_cast<IntakeForm *>(windowRegistry().loaded(QString::fromLatin1(road.window)));
        if (!form)
            return nullptr;
        form->findChild<QLineEdit *>("Text1")->setText(firstName);
        form->findChild<QLineEdit *>("Text2")->setText(surname);
        return form;
    }

    // A client in the road's intake window, measured as `measured` (none:
    // the boxes as the window opened them), then "Prepare Script": the
    // rigid window it opens.
    ScriptForm2 *prepared(const IntakeRoad &road, const QString &firstName, const QString &surname,
                          const Measurements &measured) const
    {
        IntakeForm *form = intake(road, firstName, surname);
        if (!form)
            return nullptr;
        if (!measured.isEmpty()) {
            typeMeasurements(form, measured);
            if (typedInto(form) != measured) {
                qWarning("typed %s", qPrintable(typedInto(form).join(u' ')));
                return nullptr;
            }
        }
        form->findChild<QPushButton *>(QString::fromLatin1(road.prepare))->click();
        return rigidWindow();
    }

    // "Save Job Locally" on the rigid window, the order accepted, not into
    // the companion: the clinic's archive it made (empty when none).
    QString saveLocally(ScriptForm2 *rigid) const
    {
        const QDir archives(home.path("Archive"));
        const QStringList before = archives.entryList({"R_*.Zip"}, QDir::Files);
        ModalAnswer accept("OptionForm_Rigid", "Command2");
        rigid->findChild<QPushButton *>("Command3")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the saved job's window goes
        for (const QString &name : archives.entryList({"R_*.Zip"}, QDir::Files))
            if (!before.contains(name))
                return archives.filePath(name);
        return {};
    }
};

// Rows 4 to 7 of the rigid grid, left then right.
Measurements gridRows(ScriptForm2 *rigid)
{
    Measurements shown;
    if (!rigid)
        return {"<no rigid window>"};
    for (int row = kFirstMeasurementRow; row < kFirstMeasurementRow + 4; ++row)
        for (const int column : {int(RigidGrid::LeftColumn), int(RigidGrid::RightColumn)})
            shown << rigid->grid()->Grid_Cell_Text(row, column);
    return shown;
}

// What a saved job's archive holds of the measurements: the record's four
// lines, then the fuller prescription's four rows (label and both values),
// as the laboratory reads them once unpacked.
QStringList measurementsSent(const QString &archive, const QString &unpacked)
{
    QStringList sent;
    const ZipReader zip(archive);
    QString fuller;
    for (const ZipEntry &entry : zip.entries()) {
        if (entry.name.endsWith(QLatin1String(".Csv"))) {
            const QStringList record = QString::fromLatin1(zip.read(entry)).split(QStringLiteral("\r\n"));
            for (const char *label : kRecordLabels) {
                const QStringList lines = record.filter(QRegularExpression(QStringLiteral("^%1,").arg(label)));
                sent << (lines.size() == 1 ? lines.first()
                                           : QStringLiteral("<%1 lines %2>").arg(lines.size()).arg(label));
            }
        } else if (entry.name.endsWith(QLatin1String("_L.Pdf"))) {
            QFile file(unpacked);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(zip.read(entry));
            file.close();
            fuller =
                programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), unpacked, QStringLiteral("-")});
        }
    }
    for (const char *label : kDocumentLabels) {
        const QRegularExpression row(QStringLiteral("^%1\\s+(\\S+)\\s+(\\S+)$").arg(QRegularExpression::escape(label)));
        QString found = QStringLiteral("<no row %1>").arg(label);
        for (const QString &line : fuller.split(u'\n')) {
            const QRegularExpressionMatch m = row.match(line.trimmed());
            if (m.hasMatch())
                found = QStringLiteral("%1 %2 %3").arg(label, m.captured(1), m.captured(2));
        }
        sent << found;
    }
    return sent;
}

// A client's measurements as the grid, the record and the prescription
// give them.
struct Held
{
    Measurements grid;
    QStringList sent;
    bool operator==(const Held &) const = default;
};

char *toString(const Held &held)
{
    return QTest::toString(
        QStringLiteral("grid: %1; sent: %2").arg(held.grid.join(u' '), held.sent.join(QStringLiteral(" | "))));
}

} // namespace

class TestRigidMeasurementRoad : public QObject
{
    Q_OBJECT

    // Bo Ray's job prepared on `road`, measured as `measured` (none: the
    // window's boxes as it opened them), then saved locally.
    static Held boRayPrepared(Program &program, const IntakeRoad &road, const Measurements &measured)
    {
        Held held;
        ScriptForm2 *rigid = program.prepared(road, QStringLiteral("Bo"), QStringLiteral("Ray"), measured);
        held.grid = gridRows(rigid);
        if (!rigid)
            return held;
        const QString archive = program.saveLocally(rigid);
        held.sent = archive.isEmpty() ? QStringList{"<nothing saved: " + program.messages() + ">"}
                                      : measurementsSent(archive, program.home.path("sent_L.Pdf"));
        return held;
    }

private slots:
    void cleanup()
    {
        windowRegistry().reset();
        setPrompter(nullptr);
    }

    // A client measured in one rigid intake window, prepared, and left with
    // QUIT or the window manager's close; then the next client in the other
    // rigid intake window or in the same one (whose boxes still showed the
    // first client's measurements), measured or not. The next client's
    // grid, record and prescription hold value for value what they hold
    // when that client comes first on a program just started: nothing of
    // the first client's.
    void nextClientHoldsOnlyTheirOwnMeasurements_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("quit"); // else the window manager's close
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("nextMeasured");
        for (const IntakeRoad &first : {kPellmar, kMiniScanner})
            for (const IntakeRoad &next : {kPellmar, kMiniScanner})
                for (const bool quit : {true, false})
                    for (const bool nextMeasured : {false, true})
                        QTest::addRow("%s, %s, %s %s", first.window, quit ? "QUIT" : "closed", next.window,
                                      nextMeasured ? "measured" : "not measured")
                            << first.window << quit << next.window << nextMeasured;
    }
    void nextClientHoldsOnlyTheirOwnMeasurements()
    {
        QFETCH(QString, first);
        QFETCH(bool, quit);
        QFETCH(QString, next);
        QFETCH(bool, nextMeasured);
        const Measurements bo =
            nextMeasured ? Measurements{"3,5", "3", "1", "0,5", "170", "171,5", "40,5", "41"} : Measurements{};
        Held fresh;
        {
            Program program;
            QVERIFY(program.start());
            fresh = boRayPrepared(program, roadOf(next), bo);
        }
        windowRegistry().reset();

        Program program;
        QVERIFY(program.start());
        ScriptForm2 *annRigid =
            program.prepared(roadOf(first), QStringLiteral("Ann"), QStringLiteral("Lee"), kAnnTyped);
        QVERIFY2(annRigid, qPrintable(program.messages()));
        QCOMPARE(gridRows(annRigid), kAnnShown);
        if (quit)
            annRigid->findChild<QPushButton *>("Command1")->click();
        else
            annRigid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windowRegistry().isLoaded("ScriptForm2"));
        if (quit) {
            // The job ended: the intake window shows a new job's client.
            auto *annIntake = qobject_cast<IntakeForm *>(windowRegistry().loaded(first));
            QVERIFY(annIntake);
            QCOMPARE(typedInto(annIntake), Measurements(8, QStringLiteral("0.0")));
            QCOMPARE(annIntake->findChild<QLineEdit *>("Text1")->text(), QStringLiteral("FirstName"));
        }

        const Held after = boRayPrepared(program, roadOf(next), bo);

        QCOMPARE(after, fresh);
        QVERIFY2(program.ui->messages().filter("Error").isEmpty(), qPrintable(program.messages()));
        for (const QString &value : kAnnShown) {
            QVERIFY2(!after.grid.contains(value), qPrintable(value));
            const QRegularExpression sentValue("[ ,]" + QRegularExpression::escape(value) + "( |,|$)");
            QVERIFY2(after.sent.filter(sentValue).isEmpty(), qPrintable(value + " in " + after.sent.join(" | ")));
        }
        if (nextMeasured)
            QCOMPARE(after.sent.mid(0, 4),
                     (QStringList{"Forefoot Varus,3.5,3.0,deg", "Forefoot Valgus,1.0,0.5,deg",
                                  "Varus Length,170.0,171.5,mm", "Heel-Dot Length,40.5,41.0,mm"}));
        else
            QCOMPARE(after.sent.mid(0, 4), (QStringList{"Forefoot Varus,0.0,0.0,deg", "Forefoot Valgus,0.0,0.0,deg",
                                                        "Varus Length,0.0,0.0,mm", "Heel-Dot Length,0.0,0.0,mm"}));
    }

    // With the first client's job ended by QUIT, the Pellmar rigid window
    // still shows that client's measurements; a rigid job begun from the
    // main window's "Rigid Script" is a new job, with a new job's values.
    void newRigidJobAfterQuitHoldsNoEarlierMeasurements()
    {
        Program program;
        QVERIFY(program.start());
        ScriptForm2 *rigid = program.prepared(kPellmar, QStringLiteral("Ann"), QStringLiteral("Lee"), kAnnTyped);
        QVERIFY(rigid);
        rigid->findChild<QPushButton *>("Command1")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        program.ui->answers << Prompter::Answer::Yes; // enter the script screen without scans
        program.menu("mnuScript2");
        rigid = Program::rigidWindow();
        QVERIFY2(rigid, qPrintable(program.messages()));
        QCOMPARE(gridRows(rigid), (Measurements{"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0", "0"}));
    }

    // Measurements typed with decimal commas in either rigid intake window
    // reach the rigid job as the numbers they stand for: the grid's rows 4
    // to 7, the saved record and the prescription; and they stay when the
    // saved record is opened again, and after "New Grid" on it.
    void typedMeasurementsReachTheRigidJob_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Pellmar Scanner (Rigid)") << kPellmar.window;
        QTest::newRow("MiniScanner (Rigid)") << kMiniScanner.window;
    }
    void typedMeasurementsReachTheRigidJob()
    {
        QFETCH(QString, window);
        const QStringList sent{
            "Forefoot Varus,4.5,5.5,deg",         "Forefoot Valgus,2.5,1.5,deg", "Varus Length,165.5,166.5,mm",
            "Heel-Dot Length,45.5,46.5,mm",       "Forefoot Varus 4.5 5.5",      "Forefoot Valgus 2.5 1.5",
            "Heel to 1st MPJ Length 165.5 166.5", "Heel to Dot Length 45.5 46.5"};
        Program program;
        QVERIFY(program.start());
        ScriptForm2 *rigid = program.prepared(roadOf(window), QStringLiteral("Ann"), QStringLiteral("Lee"), kAnnTyped);
        QVERIFY2(rigid && rigid->isVisible(), qPrintable(program.messages()));
        QCOMPARE(gridRows(rigid), kAnnShown);
        const QString archive = program.saveLocally(rigid);
        QVERIFY2(!archive.isEmpty(), qPrintable(program.messages()));
        QCOMPARE(measurementsSent(archive, program.home.path("sent_L.Pdf")), sent);
        const QDir clinic(program.home.path("Data/DemoClinic"));
        const QStringList records = clinic.entryList({"R_*_Ann_Lee.Csv"}, QDir::Files);
        QCOMPARE(records.size(), 1);
        const QString record = clinic.filePath(records.first());

        // The saved record opened again in a new rigid window.
        program.ui->calls.clear();
        program.ui->answers << Prompter::Answer::Yes; // enter the script screen without scans
        program.menu("mnuScript2");
        rigid = Program::rigidWindow();
        QVERIFY(rigid);
        program.ui->files << record;
        program.ui->answers << Prompter::Answer::No; // not a second pair
        rigid->findChild<QPushButton *>("Command9")->click();
        QCOMPARE(lastStatus(), QStringLiteral("Script File Opened"));
        QCOMPARE(gridRows(rigid), kAnnShown);
        rigid->findChild<QPushButton *>("Command6")->click(); // "New Grid"
        QCOMPARE(gridRows(rigid), kAnnShown);
        QVERIFY2(program.ui->messages().filter("Error").isEmpty(), qPrintable(program.messages()));
    }
};

QTEST_MAIN(TestRigidMeasurementRoad)
#include "tst_rigidmeasurementroad.moc"
