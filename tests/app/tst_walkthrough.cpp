// A clinic's day on the whole program: the main window as the program builds
// it, in a working folder prepared as tools/run.sh prepares the demo one,
// taken through the five roads a job can go. The roads run in order on one
// program, as one day: each meets what the ones before it left (the import
// takes the archive the first road sent). Every road ends with what the
// clinic and the laboratory get: archives, records, messages, files.
// With SOLVANE_WALK_SCREENS set, the windows are pictured at each road's
// key moments.
#include "csveva.h"
#include "footviewinterface.h"
#include "gridcontrol.h"
#include "gridkeys.h"
#include "installdata.h"
#include "intakeform.h"
#include "mainwindow.h"
#include "programparts.h"
#include "rigidrecord.h"
#include "samplefoot.h"
#include "samplejob.h"
#include "scanlistspanel.h"
#include "scriptedprompter.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "standin.h"
#include "testhome.h"
#include "textfile.h"
#include "walkscreens.h"
#include "windowregistry.h"
#include "zipreader.h"

#include "demojob.h"
#include "drawingview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <utility>

using Answer = Prompter::Answer;

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

// The names and record of a job archive as the laboratory unpacks it.
struct ArchiveSeen
{
    QStringList members;
    QStringList record; // the script record's lines
    QString comment;
};

ArchiveSeen openArchive(const QString &path)
{
    ArchiveSeen seen;
    const ZipReader zip(path);
    seen.comment = zip.comment();
    for (const ZipEntry &entry : zip.entries()) {
        seen.members << entry.name;
        if (entry.name.endsWith(QLatin1String(".Csv"), Qt::CaseInsensitive))
            seen.record = QString::fromLatin1(zip.read(entry)).split(QStringLiteral("\r\n"));
    }
    return seen;
}

// A record's lines; none when it is not there.
QStringList recordAt(const QString &path)
{
    return QFileInfo::exists(path) ? textfile::readLines(path) : QStringList();
}

// The line of a record that begins with `label` and a comma.
QString recordLine(const QStringList &record, const QString &label)
{
    for (const QString &line : record)
        if (line.startsWith(label + u','))
            return line;
    return QStringLiteral("<no line %1>").arg(label);
}

// The record's lines that carry the labels of `expected`, in its order, so
// one comparison shows every line that differs.
QStringList linesLike(const QStringList &record, const QStringList &expected)
{
    QStringList seen;
    for (const QString &line : expected)
        seen << recordLine(record, line.section(u',', 0, 0));
    return seen;
}

// The names of `wanted` that are not among `members`.
QStringList missingFrom(const QStringList &members, const QStringList &wanted)
{
    QStringList missing;
    for (const QString &name : wanted)
        if (!members.contains(name))
            missing << name;
    return missing;
}

// The file name a record line names ("Left Scan File Name,C:\...\x.Lcf").
QString namedFile(const QString &line)
{
    const QString path = line.section(u',', 1);
    return path.section(u'\\', -1).section(u'/', -1);
}

// The text of the first page of a document in an archive, as the
// laboratory reads it once unpacked at `unpacked`; a text that says so when
// it is not there.
QString firstPageSent(const QString &archive, const QString &member, const QString &unpacked)
{
    const ZipReader zip(archive);
    const ZipEntry *entry = zip.find(member);
    QFile file(unpacked);
    if (!entry || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("<no %1 in %2>").arg(member, archive);
    file.write(zip.read(*entry));
    file.close();
    QPdfDocument pdf;
    if (pdf.load(unpacked) != QPdfDocument::Error::None)
        return QStringLiteral("<%1 is no PDF>").arg(member);
    return pdf.getAllText(0).text();
}

int pdfPages(const QString &path)
{
    QPdfDocument pdf;
    return pdf.load(path) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
}

// The counter "Solvane.Cfg" holds once the job named `base` is done.
QByteArray nextCounter(const QString &base)
{
    return QByteArray::number(base.mid(4, 4).toInt() + 1).rightJustified(4, '0');
}

// The default dispense date of a job made today.
QString defaultDispenseDate()
{
    return QDate::currentDate().addDays(7).toString(QStringLiteral("dd/MM/yyyy"));
}

template <typename T>
T *control(QWidget *window, const char *name)
{
    T *found = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qWarning("no control %s", name);
    return found;
}

void press(QWidget *window, const char *button)
{
    if (auto *b = control<QPushButton>(window, button))
        b->click();
}

// What a user types into a box: a click into it, then the keys.
void type(QWidget *window, const char *box, const QString &text)
{
    auto *edit = control<QLineEdit>(window, box);
    if (!edit)
        return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void choose(QWidget *window, const char *list, const QString &entry)
{
    if (auto *combo = control<QComboBox>(window, list))
        combo->setCurrentIndex(combo->findText(entry));
}

// Answers a modal dialog (by objectName) with one of its buttons each time
// it comes up, pictured first.
class DialogAnswer : public QObject
{
public:
    DialogAnswer(const char *dialog, const char *button, WalkScreens &screens, QString picture)
        : m_dialog(QString::fromLatin1(dialog)),
          m_button(QString::fromLatin1(button)),
          m_picture(std::move(picture))
    {
        connect(&m_timer, &QTimer::timeout, this, [this, &screens] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != m_dialog || modal == m_last || !modal->isVisible())
                return;
            m_last = modal;
            ++shown;
            screens.take(m_picture, modal);
            press(modal, qPrintable(m_button));
        });
        m_timer.start(5);
    }
    int shown = 0;

private:
    QString m_dialog;
    QString m_button;
    QString m_picture;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// A modal dialog nobody answers would hold the walk for ever: one that stays
// up for half a minute (the wait window of a scanner on a busy machine
// stays up for seconds) is named here and closed, so the road fails
// instead.
class StrayDialogs : public QObject
{
public:
    StrayDialogs()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal != m_seen) {
                m_seen = modal;
                m_ticks = 0;
            } else if (modal && ++m_ticks > 600) {
                closed << modal->objectName() + QStringLiteral(" \"") + modal->windowTitle() + u'"';
                modal->close();
            }
        });
        m_timer.start(50);
    }
    QStringList closed;

private:
    QTimer m_timer;
    QPointer<QWidget> m_seen;
    int m_ticks = 0;
};

} // namespace

