// A screen reader arriving on a closed drop-down list says its caption and
// the entry it shows. Read over the accessibility bus, as a screen reader
// reads it, from another process, without opening any list: every list of
// the program's windows and dialogs gives the entry it shows as its text
// (its own, or its edit box's) and as the one selected entry of its list.
//
// The test runs on its own private session bus (it starts itself again
// under dbus-run-session), starts the accessibility bus there with its
// launcher, and shows the windows on X with the accessibility bridge on.
// Whatever of that is missing fails the test with the reason. Run it on a
// display of its own (xvfb-run, as tools/test.sh does): on a desktop's
// display Qt would join that desktop's accessibility bus instead.
#include "accessiblecaptions.h"
#include "cadviewdialogs.h"
#include "mainwindow.h"
#include "programparts.h"
#include "qtprompter.h"
#include "scriptedprompter.h"
#include "scriptform1.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/prctl.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <vector>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

const char *const kPrivateBusMark = "SOLVANE_LISTS_TEST_PRIVATE_BUS";

// One list as the bus should give it, or as it gave it, in one comparable line.
QString describe(const QJsonObject &list)
{
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// What a screen reader must hear of `combo`: its name, and the entry it
// shows as its text and as its list's only selected entry (none when no
// entry reads as the box shows).
QJsonObject expectedOnBus(QComboBox *combo)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(combo);
    const QString shown = combo->currentText();
    QJsonArray selected;
    if (combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        selected.append(shown);
    return {{QStringLiteral("name"), accessible ? accessible->text(QAccessible::Name) : QString()},
            {QStringLiteral("editable"), combo->isEditable()},
            {QStringLiteral("expanded"), false},
            {QStringLiteral("text"), shown},
            {QStringLiteral("selected"), selected}};
}

// The lists of `window` itself, those of its child windows aside.
QList<QComboBox *> listsOf(QWidget *window)
{
    QList<QComboBox *> out;
    for (QComboBox *combo : window->findChildren<QComboBox *>())
        if (combo->window() == window)
            out << combo;
    return out;
}

// Qt's page set-up shows its unit list ("Millimeters (mm)") with no caption
// on the screen, so it has none to be named by; its entry tells what it is.
bool showsNoCaption(const QComboBox *combo)
{
    return combo->objectName() == QLatin1String("unitCombo") && combo->parentWidget()
           && combo->parentWidget()->objectName() == QLatin1String("pageSetup");
}

QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

// What the bus and the window say of a window's lists, and why a reading failed.
struct Reading
{
    QStringList onBus;
    QStringList expected;
    QStringList opened; // lists whose popup was shown while they were read
    QStringList nameless; // lists without a caption to say
    QString failure;
};

} // namespace

