#include "rigidtestsupport.h"

#include "gridcontrol.h"
#include "rigidgrid.h"
#include "scriptform2.h"

#include "rigidrecord.h"
#include "scriptrecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QtTest>

using namespace RigidGrid;

namespace {

QStringList listItems(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Opens the editor of a cell as a double click would.
QWidget *openEditor(GridControl *grid, int row, int column)
{
    grid->editItem(grid->item(row - 1, column));
    return grid->openEditor();
}

void clickCell(GridControl *grid, int row, int column)
{
    const QRect r = grid->visualItemRect(grid->item(row - 1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// Where a key the user types goes: into an open popup (a dropped-down
// list) if there is one, else to the widget with the keyboard's focus.
QWidget *keyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// How the user comes to type into a cell.
enum class CellRoad {
    Selected, // the cell chosen with the keys, then typed into
    Clicked, // a click on it (a list cell drops its list down), then typing
    DoubleClicked, // its editor opened by a double click, then typing
};

// A stand-in help browser that notes the page it loaded with.
struct BrowserStandIn
{
    int created = 0;
    QString loadedPage;
    void install()
    {
        windowRegistry().registerFactory("Browser", [this] {
            ++created;
            loadedPage = currentJob().BrowserPage;
            auto *w = new QWidget;
            w->setObjectName("Browser");
            return w;
        });
    }
};

} // namespace

Q_DECLARE_METATYPE(CellRoad)

class TestRigidGridWindow : public QObject
{
    Q_OBJECT

private:
    // Opens the window on "Foot Data" with the grid shown.
    GridControl *openGrid(RigidFixture &, ScriptForm2 *&form)
    {
        form = openScriptForm2();
        form->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
        return form->grid();
    }

    // The same in the active window, the keyboard's focus on the grid.
    GridControl *openFocusedGrid(RigidFixture &f, ScriptForm2 *&form)
    {
        GridControl *grid = openGrid(f, form);
        if (!QTest::qWaitForWindowActive(form))
            return nullptr;
        grid->setFocus();
        return grid;
    }

private slots:
    void gridShowsTheRowsWithTheirLooks()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        QCOMPARE(grid->gridRows(), RowCount + 1);
        QCOMPARE(grid->columnCount(), ColumnCount);
        QCOMPARE(grid->Grid_Cell_Text(0, 1), QStringLiteral("Value (click for help)  "));
        QCOMPARE(grid->Grid_Cell_Text(15, 0), QStringLiteral("15"));
        QCOMPARE(grid->Grid_Cell_Text(15, 1), QStringLiteral("Shell Style "));
        QCOMPARE(grid->Grid_Cell_Text(15, 2), QStringLiteral("Standard"));
        QCOMPARE(grid->Grid_Cell_Text(12, 2), QStringLiteral("2.0"));
        QCOMPARE(grid->Grid_Cell_Text(8, 4), QStringLiteral("mm"));
        QCOMPARE(grid->cellKind(2, 2), GridControl::Kind::List);
        QCOMPARE(grid->cellKind(71, 3), GridControl::Kind::Tick);
        QCOMPARE(grid->cellKind(62, 2), GridControl::Kind::Plain);
        QCOMPARE(grid->item(0, 1)->background().color(), QColor(255, 190, 190));
        QVERIFY(grid->item(0, 1)->font().bold());
        QCOMPARE(grid->item(13, 2)->background().color(), QColor(255, 240, 190));
        for (int column = 1; column <= 4; ++column)
            QCOMPARE(grid->item(40, column)->font().pointSizeF(), 10.0);
        QCOMPARE(form->ClickedRow, 1);
        QCOMPARE(form->ClickedColumn, 1);
    }

    // At the window's first size every heading (and every label) of the
    // grid shows whole: its column is wide enough for the text in its own
    // bold font, and the column lies inside the grid's visible part.
    void headingsShowWholeAtTheFirstSize()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(grid->isVisible());
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        int headings = 0;
        for (int row = 1; row <= RowCount; ++row) {
            const QTableWidgetItem *label = grid->item(row - 1, LabelColumn);
            const QString text = label->text().trimmed();
            headings += label->font().bold() ? 1 : 0;
            const int needed = QFontMetrics(label->font()).horizontalAdvance(text) + 2 * margin;
            const QRect cell = grid->visualItemRect(label);
            QVERIFY2(needed <= cell.width(), qPrintable(QStringLiteral("row %1 \"%2\" needs %3 pixels, has %4")
                                                            .arg(row)
                                                            .arg(text)
                                                            .arg(needed)
                                                            .arg(cell.width())));
            QVERIFY2(cell.right() < grid->viewport()->width(), qPrintable(text));
        }
        QCOMPARE(headings, 13);
        QVERIFY(grid->Grid_Cell_Text(1, LabelColumn).startsWith(QStringLiteral("Clinical Anthropometric Measures")));
    }

    void addRowSplitsItsFieldsAtTabs()
    {
        GridControl grid;
        grid.Grid_Set_Cols(5);
        grid.Grid_Add_Row(QStringLiteral("Label \tleft\tright"));
        QCOMPARE(grid.gridRows(), 2);
        QCOMPARE(grid.Grid_Cell_Text(1, 1), QStringLiteral("Label "));
        QCOMPARE(grid.Grid_Cell_Text(1, 3), QStringLiteral("right"));
        QCOMPARE(grid.Grid_Cell_Text(1, 4), QString());
        grid.Grid_Clear();
        grid.Grid_Set_Rows(1);
        QCOMPARE(grid.gridRows(), 1);
    }

    void listsByRow_data()
    {
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        // The cell's entry is the chosen one; without one, the row's own choice.
        QTest::newRow("thickness") << true << 12 << "1.0" << 9 << 2;
        QTest::newRow("shell style") << true << 15 << "Standard" << 8 << 0;
        QTest::newRow("sizes") << true << 2 << "0" << 17 << 0;
        QTest::newRow("material from the table") << true << 76 << "Carbon (2 mm)" << 2 << 0;
        QTest::newRow("top cover from the table") << true << 77 << "Vinyl Black" << 1 << 0;
        QTest::newRow("material built in") << false << 76 << "Polypropylene (2 mm)" << 5 << 0;
        QTest::newRow("top cover built in") << false << 78 << "**3D PRINTED**" << 23 << 0;
    }
    void listsByRow()
    {
        QFETCH(bool, withTable);
        QFETCH(int, row);
        QFETCH(QString, first);
        QFETCH(int, count);
        QFETCH(int, selected);
        RigidFixture f(withTable);
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        for (int opening = 0; opening < 2; ++opening) {
            const QString before = grid->Grid_Cell_Text(row, 3);
            QVERIFY(openEditor(grid, row, 3));
            QComboBox *list = grid->openList();
            QVERIFY(list);
            QCOMPARE(list->count(), count); // once each, however often it opens
            QCOMPARE(list->itemText(0), first);
            QCOMPARE(list->currentIndex(), selected);
            QCOMPARE(list->currentText(), before); // the cell keeps its value until a pick
            grid->commitOpenEditor();
            QVERIFY(!grid->openList());
            QCOMPARE(grid->Grid_Cell_Text(row, 3), before);
        }
    }

    // Whatever the cell holds, a click, Alt+Down and F4 drop the list down
    // with the cell's entry chosen, and the cell keeps its value: the keys
    // on a cell only selected as in its open editor.
    void listDropsDownWithTheCellsEntry_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("key"); // none: a click
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("editorOpen"); // the key goes to the cell's open editor
        const struct
        {
            int row;
            const char *text;
            int entry;
        } cells[] = {{2, "0", 0},     {13, "None", 0},         {15, "Standard", 0},
                     {16, "Long", 2}, {76, "Nylon (3 mm)", 1}, {79, "Option 3", 2}};
        for (const auto &c : cells) {
            QTest::addRow("row %d, click", c.row)
                << c.row << c.text << c.entry << 0 << Qt::KeyboardModifiers() << false;
            for (const bool editorOpen : {true, false}) {
                const char *where = editorOpen ? "editor" : "selected";
                QTest::addRow("row %d, Alt+Down, %s", c.row, where)
                    << c.row << c.text << c.entry << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::AltModifier)
                    << editorOpen;
                QTest::addRow("row %d, F4, %s", c.row, where)
                    << c.row << c.text << c.entry << int(Qt::Key_F4) << Qt::KeyboardModifiers() << editorOpen;
            }
        }
    }
    void listDropsDownWithTheCellsEntry()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, entry);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, editorOpen);
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openFocusedGrid(f, form);
        QVERIFY(grid);
        grid->setGridCellText(row, 2, text);
        grid->scrollToItem(grid->item(row - 1, 2));
        if (key == 0) {
            clickCell(grid, row, 2);
        } else if (editorOpen) {
            QVERIFY(openEditor(grid, row, 2));
            QTest::keyClick(grid->openEditor(), Qt::Key(key), modifiers);
        } else {
            grid->setCurrentCell(row - 1, 2);
            QVERIFY(!grid->openEditor());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
            QCOMPARE(grid->currentRow(), row - 1); // Alt+Down did not move on
        }
        // An editor closed at once would be gone by now.
        QCoreApplication::processEvents();
        RigidFixture::settle();
        QComboBox *list = grid->openList();
        QVERIFY(list);
        QTRY_VERIFY(list->view()->isVisible());
        QCOMPARE(list->currentIndex(), entry);
        QCOMPARE(list->itemText(entry), text);
        QCOMPARE(grid->Grid_Cell_Text(row, 2), text);
    }

    // The keys leave a plain cell as they were: Alt+Down moves down, F4
    // opens nothing.
    void keysOnAPlainCellOpenNothing()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openFocusedGrid(f, form);
        QVERIFY(grid);
        grid->setCurrentCell(2, 2); // row 3, Scan Position
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QVERIFY(!grid->openEditor());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(!grid->openEditor());
        QCOMPARE(grid->currentRow(), 3);
    }

    // Typing into a list cell replaces its text; the list still drops down
    // when a typed entry stands in it.
    void typingReplacesTheCellsText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("size") << 2 << "9"
                              << "9";
        QTest::newRow("shell style") << 15 << "Wide"
                                     << "Wide";
        QTest::newRow("shell length") << 16 << "Sh"
                                      << "Short"; // completed from the list
        QTest::newRow("padding of its own") << 79 << "Felt"
                                            << "Felt";
    }
    void typingReplacesTheCellsText()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openFocusedGrid(f, form);
        QVERIFY(grid);
        grid->setCurrentCell(row - 1, 2);
        // Each key goes where the keyboard's focus is, as the user's would.
        for (const QChar key : typed)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QVERIFY(grid->openList());
        QTest::keyClick(grid->openEditor(), Qt::Key_F4);
        QTRY_VERIFY(grid->openList() && grid->openList()->view()->isVisible());
        QCOMPARE(grid->openList()->currentText(), expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // the list closes, the text stays
        QTRY_VERIFY(!grid->openList()->view()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!grid->openList());
        QCOMPARE(grid->Grid_Cell_Text(row, 2), expected);
        QCOMPARE(grid->Grid_Cell_Text(row, 3), expected);
    }

    void sizeListShowsNineAsChosen()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        grid->setGridCellText(2, 2, QString()); // no size of the list in the cell
        openEditor(grid, 2, 2);
        const QStringList sizes = listItems(grid->openList());
        QCOMPARE(sizes.mid(0, 3), (QStringList{"0", "2", "3"}));
        QCOMPARE(sizes[8], QStringLiteral("9"));
        QCOMPARE(grid->openList()->currentIndex(), 8);
        QCOMPARE(grid->openList()->font().pointSizeF(), 10.0);
    }

    void pickedLeftSizeSetsBothFeet_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<double>("templateLength");
        QTest::newRow("male") << "Male" << 270.0;
        QTest::newRow("female") << "Female" << 253.0;
    }
    void pickedLeftSizeSetsBothFeet()
    {
        QFETCH(QString, gender);
        QFETCH(double, templateLength);
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        currentJob().Gender = gender;
        openEditor(grid, 2, 2);
        grid->openList()->setCurrentIndex(8);
        grid->commitOpenEditor();
        const ScriptRecord &job = currentJob();
        QCOMPARE(job.FootSizeL, QStringLiteral("9"));
        QCOMPARE(job.FootSizeR, QStringLiteral("9"));
        QCOMPARE(job.TemplateLengthL, templateLength);
        QCOMPARE(job.TemplateLengthR, templateLength);
        QCOMPARE(job.FootLengthL, templateLength - 25);
        QCOMPARE(job.FootLengthR, templateLength - 25);
        QCOMPARE(grid->Grid_Cell_Text(2, 3), QStringLiteral("9"));
    }

    void typedRightSizeChangesTheRightFootOnly()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        openEditor(grid, 2, 3);
        grid->openList()->setEditText("9.0");
        grid->commitOpenEditor();
        QCOMPARE(currentJob().FootSizeR, QStringLiteral("9"));
        QCOMPARE(currentJob().TemplateLengthR, 270.0);
        QCOMPARE(currentJob().FootSizeL, QStringLiteral("0"));
        // The cell shows the size the record holds.
        QCOMPARE(grid->Grid_Cell_Text(2, 3), QStringLiteral("9"));
        QCOMPARE(grid->Grid_Cell_Text(2, 2), QStringLiteral("0"));
    }

    void leftValuesAreCopiedRightwards()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        QSignalSpy changes(grid, &GridControl::cellChanged);

        openEditor(grid, 15, 2);
        grid->openList()->setCurrentIndex(1);
        grid->commitOpenEditor();
        QCOMPARE(grid->Grid_Cell_Text(15, 2), QStringLiteral("Slim"));
        QCOMPARE(grid->Grid_Cell_Text(15, 3), QStringLiteral("Slim"));
        QCOMPARE(currentJob().ShellStyleL, QStringLiteral("Standard")); // until the grid is saved

        openEditor(grid, 15, 3);
        grid->openList()->setCurrentIndex(3);
        grid->commitOpenEditor();
        QCOMPARE(grid->Grid_Cell_Text(15, 3), QStringLiteral("Wide"));
        QCOMPARE(grid->Grid_Cell_Text(15, 2), QStringLiteral("Slim"));

        // Typing in a plain cell and leaving it: copied as typed.
        auto *line = qobject_cast<QLineEdit *>(openEditor(grid, 26, 2));
        QVERIFY(line);
        line->setText("4.5");
        grid->commitOpenEditor();
        QCOMPARE(grid->Grid_Cell_Text(26, 3), QStringLiteral("4.5"));
        // Only the user's three edits were reported, not the copies.
        QCOMPARE(changes.size(), 3);
    }

    void pickFromTheListTakesEffectAtOnce()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        openEditor(grid, 13, 2);
        QComboBox *list = grid->openList();
        list->setCurrentIndex(2);
        emit list->activated(2); // the user's pick in the open list
        QCOMPARE(grid->Grid_Cell_Text(13, 2), QStringLiteral("Moderate"));
        QCOMPARE(grid->Grid_Cell_Text(13, 3), QStringLiteral("Moderate"));
        RigidFixture::settle();
        QVERIFY(!grid->openList());
    }

    void tickCellsToggleAndCopy()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        QCOMPARE(grid->Grid_Cell_Text(71, 2), QStringLiteral("False"));
        clickCell(grid, 71, 2);
        QCOMPARE(grid->Grid_Cell_Text(71, 2), QStringLiteral("1"));
        QCOMPARE(grid->Grid_Cell_Text(71, 3), QStringLiteral("1"));
        clickCell(grid, 71, 3);
        QCOMPARE(grid->Grid_Cell_Text(71, 3), QStringLiteral("0"));
        QCOMPARE(grid->Grid_Cell_Text(71, 2), QStringLiteral("1"));
        form->Save_Grid();
        QVERIFY(currentJob().EvaArchFillL);
        QVERIFY(!currentJob().EvaArchFillR);
        QVERIFY(GridControl::isTicked("TRUE"));
        QVERIFY(GridControl::isTicked("-1"));
        QVERIFY(!GridControl::isTicked("False"));
        QVERIFY(!GridControl::isTicked(""));
    }

    void rebuildsRaiseNoChange()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        QSignalSpy changes(grid, &GridControl::cellChanged);
        form->Set_Default();
        form->rebuildGrid();
        grid->setGridCellText(15, 2, "Wide");
        QCOMPARE(changes.size(), 0);
        QCOMPARE(grid->Grid_Cell_Text(15, 3), QStringLiteral("Standard"));
        QVERIFY(grid->updatesEnabled());
    }

    void halfTypedCellReachesSaveGrid()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        auto *line = qobject_cast<QLineEdit *>(openEditor(grid, 26, 3));
        QVERIFY(line);
        line->setText("7.5");
        form->Save_Grid();
        QCOMPARE(currentJob().SkiveDistanceR, 7.5);
        QVERIFY(!grid->openEditor());
    }

    void notesEditOnSeveralLines()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        auto *lines = qobject_cast<QPlainTextEdit *>(openEditor(grid, 82, 2));
        QVERIFY(lines);
        lines->setPlainText("first\nsecond");
        form->Save_Grid();
        QCOMPARE(currentJob().Notes, QStringLiteral("first\r\nsecond"));
    }

    // Tab moves on from the notes cell as from every other cell: a tab typed
    // there would reach the laboratory's record. One pasted in is written
    // as a blank.
    void tabLeavesTheNotesCell()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openFocusedGrid(f, form);
        QVERIFY(grid);
        grid->scrollToItem(grid->item(RowCount - 1, LeftColumn));
        auto *lines = qobject_cast<QPlainTextEdit *>(openEditor(grid, RowCount, LeftColumn));
        QVERIFY(lines);
        lines->setFocus();
        QTRY_VERIFY(lines->hasFocus());
        lines->selectAll();
        QTest::keyClicks(lines, "heel");
        QTest::keyClick(lines, Qt::Key_Tab);
        QTRY_VERIFY(!grid->openEditor());
        QCOMPARE(grid->Grid_Cell_Text(RowCount, LeftColumn), QStringLiteral("heel"));

        lines = qobject_cast<QPlainTextEdit *>(openEditor(grid, RowCount, LeftColumn));
        QVERIFY(lines);
        lines->moveCursor(QTextCursor::End);
        lines->insertPlainText(QStringLiteral("\tsore"));
        form->Save_Grid();
        QCOMPARE(buildCsvRigid(currentJob()).value(31), QStringLiteral("Notes,heel sore,"));
    }

    void labelsAreNeverEdited()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        for (int column : {0, 1, 4})
            QVERIFY(!openEditor(grid, 15, column));
    }

    void labelClickOpensTheRowsHelp()
    {
        RigidFixture f;
        f.home.write("Help_Links.Cfg", "82\r\n1,\r\n2,\r\n3,Scan.Htm\r\n");
        BrowserStandIn browser;
        browser.install();
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);

        // Left, right and unit cells open nothing.
        for (int column : {2, 4}) {
            clickCell(grid, 3, column);
            QCOMPARE(browser.created, 0);
        }
        QCOMPARE(form->ClickedRow, 3);
        QCOMPARE(form->ClickedColumn, 4);

        clickCell(grid, 3, 1);
        QCOMPARE(browser.created, 1);
        QCOMPARE(browser.loadedPage, QStringLiteral("Scan.Htm"));
        QVERIFY(windowRegistry().loaded("Browser")->isVisible());

        // An open browser comes to the front with its page; a row without a
        // link sets an empty page.
        clickCell(grid, 4, 1);
        QCOMPARE(browser.created, 1);
        QCOMPARE(currentJob().BrowserPage, QString());
        windowRegistry().unload("Browser");
        RigidFixture::settle();
        clickCell(grid, 4, 1);
        QCOMPARE(browser.created, 2);
        QCOMPARE(browser.loadedPage, QString());
        QCOMPARE(f.prompter->messages(), QStringList{});
    }

    // The help browser is part of the program: without it the click is a
    // fault of the program, reported as one.
    void labelClickWithoutBrowserIsAnError()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        const QString error = QStringLiteral("A part of the program is missing: the window \"Browser\".");
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(error));
        clickCell(grid, 24, 1);
        QCOMPARE(f.prompter->messages(), QStringList{"Error: " + error});
    }

    // A number cell given a text without a number keeps its value and says
    // why: the text never turns into another number without a word.
    void numberCellRefusesATextWithoutANumber_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::newRow("thickness, left") << 12 << int(LeftColumn) << "abc"
                                         << "Thickness";
        QTest::newRow("skive distance, right") << 26 << int(RightColumn) << "x"
                                               << "SkiveDist";
        QTest::newRow("heel width, left") << 8 << int(LeftColumn) << "wide"
                                          << "Heel Width";
    }
    void numberCellRefusesATextWithoutANumber()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openFocusedGrid(f, form);
        QVERIFY(grid);
        const QString left = grid->Grid_Cell_Text(row, LeftColumn);
        const QString right = grid->Grid_Cell_Text(row, RightColumn);
        grid->scrollToItem(grid->item(row - 1, column));
        grid->setCurrentCell(row - 1, column);
        for (const QChar key : typed)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!grid->openEditor());

        QCOMPARE(grid->Grid_Cell_Text(row, LeftColumn), left);
        QCOMPARE(grid->Grid_Cell_Text(row, RightColumn), right);
        QCOMPARE(f.prompter->messages(), QStringList{"Please Enter a Number for " + label});
        QCOMPARE(f.prompter->calls.first().title, QStringLiteral("Warning"));
    }

    // Every kind of cell typed into as a clinic types, by every road into
    // it: once the edit ends (Enter; Tab in the several-line notes) both
    // cells show what the record then holds. A decimal comma is the point
    // in every cell that holds a number, a list's included, even while its
    // list is down; a letter cell keeps its letter; the notes' placeholder
    // gives way to what is typed.
    void typedCellIsWhatTheRecordHolds_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<CellRoad>("road");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("line"); // the record's line
        const struct
        {
            const char *kind;
            int row;
            const char *typed;
            const char *shown;
            const char *line;
        } cells[] = {
            {"thickness, a number list", 12, "3,5", "3.5", "Thickness,3.5,3.5,mm"},
            {"thickness, a number list, another entry", 12, "2,5", "2.5", "Thickness,2.5,2.5,mm"},
            {"foot size, a list", 2, "9,5", "9.5", "Foot Size,9.5,9.5"},
            {"shell length, a text list", 16, "Long", "Long", "Shell Length,Long,Long,mm"},
            {"skive distance, a number", 26, "2,5", "2.5", "Skive Distance,2.5,2.5,mm"},
            {"scan position, a number kept as text", 3, "-3,4", "-3.4", "Scan Position,-3.4,-3.4,deg"},
            {"forefoot varus, a number kept as text", 4, "2,5", "2.5", "Forefoot Varus,2.5,2.5,deg"},
            {"heel-dot length, a number kept as text", 7, "12,5", "12.5", "Heel-Dot Length,12.5,12.5,mm"},
            {"heel width, a number text", 8, "62,50 mm", "62.5", "Heel Width,62.5,62.5"},
            {"PFA shape C, a letter", 29, "C", "C", "PFA Shape,C,C"},
            {"PFA shape S, a letter", 29, "S", "S", "PFA Shape,S,S"},
            {"notes", 82, "heel spur", "heel spur", "Notes,heel spur,"},
        };
        const std::pair<CellRoad, const char *> roads[] = {{CellRoad::Selected, "selected"},
                                                           {CellRoad::Clicked, "clicked"},
                                                           {CellRoad::DoubleClicked, "double-clicked"}};
        for (const auto &cell : cells)
            for (const auto &[road, how] : roads) {
                // A double click on a list cell is its click twice: the list
                // drops down, as the click road takes it.
                if (road == CellRoad::DoubleClicked && rowAt(cell.row).cell == CellKind::List)
                    continue;
                QTest::addRow("%s, %s", cell.kind, how) << cell.row << road << cell.typed << cell.shown << cell.line;
            }
    }
    void typedCellIsWhatTheRecordHolds()
    {
        QFETCH(int, row);
        QFETCH(CellRoad, road);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, line);
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openFocusedGrid(f, form);
        QVERIFY(grid);
        grid->scrollToItem(grid->item(row - 1, LeftColumn));
        switch (road) {
        case CellRoad::Selected: grid->setCurrentCell(row - 1, LeftColumn); break;
        case CellRoad::Clicked:
            clickCell(grid, row, LeftColumn);
            if (rowAt(row).cell == CellKind::List)
                QTRY_VERIFY(grid->openList() && grid->openList()->view()->isVisible());
            break;
        case CellRoad::DoubleClicked: {
            // A double click is a click, then the second press.
            const QRect r = grid->visualItemRect(grid->item(row - 1, LeftColumn));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
            QTRY_VERIFY(grid->openEditor() && grid->openEditor()->hasFocus());
            break;
        }
        }
        for (const QChar key : typed)
            QTest::keyClick(keyTarget(), key.toLatin1());
        QVERIFY(grid->openEditor());
        QTest::keyClick(keyTarget(), row == RowCount ? Qt::Key_Tab : Qt::Key_Return);
        QTRY_VERIFY(!grid->openEditor() || grid->currentRow() != row - 1 || grid->currentColumn() != LeftColumn);

        QCOMPARE(grid->Grid_Cell_Text(row, LeftColumn), shown);
        QCOMPARE(grid->Grid_Cell_Text(row, RightColumn), shown);
        QCOMPARE(f.prompter->messages(), QStringList{});
        form->Save_Grid();
        const QStringList record = buildCsvRigid(currentJob());
        const QString label = line.section(u',', 0, 0) + u',';
        QStringList lines = record.filter(QRegularExpression(u'^' + QRegularExpression::escape(label)));
        QCOMPARE(lines, QStringList{line});
    }

    void saveGridReadsWhatTheGridShows()
    {
        RigidFixture f;
        ScriptForm2 *form = nullptr;
        GridControl *grid = openGrid(f, form);
        grid->setGridCellText(8, 2, "62.0 mm");
        grid->setGridCellText(45, 3, "Lateral");
        grid->setGridCellText(76, 2, "Carbon (2 mm)");
        form->Save_Grid();
        QCOMPARE(currentJob().HeelWidthL, QStringLiteral("62"));
        QVERIFY(currentJob().HeelPostLateralR);
        QCOMPARE(currentJob().ShellMaterialL, QStringLiteral("Carbon (2 mm)"));
    }
};

QTEST_MAIN(TestRigidGridWindow)
#include "tst_rigidgridwindow.moc"