class TestWalkthrough : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::shared_ptr<ScriptedPrompter> m_ui;
    std::unique_ptr<MainForm> m_window;
    WalkScreens m_screens;
    std::unique_ptr<StrayDialogs> m_strays;
    QString m_demo;
    QString m_north;
    QString m_senderLog;
    QString m_softArchive; // what the first road sent, for the import road

    QStringList messages() const { return m_ui->messages(); }
    // Every question and message so far, for a failure's report.
    QString messagesSeen() const
    {
        QStringList seen;
        for (const ScriptedPrompter::Call &call : m_ui->calls)
            seen << call.kind + u' ' + call.title + QStringLiteral(": ") + call.text;
        return seen.join(QStringLiteral(" | "));
    }

    QComboBox *userBox() const { return control<QComboBox>(m_window.get(), "Combo3"); }
    ScanListsPanel *scanLists() const { return m_window->findChild<ScanListsPanel *>(); }

    void menu(const char *item)
    {
        auto *action = m_window->findChild<QAction *>(QString::fromLatin1(item));
        QVERIFY2(action, item);
        action->trigger();
    }

    // A scan picked in the main window's list and loaded with "Select ...".
    void selectScan(bool left, const QString &name)
    {
        ScanListsPanel *panel = scanLists();
        QListWidget *list = left ? panel->leftList() : panel->rightList();
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name + " is not in the list: " + texts(list).join(u' ')));
        list->setCurrentItem(found.first());
        press(panel, left ? "Command2" : "Command4");
    }

    // The user chosen in the main window's user box, then "Files > New".
    void newJobFor(const QString &user)
    {
        QComboBox *users = userBox();
        users->setCurrentIndex(users->findText(user));
        menu("mnuNew");
    }

    // Both foot views show a foot.
    static void bothFeetShown()
    {
        for (Side side : bothSides) {
            FootView *view = loadedFootView(side);
            QVERIFY(view && view->isVisible());
            QVERIFY(!view->model().objects.empty());
        }
    }

    // The foot data a clinic measures, typed on the left (the right follows).
    static void typeMeasurements(QWidget *soft)
    {
        type(soft, "Text8_0", QStringLiteral("2"));
        type(soft, "Text9_0", QStringLiteral("1"));
        type(soft, "Text10_0", QStringLiteral("180"));
        type(soft, "Text47_0", QStringLiteral("60"));
    }

    // "Submit Job to Laboratory" on the soft window: the order confirmed, the
    // job sent at once and its working files deleted, as a clinic answers.
    void submitSoftJob(QWidget *soft, const QString &picture)
    {
        m_ui->calls.clear();
        DialogAnswer accept("OptionForm", "Command2", m_screens, picture);
        m_ui->answers << Answer::Yes // send now
                      << Answer::Yes; // delete the working files
        press(soft, "Command2");
        QCOMPARE(accept.shown, 1);
        QVERIFY2(messages()
                     == (QStringList{"Do You Want to Send the Data to VORMAK Now?",
                                     "Do You Want to Delete the Working Files\r\nAfter they have been Sent?"}),
                 qPrintable(messagesSeen()));
        QCOMPARE(m_window->statusText(), QString("Job Complete"));
    }

    // The sender stand-in's runs so far.
    QList<Standin::Run> sends() const { return Standin::readLog(m_senderLog); }

    // Every member named for a job is named for this one.
    static void membersNamedFor(const QStringList &members, const QString &base)
    {
        static const QRegularExpression jobFile(QStringLiteral("^(R_)?DEMO\\d{4}_"));
        for (const QString &member : members)
            if (jobFile.match(member).hasMatch())
                QVERIFY2(member.startsWith(base) || member.startsWith(QStringLiteral("R_") + base),
                         qPrintable(member + " in the archive of " + base));
    }

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void softJobFromTheMainMenu();
    void rigidJobSavedLocally();
    void intakeJobFromTheMiniScanner();
    void jobArchiveImported();
    void sampleJobMovedToAnotherClinic();

    // A second day, with the values a busy desk types.
    void awkwardNamesIntakeInTheChosenClinic();
    void rigidDecimalCommasSavedAndReopened();

    // A third day: an earlier client's record is open when the next client
    // is scanned, on each intake road.
    void earlierRecordOpenWhenANewClientIsScanned_data();
    void earlierRecordOpenWhenANewClientIsScanned();

    // The next client after the last one's prescription window was closed
    // by the window manager.
    void nextClientAfterTheWindowManagersClose();

private:
    // What a user types into a box, letters outside Latin-1 included: a
    // click into it, then a key for each letter.
    static void typeLetters(QWidget *window, const char *box, const QString &text);
    // "Save Job Locally" on the rigid window, the order confirmed, not into
    // the companion: the clinic's archive it made.
    QString saveRigidLocally(QWidget *rigid, const QString &base, const QString &picture);
};

// The demo working folder as tools/run.sh prepares it, the sender played by
// the logging stand-in, and the program started as main() starts it, its
// message boxes and file dialogs answered from a script.
void TestWalkthrough::initTestCase()
{
    m_home = std::make_unique<TestHome>();
    const TestHome &home = *m_home;
    m_demo = home.path("Data/DemoClinic");
    m_north = home.path("Data/NorthClinic");
    for (const QString &folder : {m_demo, m_north, home.path("Jobs"), home.path("Archive")})
        QVERIFY(QDir().mkpath(folder));
    home.write("Solvane.Cfg", "DEMO\r\nA0000\r\n0001\r\nDemoClinic\r\nNorthClinic\r\n");
    home.write("Podiatrist.Cfg", "Podiatrists\r\nDr Ann Lee\r\nDr Tom Hart\r\nDr Mia Chen\r\nEnd\r\n");
    home.write("Clinic.Cfg",
               "Clinics\r\nDemo Clinic;1 High Street;Townsville\r\nNorth Clinic;5 Park Road;Townsville\r\nEnd\r\n");
    const QString source = qEnvironmentVariable("SOLVANE_TEST_SOURCE_DIR") + "/tools/demo-home/";
    for (const char *name : {"Solvane.Tbl", "Solvane_Rigids.Tbl", "Help_Links.Cfg"})
        QVERIFY2(QFile::copy(source + name, home.path(name)), name);
    QVERIFY(copyTree(source + "RigidHelp", home.path("RigidHelp")));
    samples::writeSampleScans(m_demo);
    samples::writeDemoJob(m_demo);

    QProcess standins;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SOLVANE_MAKE_SAMPLES", SOLVANE_MAKE_SAMPLES);
    standins.setProcessEnvironment(env);
    standins.start("bash", {qEnvironmentVariable("SOLVANE_TEST_SOURCE_DIR") + "/tools/demo-standins.sh", home.root()});
    QVERIFY(standins.waitForFinished(120000));
    QVERIFY2(standins.exitCode() == 0, standins.readAllStandardError().constData());
    QVERIFY(!installdata::writeMissing(home.root()).isEmpty());
    m_senderLog = home.path("Sender.log");
    QVERIFY(!Standin::install(home.root(), "ZIDodur").isEmpty());
    Standin::configure(m_senderLog);

    m_ui = ScriptedPrompter::install();
    m_strays = std::make_unique<StrayDialogs>();
    setWaitSkipped(true);
    windowRegistry().reset();
    joinProgramParts();
    QCOMPARE(missingProgramParts(), QStringList());
    m_window = std::make_unique<MainForm>();
    QCOMPARE(m_window->Form_Load(QString()), StartupOutcome::Ready);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->statusText(), QString("Ready"));
    QCOMPARE(userBox()->currentText(), QString("DemoClinic"));
    QVERIFY(texts(scanLists()->leftList()).contains("Sample_Anna_L.Wrl"));
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    m_screens.take("start", m_window.get());
}

void TestWalkthrough::cleanup()
{
    const QStringList strays = m_strays ? std::exchange(m_strays->closed, {}) : QStringList();
    QVERIFY2(strays.isEmpty(), qPrintable("left unanswered: " + strays.join(u' ')));
}

