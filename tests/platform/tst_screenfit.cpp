// Every window opens wholly within the screen's available area: on two
// screens of the sizes clinics use, 1280 x 1024 and 1600 x 1000 beside it,
// with a frame round each window as a desktop draws it.
#include "screenfit.h"
#include "twoscreens.h"
#include "windowregistry.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

class AskingLabel : public QLabel
{
public:
    explicit AskingLabel(QSize asked)
        : m_asked(asked)
    {}
    QSize sizeHint() const override { return m_asked; }
    QSize minimumSizeHint() const override { return {200, 150}; }

private:
    QSize m_asked;
};

// A window that asks for `asked` through its layout and can be made as small
// as 200 x 150, with a status bar at its foot.
QWidget *windowAsking(QSize asked)
{
    auto *window = new QWidget;
    auto *column = new QVBoxLayout(window);
    column->addWidget(new AskingLabel(asked), 1);
    auto *bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("StatusBar1"));
    column->addWidget(bar);
    return window;
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

    static QScreen *screenNamed(const QString &name)
    {
        for (QScreen *screen : QGuiApplication::screens())
            if (screen->name() == name)
                return screen;
        return nullptr;
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    void frameWithin_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");
        const QRect small(0, 0, 1280, 1024);
        const QRect wide(1280, 0, 1600, 1000);
        QTest::newRow("inside stays") << QRect(100, 100, 800, 600) << small << QRect(100, 100, 800, 600);
        QTest::newRow("past the bottom moves up") << QRect(1809, 349, 700, 700) << wide << QRect(1809, 300, 700, 700);
        QTest::newRow("past the right moves left") << QRect(1000, 10, 500, 400) << small << QRect(780, 10, 500, 400);
        QTest::newRow("past the top and left moves in") << QRect(-40, -20, 500, 400) << small << QRect(0, 0, 500, 400);
        QTest::newRow("on the other screen's left edge")
            << QRect(1200, 100, 500, 400) << wide << QRect(1280, 100, 500, 400);
        QTest::newRow("taller than the screen is reduced")
            << QRect(200, 100, 700, 1300) << wide << QRect(1280, 0, 700, 1000);
        QTest::newRow("larger both ways is the area") << QRect(10, 10, 2000, 1500) << small << small;
        QTest::newRow("a panel at the top")
            << QRect(0, 0, 300, 300) << QRect(0, 30, 1280, 994) << QRect(0, 30, 300, 300);
    }
    void frameWithin()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        QCOMPARE(fitFrameWithin(frame, available), fitted);
    }

    // Windows brought to the front by the program, on each screen: a first
    // opening that asks for more than the screen has, one placed past an
    // edge, one sized past the screen, and a second opening after the
    // window was moved off.
    void windowsOpenWhollyOnTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opening");
        for (const char *screen : {"1280x1024", "1600x1000"})
            for (const char *opening : {"asks for more", "asks for little", "placed past the bottom right",
                                        "sized past the screen", "second opening moved off"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(screen), QLatin1String(opening))))
                    << QString::fromLatin1(screen) << QString::fromLatin1(opening);
    }
    void windowsOpenWhollyOnTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, opening);
        QScreen *on = screenNamed(screen);
        QVERIFY(on);
        const QRect available = on->availableGeometry();
        // The program's main window stands on that screen, active.
        QWidget main;
        main.setWindowTitle(QStringLiteral("Solvane"));
        main.resize(600, 300);
        main.move(available.topLeft() + QPoint(20, 20));
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));

        const bool little = opening == QLatin1String("asks for little");
        std::unique_ptr<QWidget> window(windowAsking(little ? QSize(500, 300) : QSize(900, 1400)));
        if (opening == QLatin1String("placed past the bottom right"))
            window->move(available.bottomRight() - QPoint(200, 150));
        if (opening == QLatin1String("sized past the screen")) {
            window->resize(available.width() + 300, available.height() + 200);
            window->move(available.topLeft() + QPoint(50, 60));
        }
        bringToFront(window.get());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (opening == QLatin1String("second opening moved off")) {
            window->hide();
            window->move(available.bottomRight() - QPoint(100, 100));
            bringToFront(window.get());
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
        QTRY_VERIFY2(available.contains(window->frameGeometry()), qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5")
                                                                                 .arg(window->frameGeometry().x())
                                                                                 .arg(window->frameGeometry().y())
                                                                                 .arg(window->frameGeometry().width())
                                                                                 .arg(window->frameGeometry().height())
                                                                                 .arg(screen)));
        QVERIFY(window->frameGeometry().height() > window->geometry().height()); // the frame counted
        auto *bar = window->findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
        QVERIFY(available.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
        if (little)
            QCOMPARE(window->size(), window->sizeHint()); // what the layout asks, where there is room
        else
            QCOMPARE(window->frameGeometry().height(), available.height()); // as tall as there is room for
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    if (!useTwoScreens(dir.path()))
        return 2;
    QApplication app(argc, argv);
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
