// A box that shows a placeholder ("FirstName", "None" in the notes) takes
// what is typed in the placeholder's place however the user comes into it:
// with a click (where the box has no click rule of its own; the name boxes
// empty on a click) and as the first focus of a window that opens on it.
#include "jobnames.h"
#include "placeholderselects.h"
#include "programparts.h"
#include "scriptedprompter.h"
#include "scriptform1.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

// What the box holds and what of it is selected, as an assistive tool reads
// a one-line and a several-line box alike.
QString textOf(QWidget *box)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    return text->text(0, text->characterCount());
}

QString selectedTextOf(QWidget *box)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    int start = 0;
    int end = 0;
    if (text->selectionCount() > 0)
        text->selection(0, &start, &end);
    return text->text(start, end);
}

// Where a click lands: a several-line box takes it on its viewport.
QWidget *clickTarget(QWidget *box)
{
    if (auto *lines = qobject_cast<QPlainTextEdit *>(box))
        return lines->viewport();
    return box;
}

const QStringList kIntakeWindows = {QStringLiteral("ScanForm"),  QStringLiteral("ScanForm2"),
                                    QStringLiteral("ScanForm3"), QStringLiteral("ScanForm4"),
                                    QStringLiteral("ScanForm5"), QStringLiteral("ScanForm6")};

} // namespace