void TestWalkthrough::cleanupTestCase()
{
    if (m_window)
        m_window->close();
    m_window.reset();
    windowRegistry().reset();
    setPrompter(nullptr);
}

// New job, both scans loaded from the main window's lists, "EVA Script",
// names, sizes and measurements typed, a template and a line drawn on the
// Graphics tab and still there after a visit to "Foot Data", then "Submit
// Job to Laboratory": the laboratory's archive, its record and the sender.
void TestWalkthrough::softJobFromTheMainMenu()
{
    m_ui->calls.clear();
    newJobFor("DemoClinic");
    QCOMPARE(currentJob().JobNumber, QString("DEMO0001"));
    selectScan(true, "Sample_Anna_L.Wrl");
    selectScan(false, "Sample_Anna_R.Wrl");
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    bothFeetShown();
    m_screens.take("soft_left_foot", loadedFootView(Side::Left));
    m_screens.take("soft_main_window_scans", m_window.get());

    menu("mnuScript1");
    auto *soft = qobject_cast<QWidget *>(windowRegistry().loaded("ScriptForm1"));
    QVERIFY(soft && soft->isVisible());
    QCOMPARE(soft->windowTitle(), QString("EVA Orthotic Script File"));
    auto *tabs = control<QTabWidget>(soft, "SSTab1");
    tabs->setCurrentIndex(0);
    type(soft, "Text38", "Ann");
    type(soft, "Text49", "Lee");
    QCOMPARE(control<QLineEdit>(soft, "Text29")->text(), defaultDispenseDate());
    m_screens.take("soft_job_data", soft);
    tabs->setCurrentIndex(1);
    choose(soft, "Combo1_0", "9");
    choose(soft, "Combo1_1", "10");
    typeMeasurements(soft);
    QCOMPARE(control<QLineEdit>(soft, "Text30")->text(), QString("270"));
    m_screens.take("soft_foot_data", soft);

    // Graphics: the template from "Sizing", a line from "Draw".
    tabs->setCurrentIndex(3);
    auto *pane = soft->findChild<cad::DrawingView *>();
    QVERIFY(pane && pane->isVisible());
    const QImage empty = pane->grab().toImage();
    press(soft, "Command12");
    press(windowRegistry().loaded("VCsizeForm"), "Command2");
    press(soft, "Command14");
    press(windowRegistry().loaded("VCdrawForm"), "Command1");
    const QPoint from(pane->width() / 4, pane->height() / 4), to(pane->width() * 3 / 4, pane->height() / 2);
    QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, to);
    QTest::keyClick(pane, Qt::Key_Escape);
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    const QVector<cad::Handle> drawn = pane->drawing().handles();
    const QImage withDrawing = pane->grab().toImage();
    QVERIFY(withDrawing != empty);
    m_screens.take("soft_graphics_drawn", soft);
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(3);
    QCOMPARE(pane->drawing().handles(), drawn);
    QCOMPARE(pane->grab().toImage(), withDrawing);
    m_screens.take("soft_graphics_after_tab_switch", soft);

    submitSoftJob(soft, "soft_confirmation");

    m_softArchive = m_home->path("Jobs/DEMO0001_Ann_Lee.Zip");
    QVERIFY2(QFileInfo::exists(m_softArchive), qPrintable(filesIn(m_home->path("Jobs")).join(u' ')));
    const ArchiveSeen lab = openArchive(m_softArchive);
    QCOMPARE(lab.comment, QString("Job: DEMO0001"));
    QCOMPARE(missingFrom(lab.members, {"DEMO0001_Ann_Lee.Pdf", "DEMO0001_Ann_Lee_L.Pdf", "DEMO0001_Ann_Lee.Csv",
                                       "Sample_Anna_L.Wrl", "Sample_Anna_L.Lcf", "Sample_Anna_L[VRML].Jpg",
                                       "Sample_Anna_R.Wrl", "Sample_Anna_R.Lcf", "Sample_Anna_R[VRML].Jpg"}),
             QStringList());
    membersNamedFor(lab.members, "DEMO0001_Ann_Lee");
    const QStringList expected{"Job Number,DEMO0001",
                               "Client First Name,Ann",
                               "Client Surname,Lee",
                               "Gender,Male",
                               "Foot Size,9,10",
                               "Template Length,270.0,278.0",
                               "Dispense Date," + defaultDispenseDate(),
                               "Foot Length,245.0,253.0,mm",
                               "Forefoot Varus,2.0,2.0,deg",
                               "Forefoot Valgus,1.0,1.0,deg",
                               "Varus Length,180.0,180.0,mm",
                               "Heel-Dot Length,60.0,60.0,mm"};
    QCOMPARE(linesLike(lab.record, expected), expected);
    // The model lines name the models the views wrote, which went with the job.
    QStringList models;
    for (const char *line : {"Left Scan File Name", "Right Scan File Name"})
        models << namedFile(recordLine(lab.record, line));
    QCOMPARE(models, (QStringList{"Sample_Anna_L.Lcf", "Sample_Anna_R.Lcf"}));

    QTRY_COMPARE(sends().size(), 1);
    QCOMPARE(sends().first().args, QStringList{QDir::toNativeSeparators(m_softArchive)});
    // Sent and deleted: of this job only the sketch stays in the clinic folder.
    QCOMPARE(filesIn(m_demo).filter(QRegularExpression("^(Sample_Anna|DEMO0001)")),
             QStringList{"DEMO0001_Ann_Lee.Jpg"});
    QVERIFY(m_home->read("Solvane.Cfg").startsWith("DEMO\r\nA0000\r\n0002\r\n"));
    QCOMPARE(currentJob().JobNumber, QString("DEMO0002"));
    QVERIFY(!windowRegistry().isLoaded("ScriptForm1") || !windowRegistry().loaded("ScriptForm1")->isVisible());
    m_screens.take("soft_job_complete", m_window.get());
}

