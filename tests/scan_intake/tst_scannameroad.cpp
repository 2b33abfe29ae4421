// Scan names on the program as main() joins it, with the demo scanner: in
// every intake window, whatever the length of the client's names, the left
// and the right scan stay two files from the scan to the laboratory's
// archive.
#include "demoprogram.h"
#include "footviewinterface.h"
#include "intakeform.h"
#include "intakerows.h"
#include "modalanswer.h"
#include "paths.h"
#include "scriptrecord.h"
#include "zipreader.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// A client whose names make a scan name ("<surname>_<first name>_L") of a
// given length, or whose first name is cut where the side's letter follows.
struct ClientNames
{
    const char *label;
    QString surname;
    QString firstName;
};

QList<ClientNames> longClientNames()
{
    const QString surname = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff");
    const QString firstName = QStringLiteral("Anastasia-Konstantina-Maria"); // 65 characters with "_L"
    const QString longFirstName = firstName + u'-' + firstName + u'-' + firstName + u'-' + firstName;
    return {
        {"63 characters", surname, firstName.chopped(2)},
        {"64 characters", surname, firstName.chopped(1)},
        {"65 characters", surname, firstName},
        {"200 characters", (surname + surname + surname).left(100), longFirstName.left(97)},
        // Cut at its 64th letter, a dot, which a file name cannot end in.
        {"first name cut just before the side", QStringLiteral("Lee"),
         longFirstName.left(63) + QStringLiteral(".Marie")},
    };
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The line of a record that begins with `label` and a comma.
QString recordLine(const QStringList &record, const QString &label)
{
    for (const QString &line : record)
        if (line.startsWith(label + u','))
            return line;
    return QStringLiteral("<no line %1>").arg(label);
}

} // namespace

class TestScanNameRoad : public QObject
{
    Q_OBJECT

    static void click(QWidget *form, const char *name) { form->findChild<QPushButton *>(name)->click(); }

    static QString textOf(QWidget *form, const char *name)
    {
        auto *box = form->findChild<QLineEdit *>(name);
        return box ? box->text() : QStringLiteral("<missing>");
    }

