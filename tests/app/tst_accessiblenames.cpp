// Every control a user fills is found by its caption: the accessible name a
// screen reader or an automated check reads is the caption, never what the
// control holds at the moment.
#include "accessiblecaptions.h"
#include "programparts.h"
#include "scriptedprompter.h"
#include "scriptform1.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<void(QComboBox *, QComboBox *)>)

namespace {

// What the control's caption is: the name the window gave it, else the text
// of the label that is its buddy; empty when it has neither.
QString captionOf(QWidget *control, const QList<QLabel *> &labels)
{
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    for (QLabel *label : labels)
        if (label->buddy() == control)
            return label->text().remove(u'&');
    return {};
}

// Shown, or on a tab page that another tab hides for now.
bool onShow(QWidget *control, QWidget *window)
{
    for (QWidget *w = control; w && w != window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<QStackedWidget *>(w->parentWidget()))
            return false;
    return true;
}

// The controls of `window` a user fills in, on every tab: boxes, lists, spin
// boxes and several-line boxes (a list's own line is part of the list).
QList<QWidget *> fillableControls(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const bool fillable = qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                              || qobject_cast<QPlainTextEdit *>(w)
                              || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget())
                                  && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()));
        if (fillable && onShow(w, window) && w->isEnabled())
            out << w;
    }
    return out;
}

// The entries of `combo`'s popup list that are selected, as an assistive
// tool reads them while the list is closed.
QStringList selectedEntries(const QComboBox *combo)
{
    QStringList out;
    for (const QModelIndex &entry : combo->view()->selectionModel()->selectedIndexes())
        out << entry.data().toString();
    return out;
}