// The other clinic chosen in the user box, a new job, "Rigid Script"
// without scans, Gender set to "Female", sizes in the grid, then "Save Job
// Locally": the clinic's archive and a record that says Female.
void TestWalkthrough::rigidJobSavedLocally()
{
    m_ui->calls.clear();
    newJobFor("NorthClinic");
    const QString base = currentJob().JobNumber + "_Bea_Moss";
    QCOMPARE(userBox()->currentText(), QString("NorthClinic"));
    QCOMPARE(scanLists()->folder(), m_north);

    m_ui->answers << Answer::Yes; // enter the script screen without scans
    menu("mnuScript2");
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().contains("No Scan File Data Was Found."), qPrintable(messagesSeen()));
    auto *rigid = qobject_cast<ScriptForm2 *>(windowRegistry().loaded("ScriptForm2"));
    QVERIFY(rigid && rigid->isVisible());
    QCOMPARE(rigid->windowTitle(), QString("Rigid Orthotic Script File"));
    auto *tabs = control<QTabWidget>(rigid, "SSTab1");
    tabs->setCurrentIndex(0);
    type(rigid, "rText38", "Bea");
    type(rigid, "rText49", "Moss");
    QTest::mouseDClick(control<QLineEdit>(rigid, "rText5"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(rigid, "rText5")->text(), QString("Female"));
    m_screens.take("rigid_job_data", rigid);

    tabs->setCurrentIndex(1);
    GridControl *grid = rigid->grid();
    for (int column : {2, 3}) {
        grid->editItem(grid->item(1, column));
        QComboBox *sizes = grid->openList();
        QVERIFY(sizes);
        sizes->setCurrentIndex(sizes->findText(column == 2 ? "8" : "9"));
        grid->commitOpenEditor();
    }
    m_screens.take("rigid_grid", rigid);

    m_ui->calls.clear();
    m_ui->answers << Answer::No; // do not go on into the companion shell
    DialogAnswer accept("OptionForm_Rigid", "Command2", m_screens, "rigid_confirmation");
    press(rigid, "Command3");

    QVERIFY2(accept.shown == 1, qPrintable(messagesSeen()));
    QStringList asked;
    for (const ScriptedPrompter::Call &call : m_ui->calls)
        asked << call.text.section(QStringLiteral("\r\n"), 0, 0);
    // The grid's defaults hold the forefoot values; a job without scans is
    // told so, and of the empty heel to 1st MPJ lengths.
    QVERIFY2(asked
                 == (QStringList{"Left Foot: Heel to 1st MPJ Length May Be Incorrect",
                                 "Right Foot: Heel to 1st MPJ Length May Be Incorrect", "Left Scan File Does Not Exist",
                                 "Right Scan File Does Not Exist", "The Job Files Have Been Saved..."}),
             qPrintable(messagesSeen()));
    QCOMPARE(m_window->statusText(), QString("Job Complete"));
    const QString archive = m_home->path("Archive/R_" + base + ".Zip");
    QVERIFY2(QFileInfo::exists(archive), qPrintable(filesIn(m_home->path("Archive")).join(u' ')));
    QVERIFY(m_ui->calls.last().text.contains(QDir::toNativeSeparators(archive)));
    const ArchiveSeen kept = openArchive(archive);
    QCOMPARE(kept.members,
             (QStringList{"R_" + base + ".Pdf", "R_" + base + "_L.Pdf", "R_" + base + ".Jpg", "R_" + base + ".Csv"}));
    const QStringList expected{
        "Client First Name,Bea", "Client Surname,Moss",         "Gender,Female",
        "Foot Size,8,9",         "Template Length,247.0,253.0", "Dispense Date," + defaultDispenseDate()};
    QCOMPARE(linesLike(kept.record, expected), expected);
    QTRY_VERIFY(Standin::runningFrom(m_home->root()).isEmpty()); // a sender started would show
    QCOMPARE(sends().size(), 1); // nothing sent
    QVERIFY(m_home->read("Solvane.Cfg").startsWith("DEMO\r\nA0000\r\n" + nextCounter(base) + "\r\n"));
    // The job was written to the clinic the user box showed, and the next
    // job is that clinic's too.
    QVERIFY2(QFileInfo::exists(m_north + "/R_" + base + ".Csv"), qPrintable(m_ui->calls.last().text));
    QCOMPARE(scanLists()->folder(), m_north);
    QCOMPARE(userBox()->currentText(), QString("NorthClinic"));
    const QStringList placeholders = (filesIn(m_demo) + filesIn(m_north)).filter("FirstName_Surname");
    QCOMPARE(placeholders, QStringList());
    m_screens.take("rigid_job_complete", m_window.get());
}

// "MiniScanner (EVA)": the client typed, both feet scanned with the demo
// scanner, "Prepare Script" into the soft window, then submitted.
void TestWalkthrough::intakeJobFromTheMiniScanner()
{
    m_ui->calls.clear();
    newJobFor("DemoClinic");
    menu("mnuScanner2");
    auto *intake = qobject_cast<IntakeForm *>(windowRegistry().loaded("ScanForm2"));
    QVERIFY(intake && intake->isVisible());
    const QString base = control<QLineEdit>(intake, "Text3")->text() + "_Maria_Lopez";
    type(intake, "Text1", "Maria");
    type(intake, "Text2", "Lopez");
    choose(intake, "Combo1_0", "7");
    QCOMPARE(control<QComboBox>(intake, "Combo1_1")->currentText(), QString("7"));
    press(intake, "Command4");
    press(intake, "Command6");
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    bothFeetShown();
    QVERIFY(QFileInfo::exists(m_demo + "/Lopez_Maria_L.Wrl"));
    QVERIFY(QFileInfo::exists(m_demo + "/Lopez_Maria_R.Wrl"));
    m_screens.take("intake_scanned", intake);
    m_screens.take("intake_right_foot", loadedFootView(Side::Right));

    press(intake, "Command5");
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    auto *soft = qobject_cast<QWidget *>(windowRegistry().loaded("ScriptForm1"));
    QVERIFY(soft && soft->isVisible());
    QCOMPARE(control<QLineEdit>(soft, "Text38")->text(), QString("Maria"));
    QCOMPARE(control<QLineEdit>(soft, "Text49")->text(), QString("Lopez"));
    control<QTabWidget>(soft, "SSTab1")->setCurrentIndex(0);
    m_screens.take("intake_soft_job_data", soft);
    control<QTabWidget>(soft, "SSTab1")->setCurrentIndex(1);
    typeMeasurements(soft);

    submitSoftJob(soft, "intake_confirmation");

    const QString archive = m_home->path("Jobs/" + base + ".Zip");
    QVERIFY2(QFileInfo::exists(archive), qPrintable(filesIn(m_home->path("Jobs")).join(u' ')));
    const ArchiveSeen lab = openArchive(archive);
    QCOMPARE(missingFrom(lab.members, {base + ".Pdf", base + "_L.Pdf", base + ".Csv", "Lopez_Maria_L.Wrl",
                                       "Lopez_Maria_L.Lcf", "Lopez_Maria_R.Wrl", "Lopez_Maria_R.Lcf"}),
             QStringList());
    membersNamedFor(lab.members, base);
    const QStringList expected{"Client First Name,Maria", "Client Surname,Lopez", "Gender,Male", "Foot Size,7,7",
                               "Template Length,253.0,253.0"};
    QCOMPARE(linesLike(lab.record, expected), expected);
    QCOMPARE(recordLine(lab.record, "Dispense Date"), "Dispense Date," + defaultDispenseDate());
    QTRY_COMPARE(sends().size(), 2);
    QCOMPARE(sends().last().args, QStringList{QDir::toNativeSeparators(archive)});
    m_screens.take("intake_job_complete", m_window.get());
}