    // What a user types into a box: the focus in it, the old text chosen,
    // then the keys.
    static void type(QWidget *form, const char *name, const QString &text)
    {
        auto *box = form->findChild<QLineEdit *>(name);
        QVERIFY2(box, name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

private slots:
    void cleanup()
    {
        windowRegistry().reset();
        setPrompter(nullptr);
    }

    // However long the client's names, each intake window keeps the feet
    // apart: the left and the right scan are two files, each holding its
    // foot's scan as the scanner left it, shown in its own view, named in
    // its own record line and sent in the archive.
    void bothFeetKeepTheirOwnScans_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("firstName");
        for (const IntakeVariant &row : intakeVariants())
            if (row.hasScanNameBoxes())
                for (const ClientNames &names : longClientNames())
                    QTest::addRow("%s, %s", qPrintable(row.menuCaption), names.label)
                        << row.window << names.surname << names.firstName;
    }
    void bothFeetKeepTheirOwnScans()
    {
        QFETCH(QString, window);
        QFETCH(QString, surname);
        QFETCH(QString, firstName);
        const IntakeVariant *row = intakeRow(window);
        QVERIFY(row);
        DemoProgram program;
        QVERIFY(program.start());
        QVERIFY(QDir().mkpath(Paths::defaultArchiveFolder())); // where a rigid job is saved
        const auto &ui = program.ui;
        auto *item = program.window.findChild<QAction *>(row->menuItem);
        QVERIFY(item);
        item->trigger();
        auto *intake = qobject_cast<IntakeForm *>(windowRegistry().loaded(window));
        QVERIFY(intake);
        intake->findChild<QLineEdit *>("Text1")->setText(firstName);
        intake->findChild<QLineEdit *>("Text2")->setText(surname);

        // Each foot's scan as its pick-up left it, before the next scan.
        QByteArray scanned[2];
        for (const IntakeButton &scan : row->scanButtons) {
            click(intake, qPrintable(scan.name));
            for (const Side side : bothSides)
                if (scansSide(scan.action, side))
                    scanned[side.index()] =
                        contentsOf(side == Side::Left ? currentJob().LeftScanFile : currentJob().RightScanFile);
        }

        QVERIFY2(ui->messages().isEmpty(), qPrintable(ui->messages().join(" | ")));
        // The boxes show the names as typed.
        QCOMPARE(textOf(intake, "Text9"), surname + u'_' + firstName + QStringLiteral("_L"));
        QCOMPARE(textOf(intake, "Text10"), surname + u'_' + firstName + QStringLiteral("_R"));
        const QString scans[2] = {currentJob().LeftScanFile, currentJob().RightScanFile};
        QVERIFY2(QFileInfo(scans[0]).canonicalFilePath() != QFileInfo(scans[1]).canonicalFilePath(),
                 qPrintable(scans[0]));
        QVERIFY(scanned[0] != scanned[1]);
        for (const Side side : bothSides) {
            const QString &scan = scans[side.index()];
            QVERIFY(!scanned[side.index()].isEmpty());
            QCOMPARE(contentsOf(scan), scanned[side.index()]);
            QVERIFY2(QFileInfo(scan).completeBaseName().endsWith(QStringLiteral("_") + side.letter()),
                     qPrintable(scan));
            FootView *view = loadedFootView(side);
            QVERIFY(view);
            QVERIFY2(view->windowTitle().endsWith(Get_File_Name(scan)), qPrintable(view->windowTitle()));
        }

        click(intake, qPrintable(row->prepare.name));
        QVERIFY2(ui->messages().isEmpty(), qPrintable(ui->messages().join(" | ")));
        const bool rigid = row->route.kind == JobKind::Rigid;
        QWidget *form = windowRegistry().loaded(rigid ? "ScriptForm2" : "ScriptForm1");
        QVERIFY(form && form->isVisible());
        if (rigid) {
            ui->answers << Prompter::Answer::No; // not on into the companion
            ModalAnswer accept("OptionForm_Rigid", "Command2");
            click(form, "Command3"); // "Save Job Locally"
            QCOMPARE(accept.shown, 1);
        } else {
            form->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
            type(form, "Text8_0", QStringLiteral("2"));
            type(form, "Text9_0", QStringLiteral("1"));
            type(form, "Text10_0", QStringLiteral("180"));
            type(form, "Text47_0", QStringLiteral("60"));
            ui->answers << Prompter::Answer::Yes // send now
                        << Prompter::Answer::Yes; // delete the working files
            ModalAnswer accept("OptionForm", "Command2");
            click(form, "Command2"); // "Submit Job to Laboratory"
            QCOMPARE(accept.shown, 1);
        }
        QVERIFY2(program.window.statusText() == QLatin1String("Job Complete"),
                 qPrintable(ui->messages().join(" | ") + " / " + program.window.statusText()));

        QStringList archives;
        for (const QString &folder : {Paths::jobsFolder(), Paths::defaultArchiveFolder()})
            for (const QString &name : QDir(folder).entryList({"*.Zip"}, QDir::Files))
                archives << folder + name;
        QCOMPARE(archives.size(), 1);
        const ZipReader zip(archives[0]);
        QStringList record;
        for (const ZipEntry &entry : zip.entries())
            if (entry.name.endsWith(".Csv", Qt::CaseInsensitive))
                record = QString::fromLatin1(zip.read(entry)).split("\r\n");
        for (const char *file : {"Scan", "Graphic"}) {
            QString named[2];
            for (const Side side : bothSides) {
                const QString line = recordLine(record, QString(side.name()) + ' ' + file + " File Name");
                named[side.index()] = line.section(u',', 1).section(u'\\', -1);
                QVERIFY2(
                    QFileInfo(named[side.index()]).completeBaseName().contains(QStringLiteral("_") + side.letter()),
                    qPrintable(line));
                QVERIFY2(zip.find(named[side.index()]), qPrintable(line));
            }
            QVERIFY2(named[0] != named[1], qPrintable(named[0]));
        }
        for (const Side side : bothSides) {
            const ZipEntry *sent = zip.find(Get_File_Name(scans[side.index()]));
            QVERIFY2(sent, qPrintable(scans[side.index()]));
            QCOMPARE(zip.read(*sent), scanned[side.index()]);
        }
    }
};

QTEST_MAIN(TestScanNameRoad)
#include "tst_scannameroad.moc"
