// A client's job handed on by an intake window after the last client's job
// was left in every way a clinic leaves one, on every intake road: what the
// next client's job sends (its record, documents and archive, and every
// question on the way) is, value by value and file by file, what the same
// client's job sends on a program that saw no other client.
#include "clientvalues.h"
#include "clock.h"
#include "demoprogram.h"
#include "intakeform.h"
#include "intakevariants.h"
#include "modalanswer.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "textfile.h"
#include "zipreader.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace {

// How the last client's job was left before the next client came.
enum class Leave {
    Quit, // "QUIT" in the prescription window
    WindowClose, // the window manager's close of the prescription window
    SaveScriptThenClose, // "Save Script", then the window manager's close
    SubmitQuitThenClose, // "Submit Job to Laboratory", "Quit" in the order summary, then the close
    IntakeReopened, // the intake window closed and opened again from the "Scanner" menu
    NextJob, // "Next Job" in the prescription window
};

const std::pair<Leave, const char *> kLeaves[] = {
    {Leave::Quit, "QUIT"},
    {Leave::WindowClose, "window manager's close"},
    {Leave::SaveScriptThenClose, "Save Script, then close"},
    {Leave::SubmitQuitThenClose, "Submit, Quit the order, then close"},
    {Leave::IntakeReopened, "intake window reopened"},
    {Leave::NextJob, "Next Job"},
};

const IntakeVariant *variantOf(const QString &window)
{
    for (const IntakeVariant &variant : intakeVariants())
        if (variant.window == window)
            return &variant;
    return nullptr;
}

QString prescriptionOf(const IntakeVariant &variant)
{
    switch (variant.route.opens) {
    case PrepareOpens::Soft: return QStringLiteral("ScriptForm1");
    case PrepareOpens::Rigid: return QStringLiteral("ScriptForm2");
    case PrepareOpens::Nothing: break;
    }
    return {};
}

void press(QWidget *window, const QString &button)
{
    auto *b = window ? window->findChild<QPushButton *>(button) : nullptr;
    QVERIFY2(b, qPrintable(button));
    b->click();
}

void makeActive(QWidget *window)
{
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The texts of every page of a document.
QString pdfText(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    if (pdf.status() != QPdfDocument::Status::Ready)
        return QStringLiteral("<no document>");
    QStringList pages;
    for (int page = 0; page < pdf.pageCount(); ++page)
        pages << pdf.getAllText(page).text();
    return pages.join(QStringLiteral(" | "));
}

} // namespace

class TestNewClientRoads : public QObject
{
    Q_OBJECT

    // What one run of the next client's job sent, told as lines in which
    // what differs between two runs of one job by its nature (the job's
    // number, the real time of the scans, the working folder) is named
    // instead of given.
    QStringList m_fresh;
    QString m_freshFor;

    static IntakeForm *openIntake(DemoProgram &program, const IntakeVariant &variant)
    {
        program.window.findChild<QAction *>(variant.menuItem)->trigger();
        return qobject_cast<IntakeForm *>(windowRegistry().loaded(variant.window));
    }

    static void nameClient(IntakeForm *intake, const QString &first, const QString &surname)
    {
        intake->findChild<QLineEdit *>("Text1")->setText(first);
        intake->findChild<QLineEdit *>("Text2")->setText(surname);
    }

    // The last client: sizes 5 and 6 chosen and the gender changed in the
    // intake window, both feet scanned, the script prepared, and in the
    // prescription window a file number, notes, a heel lift, a signed scan
    // position, a PFA with its shape and no confirmation e-mail.
    static void lastClient(DemoProgram &program, const IntakeVariant &variant)
    {
        IntakeForm *intake = openIntake(program, variant);
        QVERIFY(intake);
        nameClient(intake, "Ida", "Voss");
        for (const auto &[list, size] : {std::pair{"Combo1_0", "5"}, std::pair{"Combo1_1", "6"}}) {
            auto *sizes = intake->findChild<QComboBox *>(list);
            QVERIFY(sizes && sizes->findText(size) >= 0);
            sizes->setCurrentIndex(sizes->findText(size));
        }
        QTest::mouseDClick(intake->findChild<QLineEdit *>("Text8"), Qt::LeftButton);
        QCOMPARE(currentJob().Gender, QStringLiteral("Female"));
        for (const IntakeButton &scan : variant.scanButtons)
            press(intake, scan.name);
        press(intake, variant.prepare.name);
        const bool rigid = variant.route.opens == PrepareOpens::Rigid;
        QWidget *form = windowRegistry().loaded(prescriptionOf(variant));
        QVERIFY(form && form->isVisible());
        makeActive(form);
        typeClientValues(form, rigid, "Ida heel spur");
        if (rigid)
            typeIntoGrid(static_cast<ScriptForm2 *>(form)->grid(), 46, "4"); // inversion
    }