// "UnZip" on the archive the first road sent: its files are back in the
// clinic folder, and the message names them.
void TestWalkthrough::jobArchiveImported()
{
    if (m_softArchive.isEmpty())
        QSKIP("the soft road sent no archive to import");
    m_ui->calls.clear();
    const QStringList members = openArchive(m_softArchive).members;
    m_ui->files << m_softArchive;
    m_ui->answers << Answer::Yes; // replace the sketch that stayed after sending
    menu("mnuUnzip");

    QVERIFY2(m_ui->calls.size() == 3, qPrintable(messagesSeen()));
    QCOMPARE(m_ui->calls[0].kind, QString("open"));
    QCOMPARE(m_ui->calls[0].title, QString("Select a ZIP File"));
    QCOMPARE(QDir::cleanPath(currentJob().DataFolder), m_demo);
    QVERIFY2(m_ui->calls[1].text.contains("DEMO0001_Ann_Lee.Jpg"), qPrintable(m_ui->calls[1].text));
    QStringList shown{QString::number(members.size()) + " Files were Imported into " + QDir::toNativeSeparators(m_demo)
                          + ":",
                      QString()};
    shown += members;
    QCOMPARE(m_ui->calls[2].title, QString("UnZip"));
    QVERIFY2(m_ui->calls[2].text.split("\r\n") == shown, qPrintable(messagesSeen()));
    const ZipReader zip(m_softArchive);
    for (const ZipEntry &entry : zip.entries()) {
        QFile file(m_demo + u'/' + entry.name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(entry.name));
        QVERIFY2(file.readAll() == zip.read(entry), qPrintable(entry.name));
    }
    QTRY_VERIFY(texts(scanLists()->leftList()).contains("Sample_Anna_L.Wrl"));
    QCOMPARE(pdfPages(m_demo + "/DEMO0001_Ann_Lee.Pdf") > 0, true);
    QVERIFY(pdfPages(m_demo + "/DEMO0001_Ann_Lee_L.Pdf") > pdfPages(m_demo + "/DEMO0001_Ann_Lee.Pdf"));
    m_screens.take("import_done", m_window.get());
}

// The demo's sample job opened from its record in the soft window, then
// "Tools", the other clinic, "Relocate the Directory" and Yes: the job's
// files move whole, the record names their new place, the other jobs stay.
void TestWalkthrough::sampleJobMovedToAnotherClinic()
{
    m_ui->calls.clear();
    newJobFor("DemoClinic");
    const QStringList before = filesIn(m_demo);
    QStringList job = before.filter(QRegularExpression("^(Hale_Nora|DEMO0000_Nora_Hale)"));
    QCOMPARE(job.size(), 9);
    const QString recordName = "DEMO0000_Nora_Hale.Csv";
    // The record as it will read in the other clinic: its paths there, no PDF.
    QStringList expected;
    for (const char *label : {"PDF File Name", "Left Scan File Name", "Right Scan File Name", "Left Graphic File Name",
                              "Right Graphic File Name", "Client Surname"})
        expected << recordLine(recordAt(m_demo + u'/' + recordName), label)
                        .replace("\\Data\\DemoClinic\\", "\\Data\\NorthClinic\\");
    expected[0] = "PDF File Name,None";
    QVERIFY2(expected[1].contains("\\Data\\NorthClinic\\Hale_Nora_L"), qPrintable(expected[1]));

    m_ui->answers << Answer::Yes; // enter the script screen without scans
    menu("mnuScript1");
    auto *soft = qobject_cast<QWidget *>(windowRegistry().loaded("ScriptForm1"));
    QVERIFY(soft && soft->isVisible());
    m_ui->files << m_demo + u'/' + recordName;
    m_ui->answers << Answer::No; // not a second pair
    press(soft, "Command9");
    QCOMPARE(control<QLineEdit>(soft, "Text49")->text(), QString("Hale"));
    QCOMPARE(control<QLineEdit>(soft, "Text3_0")->text(), m_demo + "/Hale_Nora_L.Wrl");
    control<QTabWidget>(soft, "SSTab1")->setCurrentIndex(0);
    m_screens.take("relocate_opened_script", soft);

    m_ui->calls.clear();
    menu("mnuTools");
    QWidget *tools = windowRegistry().loaded("VerifyForm");
    QVERIFY(tools && tools->isVisible());
    choose(tools, "Combo1", "NorthClinic");
    m_screens.take("relocate_tools", tools);
    m_ui->answers << Answer::Yes; // delete the original files
    press(tools, "Command3");

    // Where each file of the job is now.
    QStringList placed, moved;
    for (const QString &file : job) {
        placed << QString(QFileInfo::exists(m_north + u'/' + file) ? "NorthClinic/" : "")
                      + (QFileInfo::exists(m_demo + u'/' + file) ? "DemoClinic/" : "") + file;
        moved << "NorthClinic/" + file;
    }
    QCOMPARE(placed, moved);
    QStringList others = before;
    for (const QString &file : job)
        others.removeAll(file);
    // The other jobs' files stay where they were.
    QCOMPARE(filesIn(m_demo).filter(QRegularExpression("^(?!Hale_Nora|DEMO0000_Nora_Hale)")), others);
    QCOMPARE(linesLike(recordAt(m_north + u'/' + recordName), expected), expected);
    QVERIFY2(messages() == QStringList{"Do You Want to Delete the Original Files?"}, qPrintable(messagesSeen()));

    QCOMPARE(scanLists()->folder(), m_north);
    QCOMPARE(texts(scanLists()->leftList()), (QStringList{"Hale_Nora_L.Wrl", "Hale_Nora_R.Wrl"}));
    QCOMPARE(userBox()->currentText(), QString("NorthClinic"));
    QCOMPARE(control<QLineEdit>(soft, "Text3_0")->text(), m_north + "/Hale_Nora_L.Wrl");
    m_screens.take("relocate_soft_window_after", soft);
    m_screens.take("relocate_main_window_after", m_window.get());
}

