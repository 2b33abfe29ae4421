/*
 * Tests the block picker windows. Each test fills the shared drawing state with a library, opens a
 * picker through the window registry, then checks its paging buttons, slot pictures and slot
 * clicks. Clicking a filled slot closes the picker and starts a wait in a target view: a soft or
 * rigid pane chosen by the job's EvaScriptFlag, or the graphic screen for "BlockForm1". The next
 * click in that view inserts the block at the picked point, and only that one click does. init
 * builds a new ToolWindowFixture before each test and cleanup drops it, so fillLibrary always
 * writes into freshly reset state.
 */
#include "blockform.h"
#include "blockinsert.h"
#include "blocklibrary.h"
#include "drawingstate.h"
#include "graphicform.h"
#include "toolwindowfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using viewfixtures::clickAt;

namespace {

// A library of `count` entries, all inserting the first installed feature
// block; even entries have their icon, odd ones name a missing one.
void fillLibrary(int count)
{
    // Every entry reuses the first feature block's file, so entries differ only in icon and label.
    const installdata::FeatureBlock feature = installdata::featureBlocks().first();
    DrawingState &state = drawingState();
    // Resetting the whole state drops any earlier library and flags such as PickFlag, so only the
    // `count` entries built here are in play.
    state = DrawingState();
    for (int k = 0; k < count; ++k) {
        state.BlockFiles << feature.blockFile;
        // With count 3, entries 0 and 2 get the feature's icon and entry 1 names "Missing1.Gif".
        // The picker shows NoImage.Gif for entry 1, as the paging test expects.
        state.BlockIcons << (k % 2 == 0 ? feature.iconFile : QStringLiteral("Missing%1.Gif").arg(k));
        state.BlockLabels << QStringLiteral("Block %1").arg(k);
    }
    // BlockCount is set apart from the three lists and is kept equal to their length.
    state.BlockCount = count;
}

// Counts insert entities over all handles of a drawing. This lets a test tell whether a block went
// in, whatever other entities the pane already holds.
int inserts(const cad::Drawing &d)
{
    int n = 0;
    for (cad::Handle h : d.handles())
        n += d.entity(h)->kind == cad::Kind::Insert ? 1 : 0;
    return n;
}

} // namespace

class TestBlockForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<ToolWindowFixture> fx;

    // The default "BlockForm2" is the picker used with the insole panes, and "BlockForm1" is the
    // one used with the graphic screen. open yields null when the picker's target is not open, and
    // qobject_cast passes that null through.
    BlockForm *picker(const char *name = "BlockForm2")
    {
        return qobject_cast<BlockForm *>(ToolWindowFixture::open(QString::fromLatin1(name)));
    }
    // Labels are named "Label1_<slot>" and pictures "Image1_<slot>". These helpers dereference the
    // findChild result, so slot must be one of the page's 15 slots, 0 to 14.
    static QString label(BlockForm *form, int slot)
    {
        return form->findChild<QLabel *>(QStringLiteral("Label1_%1").arg(slot))->text();
    }
    static void clickSlot(BlockForm *form, int slot)
    {
        QTest::mouseClick(form->findChild<QLabel *>(QStringLiteral("Image1_%1").arg(slot)), Qt::LeftButton);
    }
    static void press(BlockForm *form, const char *button)
    {
        form->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }

private slots:
    // Runs before every test row. fillLibrary(20) gives each test a two-page library unless the
    // test refills it.
    void init()
    {
        fx = std::make_unique<ToolWindowFixture>();
        fillLibrary(20);
    }
    void cleanup() { fx.reset(); }

    // A page holds 15 slots, so PageLast is PageFirst + 14. With 20 entries, "Next" moves to 15
    // and shows entries 15 to 19, leaving slots 5 and 14 blank. A second "Next" stays at 15. With
    // exactly 15 entries, "Next" still moves to 15 onto an empty page. With 0 entries the page
    // stays at 0. "Previous" never goes below 0.
    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("presses"); // n "Next >", p "< Previous"
        QTest::addColumn<int>("first");
        QTest::addColumn<QStringList>("labels"); // slots 0, 4, 5 and 14
        const QStringList none(4, QString());
        QTest::newRow("0 entries") << 0 << "" << 0 << none;
        QTest::newRow("0 entries, next reloads the same page") << 0 << "n" << 0 << none;
        QTest::newRow("20 entries") << 20 << "" << 0 << QStringList{"Block 0", "Block 4", "Block 5", "Block 14"};
        QTest::newRow("20, next") << 20 << "n" << 15 << QStringList{"Block 15", "Block 19", "", ""};
        QTest::newRow("20, next twice stays") << 20 << "nn" << 15 << QStringList{"Block 15", "Block 19", "", ""};
        QTest::newRow("20, back") << 20 << "nnp" << 0 << QStringList{"Block 0", "Block 4", "Block 5", "Block 14"};
        QTest::newRow("15 entries") << 15 << "" << 0 << QStringList{"Block 0", "Block 4", "Block 5", "Block 14"};
        QTest::newRow("15, next pages on to an empty page") << 15 << "n" << 15 << none;
        QTest::newRow("15, next twice stays") << 15 << "nn" << 15 << none;
        QTest::newRow("previous on the first page")
            << 20 << "p" << 0 << QStringList{"Block 0", "Block 4", "Block 5", "Block 14"};
    }
    void paging()
    {
        QFETCH(int, count);
        QFETCH(QString, presses);
        QFETCH(int, first);
        QFETCH(QStringList, labels);
        fillLibrary(count);
        BlockForm *form = picker();
        QVERIFY(form);
        // 'n' presses Command1 ("Next >") and any other character presses Command3 ("< Previous").
        for (QChar c : presses)
            press(form, c == u'n' ? "Command1" : "Command3");
        QCOMPARE(form->pager().PageFirst, first);
        QCOMPARE(form->pager().PageLast, first + 14);
        QCOMPARE((QStringList{label(form, 0), label(form, 4), label(form, 5), label(form, 14)}), labels);
        for (int slot : {0, 4, 5, 14}) {
            const int entry = first + slot;
            // The expected picture is Blank.Gif past the library's end, the feature icon for even
            // entries, and NoImage.Gif for odd entries. For example, with first 15, slot 4 is
            // entry 19, which is odd, so NoImage.Gif. Slot 5 is entry 20, which is not below 20,
            // so Blank.Gif.
            const QString expected = entry >= count   ? QStringLiteral("Blank.Gif")
                                     : entry % 2 == 0 ? installdata::featureBlocks().first().iconFile
                                                      : QStringLiteral("NoImage.Gif");
            QCOMPARE(QFileInfo(form->slotPicture(slot)).fileName(), expected);
            // Checks that the reported path is an existing file, not only a matching file name.
            QVERIFY(QFileInfo(form->slotPicture(slot)).isFile());
        }
    }

    // With both fallback pictures deleted, neither an entry missing its icon nor an empty slot has
    // a picture. slotPicture returns an empty string, while the entry's label still shows.
    void aMissingBlankPictureLeavesTheSlotEmpty()
    {
        QVERIFY(QFile::remove(iconFilePath(QStringLiteral("Blank.Gif"))));
        QVERIFY(QFile::remove(iconFilePath(QStringLiteral("NoImage.Gif"))));
        fillLibrary(2);
        BlockForm *form = picker();
        QCOMPARE(form->slotPicture(1), QString()); // entry without its icon
        QCOMPARE(form->slotPicture(2), QString()); // no entry
        QCOMPARE(label(form, 1), QStringLiteral("Block 1"));
    }

    // With 3 entries, slot 5 is empty. Clicking it keeps the picker loaded, starts no wait and
    // shows no message.
    void emptySlotDoesNothing()
    {
        fillLibrary(3);
        BlockForm *form = picker();
        clickSlot(form, 5);
        ToolWindowFixture::settle();
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("BlockForm2")));
        QVERIFY(!blockInsertWaiting());
        QVERIFY(fx->prompter->calls.isEmpty());
    }

    void slotInsertsAtThePointPickedInTheTarget_data()
    {
        QTest::addColumn<bool>("evaScript");
        QTest::newRow("soft pane") << true;
        QTest::newRow("rigid pane") << false;
    }
    // EvaScriptFlag picks the target pane: true gives the soft pane, false the rigid one. PickFlag
    // is set beforehand to show that arming the pick clears it and that the pick sets it again
    // along with PickX and PickY.
    void slotInsertsAtThePointPickedInTheTarget()
    {
        QFETCH(bool, evaScript);
        currentJob().EvaScriptFlag = evaScript;
        FakeInsolePane &pane = evaScript ? *fx->panes.soft : *fx->panes.rigid;
        drawingState().PickFlag = true;
        BlockForm *form = picker();
        press(form, "Command1");
        clickSlot(form, 2); // entry 17
        ToolWindowFixture::settle();
        // The slot click closes the picker before any pick. settle runs the deferred delete so
        // that isLoaded can see the picker gone.
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("BlockForm2")));
        QVERIFY(pane.view().pickIsArmed());
        QVERIFY(!drawingState().PickFlag);
        QCOMPARE(inserts(pane.drawing()), 0);

        // The first click in the armed view places the insert at the picked point, at scale 1, and
        // the view's command log ends with 911.
        clickAt(pane.view(), QPointF(30, 40));
        QCOMPARE(inserts(pane.drawing()), 1);
        const cad::Entity *insert = pane.drawing().entity(pane.drawing().handles().last());
        QCOMPARE(insert->anchor(), QPointF(30, 40));
        QCOMPARE(insert->scale, 1.0);
        QCOMPARE(pane.view().commandLog().last(), 911);
        QVERIFY(drawingState().PickFlag);
        QCOMPARE(drawingState().PickX, 30.0);
        QCOMPARE(drawingState().PickY, 40.0);
        // A second pick is only a pick.
        clickAt(pane.view(), QPointF(60, 60));
        QCOMPARE(inserts(pane.drawing()), 1);
        // One undo removes the insert, so the insertion is a single undoable step.
        QVERIFY(pane.drawing().undo());
        QCOMPARE(inserts(pane.drawing()), 0);
    }

    // The fixture leaves EvaScriptFlag true, so the soft pane is the target. A click in the rigid
    // pane neither inserts nor ends the wait.
    void pickInAnotherDrawingDoesNotInsert()
    {
        clickSlot(picker(), 0);
        clickAt(fx->panes.rigid->view(), QPointF(20, 20));
        QCOMPARE(inserts(fx->panes.rigid->drawing()), 0);
        QCOMPARE(inserts(fx->panes.soft->drawing()), 0);
        QVERIFY(blockInsertWaiting());
        clickAt(fx->panes.soft->view(), QPointF(10, 10));
        QCOMPARE(inserts(fx->panes.soft->drawing()), 1);
        QCOMPARE(inserts(fx->panes.rigid->drawing()), 0);
    }

    void waitIsCancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("another command") << "command";
        QTest::newRow("target closed (or shut down)") << "close";
        QTest::newRow("another block chosen elsewhere") << "rechoose";
    }
    // Each way of cancelling must leave the soft view unarmed. In "close" the soft pane is
    // destroyed, so the `soft` reference is only touched while fx->panes.soft is non-null. In
    // "rechoose" the wait moves to the rigid pane: a soft click inserts nothing, and the later
    // rigid click inserts and ends the wait.
    void waitIsCancelled()
    {
        QFETCH(QString, how);
        clickSlot(picker(), 0);
        QVERIFY(blockInsertWaiting());
        FakeInsolePane &soft = *fx->panes.soft;
        if (how == QLatin1String("esc")) {
            viewfixtures::press(soft.view(), Qt::Key_Escape);
        } else if (how == QLatin1String("command")) {
            soft.view().runDrawingCommand(102);
        } else if (how == QLatin1String("close")) {
            fx->panes.soft.reset();
        } else {
            currentJob().EvaScriptFlag = false;
            clickSlot(picker(), 0);
            QVERIFY(fx->panes.rigid->view().pickIsArmed());
        }
        // Short-circuits before touching `soft` once the "close" case has destroyed the pane.
        QVERIFY(!fx->panes.soft || !soft.view().pickIsArmed());
        ToolWindowFixture::settle();
        if (fx->panes.soft) {
            clickAt(soft.view(), QPointF(10, 10));
            QCOMPARE(inserts(soft.drawing()), 0);
        }
        if (how == QLatin1String("rechoose")) {
            QVERIFY(blockInsertWaiting());
            clickAt(fx->panes.rigid->view(), QPointF(10, 10));
            QCOMPARE(inserts(fx->panes.rigid->drawing()), 1);
        }
        QVERIFY(!blockInsertWaiting());
    }

    // Replacing entry 0's block file with a name that does not exist makes the slot click show one
    // "Error" message naming that file. The picker stays open and no wait starts.
    void missingBlockFileIsReportedBeforeAnyPick()
    {
        drawingState().BlockFiles[0] = QStringLiteral("Nothing.Vec");
        BlockForm *form = picker();
        clickSlot(form, 0);
        ToolWindowFixture::settle();
        QCOMPARE(fx->prompter->calls.size(), 1);
        QCOMPARE(fx->prompter->calls.first().title, QStringLiteral("Error"));
        QVERIFY(fx->prompter->calls.first().text.contains(QStringLiteral("Nothing.Vec")));
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("BlockForm2")));
        QVERIFY(!blockInsertWaiting());
    }

    // The counting factory takes the place of the one for "ScriptForm2", so any attempt to create
    // that window would be counted. Opening the picker with the rigid pane closed creates nothing,
    // leaves the picker unloaded and shows exactly one message.
    void closedPaneWindowIsNotCreated()
    {
        int created = 0;
        windowRegistry().registerFactory(QStringLiteral("ScriptForm2"), [&created]() -> QWidget * {
            ++created;
            return nullptr;
        });
        currentJob().EvaScriptFlag = false;
        fx->panes.rigid.reset();
        QVERIFY(!picker());
        QCOMPARE(created, 0);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("BlockForm2")));
        QCOMPARE(fx->prompter->messages(), QStringList{"The \"Rigid Orthotic Script File\" window is not open."});
        // Closed after the picker opened: the slot says so and arms nothing.
        currentJob().EvaScriptFlag = true;
        BlockForm *form = picker();
        fx->panes.soft.reset();
        clickSlot(form, 0);
        QCOMPARE(fx->prompter->messages().last(),
                 QStringLiteral("The \"EVA Orthotic Script File\" window is not open."));
        QVERIFY(!blockInsertWaiting());
    }

    // "BlockForm1" refuses to open without a loaded graphic screen, and asking for it does not
    // load one. Once the graphic screen is registered, a slot click arms the graphic view and not
    // the soft pane. Unloading the graphic screen then unloads BlockForm1 and ScaleForm with it.
    void graphicScreenPickerLivesWithTheGraphicScreen()
    {
        QVERIFY(!picker("BlockForm1"));
        QCOMPARE(fx->prompter->messages(), QStringList{"The \"Graphic Screen\" window is not open."});
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("GraphicForm")));

        registerGraphicScreen();
        auto *graphic = windowRegistry().get<GraphicForm>(QStringLiteral("GraphicForm"));
        // Resizing and showing the unit square give the view a fixed size and view, so the click
        // at (25,25) lands on a definite point of the drawing.
        graphic->view()->resize(400, 400);
        viewfixtures::showUnitSquare(*graphic->view());
        BlockForm *form = picker("BlockForm1");
        QVERIFY(form);
        QVERIFY(ToolWindowFixture::open(QStringLiteral("ScaleForm")));
        clickSlot(form, 0);
        QVERIFY(graphic->view()->pickIsArmed());
        QVERIFY(!fx->panes.soft->view().pickIsArmed());
        clickAt(*graphic->view(), QPointF(25, 25));
        QCOMPARE(inserts(graphic->drawing()), 1);

        QVERIFY(picker("BlockForm1"));
        windowRegistry().unload(QStringLiteral("GraphicForm"));
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("BlockForm1")));
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("ScaleForm")));
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("GraphicForm")));
    }
};

QTEST_MAIN(TestBlockForm)
#include "tst_blockform.moc"