    static void leaveLastClient(DemoProgram &program, const IntakeVariant &variant, Leave leave)
    {
        QWidget *form = windowRegistry().loaded(prescriptionOf(variant));
        QVERIFY(form);
        const bool rigid = variant.route.opens == PrepareOpens::Rigid;
        switch (leave) {
        case Leave::Quit: press(form, "Command1"); break;
        case Leave::WindowClose: form->close(); break;
        case Leave::SaveScriptThenClose:
            program.ui->files << program.home.path("Data/DemoClinic/Ida_Voss_saved.Csv");
            press(form, "Command8");
            form->close();
            break;
        case Leave::SubmitQuitThenClose: {
            ModalAnswer quit(rigid ? "OptionForm_Rigid" : "OptionForm", "Command1");
            press(form, "Command2");
            QCOMPARE(quit.shown, 1);
            form->close();
            break;
        }
        case Leave::IntakeReopened:
            press(windowRegistry().loaded(variant.window), "Command2");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!windowRegistry().isLoaded(variant.window));
            break;
        case Leave::NextJob: press(form, "Command4"); break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The next client in `variant`'s window (opened when it is not open):
    // the left foot scanned (the LSR scanner takes both), the script
    // prepared and the job saved locally, every question answered as a
    // clinic answers it. What the job sent, and was asked, as lines.
    static QStringList nextClient(DemoProgram &program, const IntakeVariant &variant)
    {
        program.ui->calls.clear();
        auto *intake = qobject_cast<IntakeForm *>(windowRegistry().loaded(variant.window));
        if (!intake)
            intake = openIntake(program, variant);
        if (!intake)
            return {QStringLiteral("<no intake window>")};
        nameClient(intake, "Bo", "Okafor");
        if (!variant.scanButtons.empty() && !variant.general())
            press(intake, variant.scanButtons.front().name);
        press(intake, variant.prepare.name);
        QStringList sent;
        QString record = currentJob().PreparedCsvFile;
        if (variant.general()) {
            record = currentJob().CsvFile;
        } else {
            QWidget *form = windowRegistry().loaded(prescriptionOf(variant));
            if (!form)
                return {QStringLiteral("<no prescription window>")};
            ModalAnswer accept(variant.route.opens == PrepareOpens::Rigid ? "OptionForm_Rigid" : "OptionForm",
                               "Command2");
            press(form, "Command3"); // Save Job Locally
            sent << QStringLiteral("order summaries: %1").arg(accept.shown);
        }
        for (const ScriptedPrompter::Call &call : std::as_const(program.ui->calls))
            sent << call.kind + u' ' + call.title + QStringLiteral(": ") + call.text;
        if (variant.general()) {
            sent << QStringLiteral("record:") << textfile::readLines(record);
        } else {
            const QDir archives(program.home.path("Archive"));
            const QStringList found = archives.entryList({"*Bo_Okafor*"}, QDir::Files);
            sent << QStringLiteral("archives: ") + found.join(u' ');
            if (found.size() == 1)
                sent << archiveLines(archives.filePath(found.first()));
        }
        return named(sent, program);
    }

    // Every member of an archive: a record by its lines, a document by its
    // texts, a model by its size (it names the working folder it was written
    // in and carries a check of itself), any other file by its size and
    // digest (a scan's by its shape: the comments a scanner adds after its
    // header name the time of the scan).
    static QStringList archiveLines(const QString &path)
    {
        QStringList lines;
        const ZipReader zip(path);
        for (const ZipEntry &entry : zip.entries()) {
            QByteArray bytes = zip.read(entry);
            if (entry.name.endsWith(QLatin1String(".wrl"), Qt::CaseInsensitive)) {
                QList<QByteArray> shape = bytes.split('\n');
                shape.erase(std::remove_if(shape.begin() + 1, shape.end(),
                                           [](const QByteArray &line) { return line.trimmed().startsWith('#'); }),
                            shape.end());
                bytes = shape.join('\n');
            }
            lines << QStringLiteral("member ") + entry.name;
            if (entry.name.endsWith(QLatin1String(".Csv"), Qt::CaseInsensitive))
                lines << QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
            else if (entry.name.endsWith(QLatin1String(".Pdf"), Qt::CaseInsensitive))
                lines << pdfText(bytes);
            else if (entry.name.endsWith(QLatin1String(".Lcf"), Qt::CaseInsensitive))
                lines << QStringLiteral("%1 bytes").arg(bytes.size());
            else
                lines << QStringLiteral("%1 bytes, %2")
                             .arg(bytes.size())
                             .arg(QString::fromLatin1(
                                 QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
        }
        return lines;
    }

    // The lines with the job's number, the scans' real times and the working
    // folder named.
    static QStringList named(QStringList lines, const DemoProgram &program)
    {
        static const QRegularExpression time(QStringLiteral("\\b\\d{1,2}:\\d\\d:\\d\\d\\b"));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        for (QString &line : lines) {
            line.replace(program.home.root(), QStringLiteral("<home>"));
            line.replace(QDir::toNativeSeparators(program.home.root()), QStringLiteral("<home>"));
            line.replace(time, QStringLiteral("<time>"));
            line.replace(today, QStringLiteral("<today>"));
        }
        // The number the next client's job was given, whichever it is.
        static const QRegularExpression number(QStringLiteral("DEMO\\d{4}"));
        for (QString &line : lines)
            line.replace(number, QStringLiteral("<job>"));
        return lines;
    }

    static QStringList fresh(const IntakeVariant &variant)
    {
        windowRegistry().reset();
        currentJob() = ScriptRecord{};
        DemoProgram program;
        if (!program.start() || !QDir().mkpath(program.home.path("Archive")))
            return {QStringLiteral("<no program>")};
        return nextClient(program, variant);
    }

private slots:
    void init()
    {
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(9, 5, 3)); });
    }
    void cleanup()
    {
        windowRegistry().reset();
        setPrompter(nullptr);
        Clock::setSource({});
    }