// The next morning: the other clinic chosen in the user box and nothing
// else, then "MiniScanner (EVA)" for a client whose surname starts with a
// Polish letter, "Prepare Script", measurements typed with a decimal comma
// and an insole option's value given at its prompt with one. What
// the laboratory gets: files named so that every path the record names is
// a member, the letters the code page has, the numbers as typed.
void TestWalkthrough::awkwardNamesIntakeInTheChosenClinic()
{
    m_ui->calls.clear();
    newJobFor("DemoClinic");
    choose(m_window.get(), "Combo3", "NorthClinic");
    QCOMPARE(scanLists()->folder(), m_north);
    QCOMPARE(currentJob().CurrentFolder, m_north);

    menu("mnuScanner2");
    auto *intake = qobject_cast<IntakeForm *>(windowRegistry().loaded("ScanForm2"));
    QVERIFY(intake && intake->isVisible());
    const QString surname = QStringLiteral("Łukasiewicz");
    type(intake, "Text1", "Ann");
    typeLetters(intake, "Text2", surname);
    choose(intake, "Combo1_0", "8");
    press(intake, "Command4");
    press(intake, "Command6");
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    bothFeetShown();
    // The scans went to the clinic the user box shows.
    QVERIFY2(QFileInfo::exists(m_north + "/_ukasiewicz_Ann_L.Wrl"), qPrintable(filesIn(m_north).join(u' ')));
    QVERIFY(QFileInfo::exists(m_north + "/_ukasiewicz_Ann_R.Wrl"));
    QVERIFY(!QFileInfo::exists(m_demo + "/_ukasiewicz_Ann_L.Wrl"));
    m_screens.take("awkward_intake_scanned", intake);

    press(intake, "Command5");
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    auto *soft = qobject_cast<QWidget *>(windowRegistry().loaded("ScriptForm1"));
    QVERIFY(soft && soft->isVisible());
    // The name as typed, handed over through a record that cannot hold "Ł".
    QCOMPARE(control<QLineEdit>(soft, "Text49")->text(), surname);
    control<QTabWidget>(soft, "SSTab1")->setCurrentIndex(1);
    type(soft, "Text8_0", QStringLiteral("2,5"));
    type(soft, "Text9_0", QStringLiteral("1,5"));
    type(soft, "Text10_0", QStringLiteral("180,5"));
    type(soft, "Text47_0", QStringLiteral("60"));
    m_screens.take("awkward_soft_foot_data", soft);

    // An insole option's value asked at its prompt, typed with a comma.
    auto *options = control<QListWidget>(soft, "List4L");
    auto *tabs = control<QTabWidget>(soft, "SSTab1");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(options))
            tabs->setCurrentIndex(i);
    const QList<QListWidgetItem *> heelLift = options->findItems("Heel Lift Ext (mm)", Qt::MatchStartsWith);
    QVERIFY(!heelLift.isEmpty());
    options->scrollToItem(heelLift.first());
    m_ui->calls.clear();
    m_ui->answers << Answer::No; // the left foot only
    m_ui->inputs << QStringLiteral("2,5");
    QTest::mouseClick(options->viewport(), Qt::LeftButton, {}, options->visualItemRect(heelLift.first()).center());
    QCOMPARE(m_ui->calls.size(), 2);
    QCOMPARE(m_ui->calls.last().kind, QString("numeric"));
    QCOMPARE(heelLift.first()->text(), QString("Heel Lift Ext (mm) = 2.5"));
    m_screens.take("awkward_soft_option_value", soft);

    submitSoftJob(soft, "awkward_confirmation");
    QCOMPARE(m_window->statusText(), QString("Job Complete"));

    const QStringList sent =
        filesIn(m_home->path("Jobs")).filter(QRegularExpression("^DEMO\\d{4}_Ann__ukasiewicz\\.Zip$"));
    QVERIFY2(sent.size() == 1, qPrintable(filesIn(m_home->path("Jobs")).join(u' ')));
    const QString base = sent.first().chopped(4);
    const QString archive = m_home->path("Jobs/" + sent.first());
    const ArchiveSeen lab = openArchive(archive);
    QCOMPARE(missingFrom(lab.members, {base + ".Pdf", base + "_L.Pdf", base + ".Csv", "_ukasiewicz_Ann_L.Wrl",
                                       "_ukasiewicz_Ann_L.Lcf", "_ukasiewicz_Ann_R.Wrl", "_ukasiewicz_Ann_R.Lcf"}),
             QStringList());
    membersNamedFor(lab.members, base);
    const QStringList expected{"Client First Name,Ann",       "Client Surname,Lukasiewicz",
                               "Forefoot Varus,2.5,2.5,deg",  "Forefoot Valgus,1.5,1.5,deg",
                               "Varus Length,180.5,180.5,mm", "Heel-Dot Length,60.0,60.0,mm"};
    QCOMPARE(linesLike(lab.record, expected), expected);
    QVERIFY2(recordLine(lab.record, "Insole Options").contains("Heel Lift Ext (mm) = 2.5"),
             qPrintable(recordLine(lab.record, "Insole Options")));
    // Every file the record names went with the job, in the chosen clinic.
    for (const char *line : {"PDF File Name", "Left Scan File Name", "Right Scan File Name"}) {
        const QString named = recordLine(lab.record, line);
        QVERIFY2(named.contains("\\Data\\NorthClinic\\"), qPrintable(named));
        QVERIFY2(lab.members.contains(namedFile(named)), qPrintable(named));
    }
    // The prescription the laboratory reads keeps the name as typed.
    const QString page = firstPageSent(archive, base + ".Pdf", m_home->path("sent.Pdf"));
    QVERIFY2(page.contains(surname), qPrintable(page));
    QTRY_COMPARE(sends().size(), 3);
    QCOMPARE(sends().last().args, QStringList{QDir::toNativeSeparators(archive)});
    m_screens.take("awkward_job_complete", m_window.get());
}