class TestListsOnTheBus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    QProcess m_launcher;
    QString m_busAddress;
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MainForm> m_main;

    // Reads the lists of `window` over the bus, while the event loop runs so
    // that the program answers.
    Reading read(QWidget *window)
    {
        Reading r;
        const QList<QComboBox *> lists = listsOf(window);
        for (QComboBox *combo : lists) {
            const QJsonObject expected = expectedOnBus(combo);
            r.expected << describe(expected);
            if (expected.value(QStringLiteral("name")).toString().isEmpty() && !showsNoCaption(combo))
                r.nameless << combo->objectName();
        }
        r.expected = sorted(r.expected);

        // An event loop of its own answers each call of the reader at once.
        QProcess reader;
        QEventLoop loop;
        connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
        connect(&reader, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        reader.start(QStringLiteral(SOLVANE_ATSPI_LISTS),
                     {m_busAddress, QString::number(QCoreApplication::applicationPid()), window->windowTitle()});
        loop.exec();
        if (reader.state() != QProcess::NotRunning) {
            reader.kill();
            reader.waitForFinished();
            r.failure = QStringLiteral("the bus reader did not finish");
            return r;
        }
        if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
            r.failure = QString::fromLocal8Bit(reader.readAllStandardError()).trimmed();
            return r;
        }
        for (const QJsonValue &list : QJsonDocument::fromJson(reader.readAllStandardOutput()).array())
            r.onBus << describe(list.toObject());
        r.onBus = sorted(r.onBus);
        for (QComboBox *combo : lists)
            if (combo->view()->isVisible())
                r.opened << combo->objectName();
        return r;
    }

    // Opens a modal dialog with `open`, reads the one called `title` while
    // it is up, then closes every dialog `open` brought up, the innermost
    // first. Each step runs in the innermost event loop, that of the dialog
    // on top.
    Reading readModal(const std::function<void()> &open, const QString &title)
    {
        Reading r;
        r.failure = QStringLiteral("no dialog \"%1\" came up").arg(title);
        bool reading = false;
        bool done = false;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || reading)
                return;
            if (done) {
                dialog->close();
                return;
            }
            if (dialog->windowTitle() == title && dialog->windowHandle() && dialog->windowHandle()->isExposed()) {
                reading = true;
                r = read(dialog);
                reading = false;
                done = true;
            }
        });
        watcher.start(20);
        QTimer::singleShot(30000, this, [&done] { done = true; });
        open();
        return r;
    }

    QWidget *openWindow(const QString &name)
    {
        if (name == QLatin1String("MainForm")) {
            m_main = std::make_unique<MainForm>();
            if (m_main->Form_Load(QString()) != StartupOutcome::Ready)
                return nullptr;
            m_main->show();
            return m_main.get();
        }
        if (name == QLatin1String("ScriptForm1"))
            return openScriptForm1();
        if (name == QLatin1String("ScriptForm2"))
            return openScriptForm2();
        return windowRegistry().show(name);
    }

    static void checkReading(const Reading &r)
    {
        QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
        QVERIFY2(r.opened.isEmpty(), qPrintable(QStringLiteral("opened: ") + r.opened.join(u' ')));
        QVERIFY2(r.nameless.isEmpty(), qPrintable(QStringLiteral("no caption: ") + r.nameless.join(u' ')));
        QStringList wrong;
        for (const QString &list : r.expected)
            if (!r.onBus.contains(list))
                wrong << QStringLiteral("\n  expected %1").arg(list);
        for (const QString &list : r.onBus)
            if (!r.expected.contains(list))
                wrong << QStringLiteral("\n  on the bus %1").arg(list);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QString())));
        QCOMPARE(r.onBus, r.expected);
    }

    // The windows whose lists the table reads.
    static QStringList windowsWithLists()
    {
        return {QStringLiteral("MainForm"),   QStringLiteral("ScanForm"),    QStringLiteral("ScanForm2"),
                QStringLiteral("ScanForm3"),  QStringLiteral("ScanForm4"),   QStringLiteral("ScanForm5"),
                QStringLiteral("ScanForm6"),  QStringLiteral("ScriptForm1"), QStringLiteral("ScriptForm2"),
                QStringLiteral("VerifyForm"), QStringLiteral("GraphicForm"), QStringLiteral("Browser")};
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus");
        QVERIFY2(QFileInfo(QStringLiteral(SOLVANE_ATSPI_BUS_LAUNCHER)).isExecutable(),
                 "at-spi-bus-launcher is missing: install at-spi2-core (tools/install-deps.sh)");
        QVERIFY(m_runtime.isValid());

        // Kept off the X display: the launcher would publish its bus on the
        // display's root window, where other programs on it would find it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_launcher.setProcessEnvironment(env);
        m_launcher.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_launcher.setProcessChannelMode(QProcess::ForwardedChannels);
        m_launcher.start(QStringLiteral(SOLVANE_ATSPI_BUS_LAUNCHER), {QStringLiteral("--launch-immediately")});
        QVERIFY2(m_launcher.waitForStarted(), qPrintable(m_launcher.errorString()));
        const QString service = QStringLiteral("org.a11y.Bus");
        QVERIFY2(QTest::qWaitFor(
                     [&] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(service); }, 30000),
                 "the accessibility bus launcher did not start its bus");
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            service, QStringLiteral("/org/a11y/bus"), service, QStringLiteral("GetAddress")));
        QVERIFY2(address.isValid() && !address.value().isEmpty(), qPrintable(address.error().message()));
        m_busAddress = address.value();
    }
    void cleanupTestCase()
    {
        m_launcher.terminate();
        if (!m_launcher.waitForFinished())
            m_launcher.kill();
    }

    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_home->write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinicA\r\nClinicA\r\nClinicB\r\n");
        m_home->write("Podiatrist.Cfg", "Podiatrists\r\nDr Ann Lee\r\nDr Bo Kim\r\nEnd\r\n");
        m_home->write("Clinic.Cfg", "Clinics\r\nNorth Clinic\r\nSouth Clinic\r\nEnd\r\n");
        QDir().mkpath(m_home->path("Data/ClinicA"));
        QDir().mkpath(m_home->path("Data/ClinicB"));
        ScriptedPrompter::install();
        windowRegistry().reset();
        joinProgramParts();
        currentJob().CurrentFolder = m_home->path("Data/ClinicA");
        currentJob().CurrentFoot = QStringLiteral("Left");
    }
    void cleanup()
    {
        windowRegistry().reset();
        m_main.reset();
        m_home.reset();
    }

    void windowsListsTellTheirEntries_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &window : windowsWithLists())
            QTest::newRow(qPrintable(window)) << window;
    }
    void windowsListsTellTheirEntries()
    {
        QFETCH(QString, window);
        QWidget *shown = openWindow(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY2(!listsOf(shown).isEmpty(), "the window holds no list");
        checkReading(read(shown));
    }

    // The dialogs: Qt's own, which the program shows, and those of the
    // drawing control.
    void dialogsListsTellTheirEntries_data()
    {
        using Open = std::function<void()>;
        QTest::addColumn<Open>("open");
        QTest::addColumn<QString>("title");
        const Prompter::FileRequest request{QStringLiteral("Open Script"), QString(), QString(),
                                            QStringLiteral("CSV File (*.Csv)|*.Csv|All Files (*.*)|*.*"),
                                            QStringLiteral("Csv")};
        QTest::newRow("open file") << Open([request] { QtPrompter().openFile(request); }) << request.title;
        QTest::newRow("save file") << Open([request] { QtPrompter().saveFile(request); }) << request.title;
        const Open print = [] {
            QPrinter printer;
            QtPrompter().printDialog(printer);
        };
        QTest::newRow("print") << print << "Print";
        // Its "Properties" button opens the page set-up.
        QTest::newRow("print properties") << Open([print] {
            QTimer::singleShot(0, [] {
                if (QWidget *dialog = QApplication::activeModalWidget())
                    if (auto *properties = dialog->findChild<QPushButton *>(QStringLiteral("properties")))
                        properties->click();
            });
            print();
        }) << "Printer Properties";
        const cad::LayerTable layers{{{QStringLiteral("0")}, {QStringLiteral("Outline")}, {QStringLiteral("Notes")}},
                                     2};
        QTest::newRow("layers") << Open([layers] { cad::QtCommandDialogs(nullptr).layers(layers); }) << "Layers";
        QTest::newRow("text style") << Open([] {
            cad::TextStyleChoice style;
            style.style.fontFile = QStringLiteral("Arial.ttf");
            cad::QtCommandDialogs(nullptr).textStyle(style);
        }) << "Text Style";
        QTest::newRow("properties") << Open([layers] {
            cad::QtCommandDialogs(nullptr).properties(
                {1, QStringLiteral("Notes")},
                {QStringLiteral("0"), QStringLiteral("Outline"), QStringLiteral("Notes")});
        }) << "Properties";
    }
    void dialogsListsTellTheirEntries()
    {
        QFETCH(std::function<void()>, open);
        QFETCH(QString, title);
        const Reading r = readModal(open, title);
        QVERIFY2(!r.expected.isEmpty() || !r.failure.isEmpty(), "the dialog holds no list");
        checkReading(r);
    }

    // The table above reads every window of the program that holds a list.
    void everyWindowWithListsIsRead()
    {
        QStringList withLists;
        for (const QString &name : programWindowNames()) {
            QWidget *window = windowRegistry().window(name);
            if (window && !listsOf(window).isEmpty())
                withLists << name;
        }
        QVERIFY(withLists.size() > 5);
        for (const QString &name : withLists)
            QVERIFY2(windowsWithLists().contains(name), qPrintable(name));
    }
};

// Starts the test again under a private session bus of its own, so that
// nothing of it meets a desktop's buses, then runs it on X.
int main(int argc, char *argv[])
{
    if (!std::getenv(kPrivateBusMark)) {
        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0) {
            std::perror("tst_listsonthebus: /proc/self/exe");
            return 1;
        }
        self[length] = '\0';
        setenv(kPrivateBusMark, "1", 1);
        std::vector<char *> command{const_cast<char *>(SOLVANE_DBUS_RUN_SESSION), const_cast<char *>("--"), self};
        for (int i = 1; i < argc; ++i)
            command.push_back(argv[i]);
        command.push_back(nullptr);
        execv(command[0], command.data());
        std::fprintf(stderr,
                     "tst_listsonthebus: cannot start \"%s\" (%s): the test needs a private session bus; install "
                     "dbus-daemon (tools/install-deps.sh)\n",
                     command[0], std::strerror(errno));
        return 1;
    }
    if (!std::getenv("DISPLAY")) {
        std::fputs("tst_listsonthebus: no X display: run it under xvfb-run (tools/test.sh does)\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    installAccessibleCaptions();
    TestListsOnTheBus test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listsonthebus.moc"