    void nextClientSendsAFreshJob_data()
    {
        QTest::addColumn<QString>("lastWindow"); // where the last client was
        QTest::addColumn<QString>("nextWindow"); // where the next client comes
        QTest::addColumn<int>("leave");
        for (const IntakeVariant &variant : intakeVariants()) {
            // The general window opens no prescription window: its next
            // client follows a client of the MiniScanner (EVA).
            const QString last = variant.general() ? QStringLiteral("ScanForm2") : variant.window;
            for (const auto &[leave, how] : kLeaves)
                QTest::addRow("%s after %s, %s", qPrintable(variant.menuCaption),
                              qPrintable(variantOf(last)->menuCaption), how)
                    << last << variant.window << int(leave);
        }
    }

    void nextClientSendsAFreshJob()
    {
        QFETCH(QString, lastWindow);
        QFETCH(QString, nextWindow);
        QFETCH(int, leave);
        const IntakeVariant *last = variantOf(lastWindow);
        const IntakeVariant *next = variantOf(nextWindow);
        QVERIFY(last && next);
        if (m_freshFor != nextWindow) {
            m_fresh = fresh(*next);
            m_freshFor = nextWindow;
        }

        windowRegistry().reset();
        currentJob() = ScriptRecord{};
        DemoProgram program;
        QVERIFY(program.start());
        QVERIFY(QDir().mkpath(program.home.path("Archive")));
        lastClient(program, *last);
        leaveLastClient(program, *last, Leave(leave));
        if (QTest::currentTestFailed())
            return;
        const QStringList sent = nextClient(program, *next);

        QCOMPARE(sent, m_fresh);
        for (const char *lastValue : {"Ida", "Voss", "F-77", "heel spur", "7.0", "-2.5", ";N"})
            QVERIFY2(sent.filter(QString::fromLatin1(lastValue)).isEmpty(), lastValue);
    }
};

QTEST_MAIN(TestNewClientRoads)
#include "tst_newclientroads.moc"