void TestWalkthrough::typeLetters(QWidget *window, const char *box, const QString &text)
{
    auto *edit = control<QLineEdit>(window, box);
    if (!edit)
        return;
    edit->setFocus();
    edit->selectAll();
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

QString TestWalkthrough::saveRigidLocally(QWidget *rigid, const QString &base, const QString &picture)
{
    m_ui->calls.clear();
    m_ui->answers << Answer::No; // do not go on into the companion shell
    DialogAnswer accept("OptionForm_Rigid", "Command2", m_screens, picture);
    press(rigid, "Command3");
    if (accept.shown != 1 || m_window->statusText() != QLatin1String("Job Complete"))
        qWarning("the rigid job was not saved: %s", qPrintable(messagesSeen()));
    return m_home->path("Archive/R_" + base + ".Zip");
}

// A rigid job in the chosen clinic for a client whose surname has Polish
// letters and a comma ("Łoś, Jr."): "2,5"
// typed into the grid's number cells and its text cells that hold numbers,
// "Confirm Before Manufacture" ticked, saved locally; then the record
// reopened with "Open Script" and saved again. Both archives carry the
// numbers as the grid showed them and still ask the laboratory to confirm.
void TestWalkthrough::rigidDecimalCommasSavedAndReopened()
{
    m_ui->calls.clear();
    menu("mnuNew");
    QCOMPARE(userBox()->currentText(), QString("NorthClinic"));
    const QString base = currentJob().JobNumber + "_Zoë__o__ Jr";
    m_ui->answers << Answer::Yes; // enter the script screen without scans
    menu("mnuScript2");
    auto *rigid = qobject_cast<ScriptForm2 *>(windowRegistry().loaded("ScriptForm2"));
    QVERIFY(rigid && rigid->isVisible());
    auto *tabs = control<QTabWidget>(rigid, "SSTab1");
    tabs->setCurrentIndex(0);
    typeLetters(rigid, "rText38", "Zoë");
    typeLetters(rigid, "rText49", "Łoś, Jr.");
    control<QCheckBox>(rigid, "rCheck2")->setChecked(true);

    tabs->setCurrentIndex(1);
    GridControl *grid = rigid->grid();
    // The keys go to the active window: under load the window system may
    // not have made the new window active yet.
    QApplication::setActiveWindow(rigid);
    QVERIFY(QTest::qWaitForWindowActive(rigid));
    const struct
    {
        int row;
        const char *typed;
        const char *shown;
    } cells[] = {{2, "8", "8"},     {12, "2,5", "2.5"}, {26, "2,5", "2.5"},
                 {3, "3,4", "3.4"}, {4, "2,5", "2.5"},  {7, "12,5", "12.5"}};
    for (const auto &cell : cells) {
        typeIntoGrid(grid, cell.row, QString::fromLatin1(cell.typed));
        QCOMPARE(grid->Grid_Cell_Text(cell.row, 2), QString::fromLatin1(cell.shown));
        QCOMPARE(grid->Grid_Cell_Text(cell.row, 3), QString::fromLatin1(cell.shown));
    }
    m_screens.take("rigid_decimal_commas", rigid);

    const QString archive = saveRigidLocally(rigid, base, "rigid_commas_confirmation");
    QVERIFY2(QFileInfo::exists(archive), qPrintable(filesIn(m_home->path("Archive")).join(u' ')));
    const QStringList expected{"Client First Name,Zoë",       "Client Surname,Los; Jr.",
                               "Priority Return,0,1",         "Foot Size,8,8",
                               "Scan Position,3.4,3.4,deg",   "Thickness,2.5,2.5,mm",
                               "Skive Distance,2.5,2.5,mm",   "Forefoot Varus,2.5,2.5,deg",
                               "Heel-Dot Length,12.5,12.5,mm"};
    const ArchiveSeen kept = openArchive(archive);
    QCOMPARE(kept.members,
             (QStringList{"R_" + base + ".Pdf", "R_" + base + "_L.Pdf", "R_" + base + ".Jpg", "R_" + base + ".Csv"}));
    QCOMPARE(linesLike(kept.record, expected), expected);
    // The prescription keeps the letters as typed.
    QPdfDocument pdf;
    QCOMPARE(pdf.load(m_north + "/R_" + base + ".Pdf"), QPdfDocument::Error::None);
    QVERIFY2(pdf.getAllText(0).text().contains("Łoś, Jr."), qPrintable(pdf.getAllText(0).text()));
    // The record names the files the job made, which went with it.
    QCOMPARE(namedFile(recordLine(kept.record, "PDF File Name")), "R_" + base + ".Pdf");
    // No sketch of the placeholder client stayed behind.
    QCOMPARE((filesIn(m_demo) + filesIn(m_north)).filter("FirstName_Surname"), QStringList());

    // Reopened: the record's values and its request to confirm come back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the saved job's window is gone
    m_ui->calls.clear();
    m_ui->answers << Answer::Yes; // enter the script screen without scans
    menu("mnuScript2");
    rigid = qobject_cast<ScriptForm2 *>(windowRegistry().loaded("ScriptForm2"));
    QVERIFY(rigid && rigid->isVisible());
    m_ui->files << m_north + "/R_" + base + ".Csv";
    m_ui->answers << Answer::No; // not a second pair
    press(rigid, "Command9");
    QCOMPARE(lastStatus(), QString("Script File Opened"));
    QVERIFY(control<QCheckBox>(rigid, "rCheck2")->isChecked());
    grid = rigid->grid();
    for (const auto &cell : cells)
        QCOMPARE(grid->Grid_Cell_Text(cell.row, 2), QString::fromLatin1(cell.shown));
    m_screens.take("rigid_reopened", rigid);
    const QString again = currentJob().JobNumber + "_Zoë_Los_ Jr";
    const QString second = saveRigidLocally(rigid, again, "rigid_reopened_confirmation");
    QVERIFY2(QFileInfo::exists(second), qPrintable(filesIn(m_home->path("Archive")).join(u' ')));
    QCOMPARE(linesLike(openArchive(second).record, expected), expected);
    m_screens.take("rigid_reopened_saved", m_window.get());
}

void TestWalkthrough::earlierRecordOpenWhenANewClientIsScanned_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("intakeWindow");
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<bool>("rigid");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("MiniScanner (EVA)") << "mnuScanner2"
                                       << "ScanForm2" << QStringList{"Command4", "Command6"} << "Command5" << false
                                       << "Iris";
    QTest::newRow("MiniScanner (Rigid)") << "mnuScanner3"
                                         << "ScanForm3" << QStringList{"Command4", "Command6"} << "Command7" << true
                                         << "Jon";
    QTest::newRow("LSR Scanner") << "mnuLSRscanner"
                                 << "ScanForm4" << QStringList{"Command4"} << "Command7" << false << "Kai";
    QTest::newRow("Pellmar Scanner (EVA)")
        << "mnuPellmar1"
        << "ScanForm5" << QStringList{"Command4", "Command5"} << "Command7" << false << "Lena";
    QTest::newRow("Pellmar Scanner (Rigid)")
        << "mnuPellmar2"
        << "ScanForm6" << QStringList{"Command4", "Command5"} << "Command8" << true << "Milo";
}

// An earlier client's record (a clinic job number, notes, options, every
// measurement filled in) opened with "Open Script" in the prescription
// window the road ends in; then the next client typed into the intake
// window, both feet scanned, "Prepare Script", and the job sent (soft) or
// saved locally (rigid). What the laboratory gets is the new client's job
// alone: nothing of the earlier record, no "reprocessed" note, and every
// file in the clinic the user box shows.
void TestWalkthrough::earlierRecordOpenWhenANewClientIsScanned()
{
    QFETCH(QString, item);
    QFETCH(QString, intakeWindow);
    QFETCH(QStringList, scans);
    QFETCH(QString, prepare);
    QFETCH(bool, rigid);
    QFETCH(QString, firstName);
    const QString surname = QStringLiteral("Quinn");
    const QString window = rigid ? QStringLiteral("ScriptForm2") : QStringLiteral("ScriptForm1");
    m_ui->calls.clear();
    newJobFor("DemoClinic");
    // The earlier client's record of the window's own kind.
    ScriptRecord earlier = earlierSoftJob(m_demo);
    if (rigid) {
        earlier.CsvFile = m_demo + "/R_DEMO0000_Nora_Hale.Csv";
        Write_CSV_Rigid(earlier);
    } else {
        Write_CSV_EVA(earlier);
    }

    m_ui->answers << Answer::Yes; // enter the script screen without scans
    menu(rigid ? "mnuScript2" : "mnuScript1");
    QWidget *form = windowRegistry().loaded(window);
    QVERIFY(form && form->isVisible());
    m_ui->files << earlier.CsvFile;
    m_ui->answers << Answer::No; // not a second pair
    press(form, "Command9");
    QVERIFY2(lastStatus() == QLatin1String("Script File Opened"), qPrintable(messagesSeen().replace("\r\n", " ")));
    QCOMPARE(currentJob().ClinicJobNumber, QString("Hale"));
    QCOMPARE(currentJob().ReprocessedFromJob, QString("DEMO0000"));

    m_ui->calls.clear();
    menu(qPrintable(item));
    auto *intake = qobject_cast<IntakeForm *>(windowRegistry().loaded(intakeWindow));
    QVERIFY(intake && intake->isVisible());
    type(intake, "Text1", firstName);
    type(intake, "Text2", surname);
    for (const QString &scan : std::as_const(scans))
        press(intake, qPrintable(scan));
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    bothFeetShown();
    press(intake, qPrintable(prepare));
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    form = windowRegistry().loaded(window);
    QVERIFY(form && form->isVisible());
    const char *prefix = rigid ? "r" : "";
    QCOMPARE(control<QLineEdit>(form, qPrintable(prefix + QString("Text38")))->text(), firstName);
    QCOMPARE(control<QLineEdit>(form, qPrintable(prefix + QString("Text49")))->text(), surname);
    const QString jobNumber = currentJob().JobNumber;
    const QString base = jobNumber + u'_' + firstName + u'_' + surname;
    m_screens.take("earlier_record_" + intakeWindow + "_prepared", form);

    QString archive;
    if (rigid) {
        archive = saveRigidLocally(form, base, "earlier_record_" + intakeWindow + "_confirmation");
    } else {
        control<QTabWidget>(form, "SSTab1")->setCurrentIndex(1);
        typeMeasurements(form);
        submitSoftJob(form, "earlier_record_" + intakeWindow + "_confirmation");
        archive = m_home->path("Jobs/" + base + ".Zip");
        QTRY_VERIFY2(
            !sends().isEmpty() && sends().last().args == QStringList{QDir::toNativeSeparators(archive)},
            qPrintable(archive + " sent: " + (sends().isEmpty() ? QString() : sends().last().args.join(u' '))));
    }
    QVERIFY2(QFileInfo::exists(archive), qPrintable(messagesSeen()));

    const ArchiveSeen lab = openArchive(archive);
    const QString stem = (rigid ? "R_" : "") + base;
    QCOMPARE(missingFrom(lab.members, {stem + ".Pdf", stem + "_L.Pdf", stem + ".Csv"}), QStringList());
    membersNamedFor(lab.members, base);
    QCOMPARE(recordLine(lab.record, "Job Number"), "Job Number," + jobNumber);
    QCOMPARE(recordLine(lab.record, "Clinic Job Number"), QString("Clinic Job Number,"));
    QCOMPARE(recordLine(lab.record, "Client First Name"), "Client First Name," + firstName);
    // Nothing of the earlier client's record: names, number, notes, options,
    // measurements, dates and files.
    for (const char *earlierValue : {"Hale", "Nora", "DEMO0000", "Runs 10km", "Heel Lift Ext", "Sports", "Leather",
                                     "2.5B", "24/12/2026", "01/11/2026"})
        QVERIFY2(lab.record.filter(QString::fromLatin1(earlierValue)).isEmpty(),
                 qPrintable(QString::fromLatin1(earlierValue) + " in " + lab.record.join(" | ")));
    // Every file the record names is the clinic's, and went with the job.
    for (const char *line : {"PDF File Name", "Left Scan File Name", "Right Scan File Name"}) {
        const QString named = recordLine(lab.record, line);
        QVERIFY2(named.contains("\\Data\\DemoClinic\\"), qPrintable(named));
        QVERIFY2(lab.members.contains(namedFile(named)), qPrintable(named));
    }
    // The prescription the laboratory reads names no earlier job.
    const QString page = firstPageSent(archive, stem + ".Pdf", m_home->path("sent.Pdf"));
    QVERIFY2(page.contains(firstName) && !page.contains("Reprocessed") && !page.contains("Hale"), qPrintable(page));
    m_screens.take("earlier_record_" + intakeWindow + "_done", m_window.get());
}

