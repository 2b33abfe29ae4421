#include "appwindows.h"
#include "clientvalues.h"
#include "clock.h"
#include "demoprogram.h"
#include "jobevents.h"
#include "mainwindow.h"
#include "scriptedprompter.h"
#include "scriptform1.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "testhome.h"
#include "textfile.h"
#include "windowregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

// A new job from the main window reaches the real soft prescription window.
class TestNewJobSoftForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        windowRegistry().reset();
        setPrompter(nullptr);
        Clock::setSource({});
    }

    void newJobResetsTheSoftWindow()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\n\r\n");
        ScriptedPrompter::install();
        windowRegistry().reset();
        registerShellWindows();
        registerSoftWindows();

        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        QWidget *form = windowRegistry().window("ScriptForm1");
        QVERIFY(form);
        auto *text30 = form->findChild<QLineEdit *>("Text30");
        auto *check1 = form->findChild<QCheckBox *>("Check1");
        auto *option2 = form->findChild<QRadioButton *>("Option2");
        auto *option1 = form->findChild<QRadioButton *>("Option1");
        QVERIFY(text30 && check1 && option1 && option2);
        text30->setText("250");
        check1->setChecked(true);
        option2->setChecked(true);
        QSignalSpy newJob(&JobEvents::instance(), &JobEvents::newJobStarted); // the drawing panes clear

        window.New_Script();

        QCOMPARE(newJob.count(), 1);
        QCOMPARE(text30->text(), QString("0"));
        QVERIFY(!check1->isChecked());
        // The PFA shape stays with the PFA it qualifies, which a new job keeps.
        QVERIFY(option2->isChecked());
        QVERIFY(!form->isVisible());
        QCOMPARE(currentJob().JobNumber, QString("AB0042"));
        windowRegistry().reset();
    }

    // A new job in a working folder without an option table: the soft window
    // that nobody opened stays unloaded, so its table warning never shows.
    void newJobLeavesAnUnloadedSoftWindowAlone()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\n\r\n");
        auto ui = ScriptedPrompter::install();
        windowRegistry().reset();
        registerShellWindows();
        registerSoftWindows();

        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        currentJob().PriorityReturn = true;
        auto *mnuNew = window.findChild<QAction *>("mnuNew");
        QVERIFY(mnuNew);

        mnuNew->trigger();

        QCOMPARE(ui->messages(), QStringList{});
        QVERIFY(!windowRegistry().isLoaded("ScriptForm1"));
        QVERIFY(!currentJob().PriorityReturn);
        QCOMPARE(currentJob().JobNumber, QString("AB0042"));
        windowRegistry().reset();
    }

    // A new job started with a prescription window open, by "Files > New"
    // or the window's "Next Job": the client typed next is saved with the
    // new job's values, none of the last client's (file number, notes, heel
    // lift, scan position and its sign, e-mail choice), and with what a new
    // job keeps (PFA with its shape, met dome, a rigid flange) whole.
    void newJobWithAPrescriptionWindowOpen_data()
    {
        QTest::addColumn<bool>("rigid");
        QTest::addColumn<QString>("newJob"); // a menu item, or the window's button
        QTest::addColumn<QStringList>("expected"); // record lines of the next client
        const QStringList common{"Clinic Job Number,",           "Client First Name,Bo", "Client Surname,Okafor",
                                 "Podiatrist Name,Dr Ann Lee;Y", "Notes,None,",          "Heel Lift,0.0,0.0,mm"};
        const QStringList soft = common + QStringList{"Scan Position,0.0,0.0,deg", "PFA,5.0C,5.0C,mm", "MetDome,2,2"};
        const QStringList rigid = common + QStringList{"Scan Position,0,0,deg", "Medial Flange,3,3"};
        QTest::newRow("soft, Files > New") << false << "mnuNew" << soft;
        QTest::newRow("soft, Next Job") << false << "Command4" << soft;
        QTest::newRow("rigid, Files > New") << true << "mnuNew" << rigid;
        QTest::newRow("rigid, Next Job") << true << "Command4" << rigid;
    }
    void newJobWithAPrescriptionWindowOpen()
    {
        QFETCH(bool, rigid);
        QFETCH(QString, newJob);
        QFETCH(QStringList, expected);
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(9, 5, 3)); });
        DemoProgram program;
        QVERIFY(program.start());
        const auto &ui = program.ui;
        const char *prefix = rigid ? "r" : "";
        auto name = [&](const char *control) { return QString::fromLatin1(prefix) + QString::fromLatin1(control); };
        ui->answers << Prompter::Answer::Yes; // enter the script screen without scans
        program.window.findChild<QAction *>(rigid ? "mnuScript2" : "mnuScript1")->trigger();
        QWidget *form = windowRegistry().loaded(rigid ? "ScriptForm2" : "ScriptForm1");
        QVERIFY(form && form->isVisible());
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form)); // the keys go where the focus is

        // The last client, as typed.
        typeInto(form, name("Text38"), "Ida");
        typeInto(form, name("Text49"), "Voss");
        typeClientValues(form, rigid, "Ida heel spur");
        if (rigid)
            typeIntoGrid(static_cast<ScriptForm2 *>(form)->grid(), 17, "3"); // medial flange
        else
            form->findChild<QComboBox *>("Combo4_0")->setCurrentIndex(2); // met dome

        if (auto *item = program.window.findChild<QAction *>(newJob))
            item->trigger();
        else
            form->findChild<QPushButton *>(newJob)->click();
        QVERIFY2(ui->messages().size() == 1, qPrintable(ui->messages().join(" | ")));

        // The next client, into the window still open.
        QCOMPARE(windowRegistry().loaded(rigid ? "ScriptForm2" : "ScriptForm1"), form);
        typeInto(form, name("Text38"), "Bo");
        typeInto(form, name("Text49"), "Okafor");
        const QString record = program.home.path("Data/DemoClinic/next.Csv");
        ui->files << record;
        form->findChild<QPushButton *>("Command8")->click(); // Save Script

        QVERIFY2(ui->messages().size() == 1, qPrintable(ui->messages().join(" | ")));
        const QStringList lines = textfile::readLines(record);
        QStringList seen;
        for (const QString &line : expected) {
            const QString label = line.section(u',', 0, 0) + u',';
            const QStringList found = lines.filter(QRegularExpression("^" + QRegularExpression::escape(label)));
            seen << (found.isEmpty() ? "<no " + label + ">" : found.first());
        }
        QCOMPARE(seen, expected);
        for (const char *last : {"Ida", "Voss", "F-77", "heel spur", "-2.5", "7.0", ";N"})
            QVERIFY2(lines.filter(QString::fromLatin1(last)).isEmpty(), last);
    }
};

QTEST_MAIN(TestNewJobSoftForm)
#include "tst_newjob_softform.moc"
