// The program's windows open wholly on the screen, status bars included, on
// a 1280 x 1024 and a 1600 x 1000 screen; the rigid grid shows as many of
// its rows as there is room for.
#include "gridcontrol.h"
#include "programparts.h"
#include "scriptedprompter.h"
#include "scriptform1.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "testhome.h"
#include "twoscreens.h"
#include "windowregistry.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class TestWindowsOnScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<QWidget> m_main;
    std::shared_ptr<ScriptedPrompter> m_ui;

    // The program's main window stands on `screen`, active, as when the
    // user opens a window from it.
    QRect standOn(const QString &screen)
    {
        for (QScreen *s : QGuiApplication::screens()) {
            if (s->name() != screen)
                continue;
            m_main = std::make_unique<QWidget>();
            m_main->resize(600, 300);
            m_main->move(s->availableGeometry().topLeft() + QPoint(20, 20));
            m_main->show();
            QApplication::setActiveWindow(m_main.get());
            if (!QTest::qWaitForWindowActive(m_main.get()))
                qWarning("the main window is not active");
            return s->availableGeometry();
        }
        return {};
    }

    static QWidget *open(const QString &window)
    {
        if (window == QLatin1String("ScriptForm1"))
            return openScriptForm1();
        if (window == QLatin1String("ScriptForm2"))
            return openScriptForm2();
        return windowRegistry().show(window);
    }

    static QString placeOf(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_ui = ScriptedPrompter::install();
        windowRegistry().reset();
        joinProgramParts();
        currentJob().CurrentFolder = m_home->path("Data");
        currentJob().CurrentFoot = QStringLiteral("Left");
    }
    void cleanup()
    {
        windowRegistry().reset();
        m_main.reset();
        m_home.reset();
    }

    void windowsOpenWhollyOnTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("again"); // a second opening after the window was moved off
        for (const char *screen : {"1280x1024", "1600x1000"}) {
            for (const char *window : {"ScanForm", "ScanForm2", "ScanForm3", "ScanForm4", "ScanForm5", "ScanForm6",
                                       "ScriptForm1", "ScriptForm2", "GraphicForm", "FootSize"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(window), QLatin1String(screen))))
                    << QString::fromLatin1(screen) << QString::fromLatin1(window) << false;
            for (const char *window : {"ScanForm5", "ScriptForm2"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 again %2").arg(QLatin1String(window), QLatin1String(screen))))
                    << QString::fromLatin1(screen) << QString::fromLatin1(window) << true;
        }
    }
    void windowsOpenWhollyOnTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, window);
        QFETCH(bool, again);
        const QRect available = standOn(screen);
        QVERIFY(available.isValid());
        QWidget *shown = open(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        if (again) {
            shown->move(available.bottomRight() - QPoint(150, 120));
            QVERIFY(open(window) == shown);
        }
        QTRY_VERIFY2(available.contains(shown->frameGeometry()),
                     qPrintable(placeOf(shown->frameGeometry()) + QStringLiteral(" on ") + placeOf(available)));
        for (const QStatusBar *bar : shown->findChildren<QStatusBar *>())
            if (bar->isVisible())
                QVERIFY2(available.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())),
                         qPrintable(bar->objectName()));
    }

    // Room allowing, the rigid grid opens with far more of its rows on show
    // than a window of a share of the screen would give it.
    void rigidGridShowsTheRowsThereIsRoomFor_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("1280x1024") << "1280x1024";
        QTest::newRow("1600x1000") << "1600x1000";
    }
    void rigidGridShowsTheRowsThereIsRoomFor()
    {
        QFETCH(QString, screen);
        const QRect available = standOn(screen);
        ScriptForm2 *form = openScriptForm2();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        GridControl *grid = form->grid();
        QVERIFY(grid->rowCount() >= 80);
        form->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1); // "Foot Data"
        QTRY_VERIFY(grid->isVisible());
        const int rowHeight = grid->rowHeight(0);
        const int shownRows = grid->viewport()->height() / rowHeight;
        // The window takes the screen's height, and the grid what the rest
        // of the window leaves it.
        QCOMPARE(form->frameGeometry().height(), available.height());
        QVERIFY2(shownRows >= 30, qPrintable(QString::number(shownRows)));
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    if (!useTwoScreens(dir.path()))
        return 2;
    QApplication app(argc, argv);
    TestWindowsOnScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsonscreen.moc"
