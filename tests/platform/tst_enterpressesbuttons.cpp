// Enter presses the focused button everywhere in the program, as Space
// does; a dialog still presses its default button when no button has the
// focus.
#include "enterkeys.h"
#include "enterpressesbuttons.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class TestEnterPressesButtons : public QObject
{
    Q_OBJECT

    // Gives `widget` the keyboard focus in its active window and presses
    // the key where the desktop sends it: to the focused widget.
    static bool pressOn(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget *window = widget->window();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        widget->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([widget] { return widget->hasFocus(); }))
            return false;
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return true;
    }

private slots:
    void initTestCase()
    {
        installEnterPressesButtons();
        installEnterPressesButtons(); // a second main window calls it again
    }

    void focusedButtonOfAPlainWindow_data() { enterkeys::addRows(); }
    void focusedButtonOfAPlainWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *push = new QPushButton(QStringLiteral("Select Left Foot"), &window);
        auto *tool = new QToolButton(&window);
        tool->setFocusPolicy(Qt::StrongFocus);
        auto *tick = new QCheckBox(QStringLiteral("Priority Return"), &window);
        for (QWidget *w : {static_cast<QWidget *>(push), static_cast<QWidget *>(tool), static_cast<QWidget *>(tick)})
            layout->addWidget(w);
        QSignalSpy pushed(push, &QPushButton::clicked);
        QSignalSpy tooled(tool, &QToolButton::clicked);

        QVERIFY(pressOn(push, Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(pushed.size(), 1);
        QVERIFY(pressOn(tool, Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(tooled.size(), 1);
        // A tick box is no button to press: Enter leaves it as it is.
        QVERIFY(pressOn(tick, Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QVERIFY(!tick->isChecked());
        // Enter with Ctrl is another key.
        QVERIFY(pressOn(push, Qt::Key(key), Qt::KeyboardModifiers(modifiers) | Qt::ControlModifier));
        QCOMPARE(pushed.size(), 1);
    }

    // Enter held down sends the press again and again, marked as repeats:
    // the focused button is pressed once for the whole hold, and in a dialog
    // the repeats do not reach the default button either.
    void heldEnterPressesOnce_data() { enterkeys::addRows(); }
    void heldEnterPressesOnce()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QDialog dialog;
        auto *layout = new QHBoxLayout(&dialog);
        auto *accept = new QPushButton(QStringLiteral("Accept"), &dialog);
        accept->setDefault(true);
        auto *scan = new QPushButton(QStringLiteral("Scan Left"), &dialog);
        layout->addWidget(accept);
        layout->addWidget(scan);
        QSignalSpy scans(scan, &QPushButton::clicked);
        QSignalSpy accepted(accept, &QPushButton::clicked);

        QVERIFY(pressOn(scan, Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(scans.size(), 1);
        // The desktop's repeats of the key still held: a release and a
        // press, both marked as auto-repeated, then the last release.
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), QString(), repeat);
            QApplication::sendEvent(scan, &event);
        };
        QTest::keyPress(scan, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(scans.size(), 2);
        for (int repeat = 0; repeat < 5; ++repeat) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        QCOMPARE(scans.size(), 2);
        QCOMPARE(accepted.size(), 0);
        QVERIFY(dialog.isVisible());
    }

    // In a dialog Enter presses the focused button (once, not the default
    // too), and with the focus in a box it presses the default button.
    void dialogKeepsItsDefaultButton_data() { enterkeys::addRows(); }
    void dialogKeepsItsDefaultButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QDialog dialog;
        auto *layout = new QHBoxLayout(&dialog);
        auto *box = new QLineEdit(&dialog);
        auto *accept = new QPushButton(QStringLiteral("Accept"), &dialog);
        accept->setDefault(true);
        auto *reset = new QPushButton(QStringLiteral("Reset"), &dialog);
        reset->setAutoDefault(false);
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(accept), static_cast<QWidget *>(reset)})
            layout->addWidget(w);
        QSignalSpy accepted(accept, &QPushButton::clicked);
        QSignalSpy resets(reset, &QPushButton::clicked);

        QVERIFY(pressOn(reset, Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(accepted.size(), 0);

        QVERIFY(pressOn(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(resets.size(), 1);
    }
};

QTEST_MAIN(TestEnterPressesButtons)
#include "tst_enterpressesbuttons.moc"