// "MiniScanner (EVA)": a client scanned, prepared, a file number, notes and
// a heel lift typed and the script saved, then the prescription window
// closed with the window manager (its title bar's close). In the same intake
// window the next client, only the left foot scanned, prepared and sent:
// the laboratory gets the next client's job alone, no value or file of the
// last client's, the right foot none.
void TestWalkthrough::nextClientAfterTheWindowManagersClose()
{
    m_ui->calls.clear();
    newJobFor("DemoClinic");
    menu("mnuScanner2");
    auto *intake = qobject_cast<IntakeForm *>(windowRegistry().loaded("ScanForm2"));
    QVERIFY(intake && intake->isVisible());
    type(intake, "Text1", "Tess");
    type(intake, "Text2", "Ward");
    press(intake, "Command4");
    press(intake, "Command6");
    press(intake, "Command5");
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    auto *soft = qobject_cast<QWidget *>(windowRegistry().loaded("ScriptForm1"));
    QVERIFY(soft && soft->isVisible());
    control<QTabWidget>(soft, "SSTab1")->setCurrentIndex(0);
    type(soft, "Text48", "F-77");
    control<QTabWidget>(soft, "SSTab1")->setCurrentIndex(1);
    type(soft, "Text23_0", "7");
    control<QTabWidget>(soft, "SSTab1")->setCurrentIndex(2);
    auto *notes = control<QPlainTextEdit>(soft, "Text6");
    notes->setFocus();
    notes->selectAll();
    QTest::keyClicks(notes, "Tess heel spur");
    m_ui->files << m_demo + "/Tess_Ward_saved.Csv";
    press(soft, "Command8");
    QCOMPARE(lastStatus(), QString("Script File Saved"));
    m_screens.take("window_close_last_client", soft);

    // The title bar's close.
    QVERIFY(soft->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windowRegistry().isLoaded("ScriptForm1"));

    m_ui->calls.clear();
    const QString base = control<QLineEdit>(intake, "Text3")->text() + "_Uma_Reyes";
    type(intake, "Text1", "Uma");
    type(intake, "Text2", "Reyes");
    press(intake, "Command4");
    press(intake, "Command5");
    QVERIFY2(messages().isEmpty(), qPrintable(messagesSeen()));
    soft = qobject_cast<QWidget *>(windowRegistry().loaded("ScriptForm1"));
    QVERIFY(soft && soft->isVisible());
    QCOMPARE(control<QLineEdit>(soft, "Text48")->text(), QString());
    QCOMPARE(control<QLineEdit>(soft, "Text3_1")->text(), QString("None"));
    control<QTabWidget>(soft, "SSTab1")->setCurrentIndex(1);
    QCOMPARE(control<QLineEdit>(soft, "Text23_0")->text(), QString("0.0"));
    typeMeasurements(soft);
    m_screens.take("window_close_next_client", soft);

    m_ui->calls.clear();
    DialogAnswer accept("OptionForm", "Command2", m_screens, "window_close_confirmation");
    m_ui->answers << Answer::Yes // send now
                  << Answer::Yes; // delete the working files
    press(soft, "Command2");
    QCOMPARE(accept.shown, 1);
    QCOMPARE(m_window->statusText(), QString("Job Complete"));

    const QString archive = m_home->path("Jobs/" + base + ".Zip");
    QVERIFY2(QFileInfo::exists(archive), qPrintable(filesIn(m_home->path("Jobs")).join(u' ') + messagesSeen()));
    const ArchiveSeen lab = openArchive(archive);
    membersNamedFor(lab.members, base);
    QVERIFY2(lab.members.filter("Ward").isEmpty() && lab.members.filter("Tess").isEmpty(),
             qPrintable(lab.members.join(u' ')));
    QCOMPARE(missingFrom(lab.members, {base + ".Pdf", base + "_L.Pdf", base + ".Csv", "Reyes_Uma_L.Wrl"}),
             QStringList());
    const QStringList expected{"Clinic Job Number,",        "Client First Name,Uma", "Client Surname,Reyes",
                               "Right Scan File Name,None", "Heel Lift,0.0,0.0,mm",  "Notes,None,"};
    QCOMPARE(linesLike(lab.record, expected), expected);
    for (const char *last : {"Tess", "Ward", "F-77", "heel spur"})
        QVERIFY2(lab.record.filter(QString::fromLatin1(last)).isEmpty(), last);
    const QString page = firstPageSent(archive, base + ".Pdf", m_home->path("sent.Pdf"));
    QVERIFY2(page.contains("Uma") && !page.contains("Tess") && !page.contains("F-77") && !page.contains("heel spur"),
             qPrintable(page));
    m_screens.take("window_close_job_complete", m_window.get());
}

QTEST_MAIN(TestWalkthrough)
#include "tst_walkthrough.moc"