class TestPlaceholderBoxes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;

    // The window as the program opens it, active.
    static QWidget *open(const QString &window)
    {
        QWidget *shown = window == QLatin1String("ScriptForm1")   ? openScriptForm1()
                         : window == QLatin1String("ScriptForm2") ? openScriptForm2()
                                                                  : windowRegistry().show(window);
        if (shown) {
            QApplication::setActiveWindow(shown);
            if (!QTest::qWaitForWindowActive(shown))
                return nullptr;
        }
        return shown;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_home->write("Podiatrist.Cfg", "Podiatrists\r\nDr Ann Lee\r\nEnd\r\n");
        ScriptedPrompter::install();
        windowRegistry().reset();
        joinProgramParts();
        // A new job's, as the last one's names were typed over.
        currentJob() = ScriptRecord{};
        currentJob().ClientFirstName = kPlaceholderFirstName;
        currentJob().ClientSurname = kPlaceholderSurname;
        currentJob().CurrentFolder = m_home->path("Data");
        currentJob().CurrentFoot = QStringLiteral("Left");
    }
    void cleanup()
    {
        windowRegistry().reset();
        m_home.reset();
    }

    // Every box of the windows that shows a placeholder as a new job opens.
    void aClickIntoAPlaceholderLetsTypingReplaceIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tab"); // of a prescription window; -1: none
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("clickEmpties"); // the box's own click rule
        QTest::newRow("EVA Notes") << "ScriptForm1" << 2 << "Text6"
                                   << "None" << false;
        QTest::newRow("EVA first name") << "ScriptForm1" << 0 << "Text38"
                                        << "FirstName" << true;
        QTest::newRow("EVA surname") << "ScriptForm1" << 0 << "Text49"
                                     << "Surname" << true;
        QTest::newRow("rigid first name") << "ScriptForm2" << 0 << "rText38"
                                          << "FirstName" << true;
        QTest::newRow("rigid surname") << "ScriptForm2" << 0 << "rText49"
                                       << "Surname" << true;
        for (const QString &window : kIntakeWindows) {
            const QString surname =
                window == QLatin1String("ScanForm") ? QStringLiteral("SurName") : QStringLiteral("Surname");
            QTest::newRow(qPrintable(window + QStringLiteral(" first name"))) << window << -1 << "Text1"
                                                                              << "FirstName" << true;
            QTest::newRow(qPrintable(window + QStringLiteral(" surname")))
                << window << -1 << "Text2" << surname << true;
            if (window == QLatin1String("ScanForm"))
                continue;
            QTest::newRow(qPrintable(window + QStringLiteral(" left scan name"))) << window << -1 << "Text9"
                                                                                  << "ScanLeft" << false;
            QTest::newRow(qPrintable(window + QStringLiteral(" right scan name"))) << window << -1 << "Text10"
                                                                                   << "ScanRight" << false;
        }
    }
    void aClickIntoAPlaceholderLetsTypingReplaceIt()
    {
        QFETCH(QString, window);
        QFETCH(int, tab);
        QFETCH(QString, boxName);
        QFETCH(QString, placeholder);
        QFETCH(bool, clickEmpties);
        QWidget *shown = open(window);
        QVERIFY(shown);
        if (tab >= 0)
            shown->findChild<QTabWidget *>()->setCurrentIndex(tab);
        auto *box = shown->findChild<QWidget *>(boxName);
        QVERIFY(box);
        QCOMPARE(textOf(box), placeholder);

        // A click into the box, away from its start, as a user clicks.
        QWidget *target = clickTarget(box);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QVERIFY(box->hasFocus());
        QCoreApplication::processEvents(); // what the box does on the click, done
        if (clickEmpties) {
            QCOMPARE(textOf(box), QString());
        } else {
            QCOMPARE(textOf(box), placeholder);
            QCOMPARE(selectedTextOf(box), placeholder);
        }
        QTest::keyClicks(box, QStringLiteral("Runs 10km"));
        QCOMPARE(textOf(box), QStringLiteral("Runs 10km"));
    }

    // A box holding what was typed keeps its caret where a click puts it.
    void aClickIntoTypedTextPlacesTheCaret()
    {
        QWidget *shown = open(QStringLiteral("ScriptForm1"));
        QVERIFY(shown);
        shown->findChild<QTabWidget *>()->setCurrentIndex(2);
        auto *notes = shown->findChild<QPlainTextEdit *>(QStringLiteral("Text6"));
        QVERIFY(notes);
        notes->setPlainText(QStringLiteral("Runs"));
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, notes->viewport()->rect().center());
        QCoreApplication::processEvents();
        QVERIFY(!notes->textCursor().hasSelection());
        QTest::keyClicks(notes, QStringLiteral(" 10km"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("Runs 10km"));
    }

    // Where a window opens with the focus in a box, and typing there: a
    // placeholder is replaced, never added to.
    void aWindowOpeningOnAPlaceholderSelectsIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("firstFocus"); // a box showing a placeholder; empty: none
        QTest::newRow("ScanForm") << "ScanForm"
                                  << "Text1";
        for (const QString &window : kIntakeWindows.mid(1))
            QTest::newRow(qPrintable(window)) << window << "";
        QTest::newRow("ScriptForm1") << "ScriptForm1"
                                     << "";
        QTest::newRow("ScriptForm2") << "ScriptForm2"
                                     << "";
    }
    void aWindowOpeningOnAPlaceholderSelectsIt()
    {
        QFETCH(QString, window);
        QFETCH(QString, firstFocus);
        QWidget *shown = open(window);
        QVERIFY(shown);
        QCoreApplication::processEvents(); // what the box does on the focus, done
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(showsPlaceholder(focus) ? focus->objectName() : QString(), firstFocus);
        if (firstFocus.isEmpty())
            return;
        const QString placeholder = textOf(focus);
        QCOMPARE(selectedTextOf(focus), placeholder);
        QTest::keyClicks(focus, QStringLiteral("Anna"));
        QCOMPARE(textOf(focus), QStringLiteral("Anna"));
    }

    // Tab round the whole window back into a name box that still shows its
    // placeholder: typing replaces it.
    void tabbingRoundIntoAPlaceholderSelectsIt_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Tab") << Qt::Key_Tab;
        QTest::newRow("Shift+Tab") << Qt::Key_Backtab;
    }
    void tabbingRoundIntoAPlaceholderSelectsIt()
    {
        QFETCH(Qt::Key, key);
        QWidget *shown = open(QStringLiteral("ScanForm"));
        QVERIFY(shown);
        auto *firstName = shown->findChild<QLineEdit *>(QStringLiteral("Text1"));
        QVERIFY(firstName);
        QTRY_VERIFY(firstName->hasFocus());
        int steps = 0;
        do {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCoreApplication::processEvents();
        } while (!firstName->hasFocus() && ++steps < 100);
        QVERIFY(steps > 1);
        QVERIFY(firstName->hasFocus());
        QCOMPARE(firstName->text(), QStringLiteral("FirstName"));
        QTest::keyClicks(firstName, QStringLiteral("Anna"));
        QCOMPARE(firstName->text(), QStringLiteral("Anna"));
    }
};

QTEST_MAIN(TestPlaceholderBoxes)

#include "tst_placeholderboxes.moc"