// The shown entry, as the one selected entry: none when the box shows no entry.
QStringList shownEntry(const QComboBox *combo)
{
    const QString shown = combo->currentText();
    if (combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        return {};
    return {shown};
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    // As main() installs them, over the application's own.
    void initTestCase()
    {
        installAccessibleCaptions();
        installAccessibleCaptions();
    }
    void cleanup() { windowRegistry().reset(); }

    void windowsFillableControlsAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *name : {"ScanForm", "ScanForm2", "ScanForm3", "ScanForm4", "ScanForm5", "ScanForm6",
                                 "ScriptForm1", "ScriptForm2"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void windowsFillableControlsAreNamedByTheirCaptions()
    {
        QFETCH(QString, window);
        TestHome home;
        auto ui = ScriptedPrompter::install();
        home.write("Podiatrist.Cfg", "Dr Ann Lee\r\n");
        home.write("Clinic.Cfg", "DemoClinic\r\n");
        windowRegistry().reset();
        joinProgramParts();
        currentJob().CurrentFolder = home.path("Data");
        QWidget *shown = window == QLatin1String("ScriptForm1")   ? openScriptForm1()
                         : window == QLatin1String("ScriptForm2") ? openScriptForm2()
                                                                  : windowRegistry().show(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));

        const QList<QLabel *> labels = shown->findChildren<QLabel *>();
        const QList<QWidget *> controls = fillableControls(shown);
        QVERIFY(controls.size() > 5);
        QStringList wrong;
        for (QWidget *control : controls) {
            const QString caption = captionOf(control, labels);
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
            if (caption.isEmpty() || name != caption)
                wrong << QStringLiteral("%1 (%2) is named \"%3\"").arg(control->objectName(), caption, name);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // A list is named by its caption and gives what it shows as its value;
    // an editable one holds its line, and both open their list.
    void listsAreNamedByTheirCaptions()
    {
        QWidget window;
        auto *podiatrist = new QComboBox(&window);
        podiatrist->addItems({QStringLiteral("Dr Ann Lee"), QStringLiteral("Dr Bo Kim")});
        podiatrist->setAccessibleName(QStringLiteral("Podiatrist Name"));
        auto *size = new QComboBox(&window);
        size->setEditable(true);
        size->addItems({QStringLiteral("8"), QStringLiteral("9")});
        size->setCurrentIndex(1);
        auto *caption = new QLabel(QStringLiteral("&Foot Size"), &window);
        caption->setBuddy(size);

        QAccessibleInterface *named = QAccessible::queryAccessibleInterface(podiatrist);
        QVERIFY(named);
        QCOMPARE(named->role(), QAccessible::ComboBox);
        QCOMPARE(named->text(QAccessible::Name), QStringLiteral("Podiatrist Name"));
        QCOMPARE(named->text(QAccessible::Value), QStringLiteral("Dr Ann Lee"));
        QCOMPARE(named->childCount(), 1);
        QCOMPARE(named->child(0)->object(), podiatrist->view());
        QCOMPARE(named->indexOfChild(named->child(0)), 0);

        QAccessibleInterface *labelled = QAccessible::queryAccessibleInterface(size);
        QCOMPARE(labelled->text(QAccessible::Name), QStringLiteral("Foot Size"));
        QCOMPARE(labelled->text(QAccessible::Value), QStringLiteral("9"));
        QVERIFY(labelled->state().editable);
        QCOMPARE(labelled->childCount(), 2);
        QCOMPARE(labelled->child(1)->object(), size->lineEdit());
        QCOMPARE(labelled->indexOfChild(labelled->child(1)), 1);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleActionInterface *actions = named->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(QTest::qWaitFor([podiatrist] { return podiatrist->view()->isVisible(); }));
        QVERIFY(named->state().expanded);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(QTest::qWaitFor([podiatrist] { return !podiatrist->view()->isVisible(); }));
    }

    // A closed list tells the entry it shows: as its text, and as the one
    // selected entry of its popup list, however the entry came to be shown.
    void listsTellTheEntryTheyShow_data()
    {
        using Change = std::function<void(QComboBox * metdome, QComboBox * podiatrist)>;
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("editable"); // which of the two lists the row looks at
        QTest::newRow("as loaded") << Change([](QComboBox *, QComboBox *) {}) << false;
        QTest::newRow("chosen") << Change([](QComboBox *metdome, QComboBox *) { metdome->setCurrentIndex(2); })
                                << false;
        QTest::newRow("set quietly") << Change([](QComboBox *metdome, QComboBox *) {
            const QSignalBlocker quiet(metdome);
            metdome->setCurrentIndex(3);
        }) << false;
        QTest::newRow("filled quietly") << Change([](QComboBox *metdome, QComboBox *) {
            const QSignalBlocker quiet(metdome);
            metdome->clear();
            metdome->addItems({QStringLiteral("0"), QStringLiteral("P"), QStringLiteral("Q")});
            metdome->setCurrentIndex(1);
        }) << false;
        QTest::newRow("emptied") << Change([](QComboBox *metdome, QComboBox *) { metdome->setCurrentIndex(-1); })
                                 << false;
        QTest::newRow("a key on the closed list") << Change([](QComboBox *metdome, QComboBox *) {
            metdome->setFocus();
            QTest::keyClick(metdome, Qt::Key_Down);
        }) << false;
        QTest::newRow("opened, moved, closed without a choice") << Change([](QComboBox *metdome, QComboBox *) {
            metdome->showPopup();
            QVERIFY(QTest::qWaitForWindowExposed(metdome->view()->window()));
            QTest::keyClick(metdome->view(), Qt::Key_Down);
            QTest::keyClick(metdome->view(), Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([metdome] { return !metdome->view()->isVisible(); }));
        }) << false;
        QTest::newRow("an entry typed") << Change([](QComboBox *, QComboBox *podiatrist) {
            podiatrist->setEditText(QStringLiteral("Dr Bo Kim"));
        }) << true;
        QTest::newRow("a name typed that is no entry")
            << Change([](QComboBox *, QComboBox *podiatrist) { podiatrist->setEditText(QStringLiteral("Dr New")); })
            << true;
        QTest::newRow("an entry chosen after typing") << Change([](QComboBox *, QComboBox *podiatrist) {
            podiatrist->setEditText(QStringLiteral("Dr New"));
            podiatrist->setCurrentIndex(0);
        }) << true;
    }
    void listsTellTheEntryTheyShow()
    {
        QFETCH(std::function<void(QComboBox *, QComboBox *)>, change);
        QFETCH(bool, editable);
        QWidget window;
        auto *metdome = new QComboBox(&window);
        metdome->setAccessibleName(QStringLiteral("Metdome Left"));
        metdome->addItems({QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")});
        metdome->setCurrentIndex(1);
        auto *podiatrist = new QComboBox(&window);
        podiatrist->setEditable(true);
        podiatrist->setAccessibleName(QStringLiteral("Podiatrist Name"));
        podiatrist->addItems({QStringLiteral("Dr Ann Lee"), QStringLiteral("Dr Bo Kim")});
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(metdome);
        layout->addWidget(podiatrist);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        change(metdome, podiatrist);
        QComboBox *list = editable ? podiatrist : metdome;

        // What it shows, painted afresh, is its selected entry.
        QTRY_COMPARE(selectedEntries(list), shownEntry(list));
        QVERIFY(!list->view()->isVisible());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(list);
        // Its text: an editable list's is its edit box's.
        QVERIFY(!editable || !accessible->textInterface());
        QAccessibleTextInterface *text = (editable ? accessible->child(1) : accessible)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), list->currentText());
    }

    // A list set quietly out of sight (on a tab not shown) is read with its
    // shown entry selected too.
    void aListOutOfSightTellsItsEntryWhenRead()
    {
        QTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("Job Data"));
        auto *page = new QWidget;
        auto *metdome = new QComboBox(page);
        metdome->setAccessibleName(QStringLiteral("Metdome Left"));
        metdome->addItems({QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("M")});
        tabs.addTab(page, QStringLiteral("Foot Data"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        {
            const QSignalBlocker quiet(metdome);
            metdome->setCurrentIndex(2);
        }
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(metdome)->child(0);
        QVERIFY(list);
        QCOMPARE(list->object(), metdome->view());
        QCOMPARE(selectedEntries(metdome), QStringList{QStringLiteral("M")});
    }

    // While the list is open, its highlight follows the keys to what the
    // user picks.
    void anOpenListsHighlightIsTheUsers()
    {
        QWidget window;
        auto *metdome = new QComboBox(&window);
        metdome->addItems({QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("M")});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        metdome->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(metdome->view()->window()));
        QTest::keyClick(metdome->view(), Qt::Key_Down);
        QTRY_COMPARE(selectedEntries(metdome), QStringList{QStringLiteral("S")});
        QCOMPARE(metdome->currentText(), QStringLiteral("0"));
        QTest::keyClick(metdome->view(), Qt::Key_Return);
        QTRY_COMPARE(metdome->currentText(), QStringLiteral("S"));
        QTRY_COMPARE(selectedEntries(metdome), QStringList{QStringLiteral("S")});
    }
};

QTEST_MAIN(TestAccessibleNames)

#include "tst_accessiblenames.moc"
