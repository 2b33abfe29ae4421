/*
 * Qt Test suite that drives ScriptForm1 through SoftFixture and checks its lists, text boxes,
 * combos and dialogs against the shared job record returned by currentJob(). Each test builds its
 * own SoftFixture and opens the form. Prompts are steered by queuing answers, inputs and files on
 * fx.prompter before the click that uses them, and the prompter records each call so titles, texts
 * and counts can be checked afterwards. Modal dialogs such as DepthForm and OptionForm are
 * answered through whenModal, whose zero-delay timer runs inside the dialog's own event loop. init
 * and cleanup set and reset the global hooks that individual tests replace.
 */
#include "softtestsupport.h"

#include "depthform.h"
#include "optionform.h"
#include "ordersummarydialog.h"
#include "softhooks.h"

#include "scriptrecord.h"
#include "shellhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Looks the list up by object name among all descendants of the form; the result is null when no
// QListWidget carries that name.
QListWidget *listOf(QWidget *form, const char *name)
{
    return form->findChild<QListWidget *>(QString::fromLatin1(name));
}

QLineEdit *boxOf(QWidget *form, const char *name)
{
    return form->findChild<QLineEdit *>(QString::fromLatin1(name));
}

// Returns the selected row indices in ascending order joined by commas: rows 1 and 42 selected
// give "1,42", and no selection gives an empty string, which the tests compare with QString().
QString selectedRows(QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            rows << QString::number(i);
    return rows.join(u',');
}

// A user's click on a list item, as the list itself handles it.
void clickItem(QListWidget *list, int row)
{
    // visualItemRect is in viewport coordinates, so the click goes to the viewport rather than the
    // list. That lets the list run its own selection and signal handling as for a real click, and
    // it needs the list laid out, which is why the tests that click call show() first.
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Answers the modal dialog that the next step opens.
void whenModal(std::function<void(QWidget *)> answer)
{
    // A zero-delay timer fires only once an event loop runs; the next step opens a modal dialog
    // with its own loop, so the lambda runs inside that loop while the dialog is the active modal
    // widget. QVERIFY here returns only from the lambda, so a missing modal records a failure
    // without ending the calling test.
    QTimer::singleShot(0, [answer] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        answer(modal);
    });
}

} // namespace

class TestSoftBehaviour : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function.
    void init() { setWaitSkipped(true); }
    void cleanup()
    {
        // Empty functions replace the hooks that scanFileChoice and orderConfirmation set. Their
        // lambdas capture locals by reference, so they must not outlive the test that installed
        // them.
        setOrderPdfViewer({});
        setSoftScanReader({});
    }
    void topCoverAsksBeforeCopying();
    void insoleOptionTakesAValue();
    void insoleOptionValueTakesADecimalComma();
    void insoleOptionYesCopiesToTheRight();
    void clearAllButtons();
    void savedOptionsSelectedAgain_data();
    void savedOptionsSelectedAgain();
    void firstKeyClearsTheBox();
    void placeholdersAreReplacedByTyping_data();
    void placeholdersAreReplacedByTyping();
    void leftChoicesCopyToTheRight();
    void typedGenderIsTaken_data();
    void typedGenderIsTaken();
    void typedGenderGivesTheLengthsShownAndSaved_data();
    void typedGenderGivesTheLengthsShownAndSaved();
    void heelDepthSide();
    void scanFileChoice();
    void orderConfirmation();
};

void TestSoftBehaviour::topCoverAsksBeforeCopying()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    form->show();
    QListWidget *left = listOf(form, "List3_0");
    QListWidget *right = listOf(form, "List3_1");
    // Clearing after open() means the counts and last() below see only the calls made by the
    // clicks.
    fx.prompter->calls.clear();

    // Each answer is queued before the click that consumes it. No keeps the right list as it was,
    // while the left choice still reaches TopCoverL.
    fx.prompter->answers << Prompter::Answer::No;
    clickItem(left, 2);
    QCOMPARE(selectedRows(left), QStringLiteral("2"));
    QCOMPARE(selectedRows(right), QString());
    QCOMPARE(fx.prompter->calls.last().title, QStringLiteral("Top Cover"));
    QCOMPARE(fx.prompter->calls.last().buttons, Prompter::Buttons::YesNo);
    QCOMPARE(currentJob().TopCoverL, QStringLiteral("VINYL green"));

    // Yes selects the same row in the right list and writes the right record field.
    fx.prompter->answers << Prompter::Answer::Yes;
    clickItem(left, 5);
    QCOMPARE(selectedRows(right), QStringLiteral("5"));
    QCOMPARE(currentJob().TopCoverR, QStringLiteral("VINYL red"));

    // Taking the left one away asks too, and Yes never takes one away.
    fx.prompter->answers << Prompter::Answer::Yes;
    // Clicking the selected row 5 again deselects it on the left, leaving only row 2, and even
    // with Yes the right list keeps row 5.
    clickItem(left, 5);
    QCOMPARE(selectedRows(left), QStringLiteral("2"));
    QCOMPARE(selectedRows(right), QStringLiteral("5"));
    // Three clicks on the left list have given three prompts, all with the same text.
    QCOMPARE(fx.prompter->messages(), QStringList(3, QStringLiteral("Apply to Right Foot Too?")));

    // The right list never asks.
    clickItem(right, 0);
    // The click on the right list adds no prompt to the three.
    QCOMPARE(fx.prompter->calls.size(), 3);
}

void TestSoftBehaviour::insoleOptionTakesAValue()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    form->show();
    QListWidget *left = listOf(form, "List4L");
    fx.prompter->calls.clear();

    // A valued option makes two prompts in order: the copy question, answered No, and then the
    // numeric value for the left foot, which is why the value prompt is at index 1.
    fx.prompter->answers << Prompter::Answer::No;
    fx.prompter->inputs << QStringLiteral("2");
    clickItem(left, 4);
    QCOMPARE(selectedRows(left), QStringLiteral("4")); // "None" gave way
    // The typed "2" is shown with one decimal in the item text and in the record.
    QCOMPARE(left->item(4)->text(), QStringLiteral("Heel Lift Ext (mm) = 2.0"));
    QCOMPARE(currentJob().InsoleOptionsL, QStringLiteral("Heel Lift Ext (mm) = 2.0"));
    QCOMPARE(fx.prompter->calls.size(), 2);
    const ScriptedPrompter::Call &prompt = fx.prompter->calls.at(1);
    QCOMPARE(prompt.kind, QStringLiteral("numeric"));
    QCOMPARE(prompt.text, QStringLiteral("Enter Value (Left Foot): "));
    QCOMPARE(prompt.defaultText, QStringLiteral("2"));
    QCOMPARE(prompt.title, QStringLiteral("Options"));

    // A second click asks again: a cancel leaves the option without a value,
    // a typed 3.14 shows one decimal.
    fx.prompter->answers << Prompter::Answer::No;
    // An empty optional in inputs is how a cancelled value prompt is queued; the label then loses
    // its " = value" part.
    fx.prompter->inputs << std::nullopt;
    clickItem(left, 4);
    QCOMPARE(left->item(4)->text(), QStringLiteral("Heel Lift Ext (mm)"));
    fx.prompter->answers << Prompter::Answer::No;
    fx.prompter->inputs << QStringLiteral("3.14");
    clickItem(left, 4);
    // 3.14 is cut to one decimal, giving 3.1.
    QCOMPARE(left->item(4)->text(), QStringLiteral("Heel Lift Ext (mm) = 3.1"));

    // A first value that is cancelled is still a value, 0.0.
    fx.prompter->answers << Prompter::Answer::No;
    fx.prompter->inputs << std::nullopt;
    // Row 6 had no value yet, so a cancel there gives "= 0.0" rather than the bare label.
    clickItem(left, 6);
    QCOMPARE(left->item(6)->text(), QStringLiteral("1st Ray Grind (mm) = 0.0"));
}

// A value typed with a decimal comma is the number it stands for, on
// either foot.
void TestSoftBehaviour::insoleOptionValueTakesADecimalComma()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    form->show();
    // Yes to the copy question means two value prompts, left then right, consuming "2,5" then
    // "4,25".
    fx.prompter->answers << Prompter::Answer::Yes;
    fx.prompter->inputs << QStringLiteral("2,5") << QStringLiteral("4,25");
    clickItem(listOf(form, "List4L"), 4);
    QCOMPARE(listOf(form, "List4L")->item(4)->text(), QStringLiteral("Heel Lift Ext (mm) = 2.5"));
    // The test expects 4,25 to show as 4.3, so a halfway second decimal rounds up here.
    QCOMPARE(listOf(form, "List4R")->item(4)->text(), QStringLiteral("Heel Lift Ext (mm) = 4.3"));
    QCOMPARE(currentJob().InsoleOptionsL, QStringLiteral("Heel Lift Ext (mm) = 2.5"));
}

void TestSoftBehaviour::insoleOptionYesCopiesToTheRight()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    form->show();
    fx.prompter->calls.clear();
    fx.prompter->answers << Prompter::Answer::Yes;
    // Yes consumes both inputs: "2" for the left item and "4" for the right.
    fx.prompter->inputs << QStringLiteral("2") << QStringLiteral("4");
    clickItem(listOf(form, "List4L"), 4);
    QListWidget *right = listOf(form, "List4R");
    QCOMPARE(selectedRows(right), QStringLiteral("4"));
    QCOMPARE(right->item(4)->text(), QStringLiteral("Heel Lift Ext (mm) = 4.0"));
    QCOMPARE(fx.prompter->calls.size(), 3); // one question, two values
    QCOMPARE(fx.prompter->calls.at(2).text, QStringLiteral("Enter Value (Right Foot): "));
}

void TestSoftBehaviour::clearAllButtons()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    form->show();
    // One Yes for each of the two clicks below, and two values for the insole option, one per
    // foot.
    fx.prompter->answers << Prompter::Answer::Yes << Prompter::Answer::Yes;
    fx.prompter->inputs << QStringLiteral("2") << QStringLiteral("2");
    clickItem(listOf(form, "List4L"), 4);
    clickItem(listOf(form, "List3_0"), 1);
    // Only the prompts made by the two buttons are counted from here.
    fx.prompter->calls.clear();

    form->findChild<QPushButton *>(QStringLiteral("Command27"))->click();
    // After Command27 both insole lists are back to row 0 alone, yet row 4 keeps its "= 2.0" text:
    // the button changes selection, not item labels.
    QCOMPARE(selectedRows(listOf(form, "List4L")), QStringLiteral("0"));
    QCOMPARE(selectedRows(listOf(form, "List4R")), QStringLiteral("0"));
    QCOMPARE(listOf(form, "List4L")->item(4)->text(), QStringLiteral("Heel Lift Ext (mm) = 2.0"));
    form->findChild<QPushButton *>(QStringLiteral("Command26"))->click();
    // Command26 leaves both top cover lists with no selection at all, not with row 0.
    QCOMPARE(selectedRows(listOf(form, "List3_0")), QString());
    QCOMPARE(selectedRows(listOf(form, "List3_1")), QString());
    // Neither button makes any prompt.
    QVERIFY(fx.prompter->calls.isEmpty());
}

void TestSoftBehaviour::savedOptionsSelectedAgain_data()
{
    // saved is a semicolon-terminated option list for InsoleOptionsL, rows the left insole rows
    // expected selected, and item4 the expected text of row 4.
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("item4");

    QTest::newRow("one option takes None away") << "Hooks;"
                                                << "1"
                                                << "Heel Lift Ext (mm)";
    QTest::newRow("None alone stays") << "None;"
                                      << "0"
                                      << "Heel Lift Ext (mm)";
    QTest::newRow("two options") << "Hooks;3/4 Length;"
                                 << "1,2"
                                 << "Heel Lift Ext (mm)";
    QTest::newRow("a valued option keeps its value") << "Hooks;Heel Lift Ext (mm) = 2.0;"
                                                     << "1,4"
                                                     << "Heel Lift Ext (mm) = 2.0";
}

void TestSoftBehaviour::savedOptionsSelectedAgain()
{
    QFETCH(QString, saved);
    QFETCH(QString, rows);
    QFETCH(QString, item4);
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    // The record is filled after open() and before Load_Lists2, so the selections below come from
    // what Load_Lists2 reads out of it.
    ScriptRecord &job = currentJob();
    job.InsoleOptionsL = saved;
    job.InsoleOptionsR = QStringLiteral("None;");
    job.OrthoticStyleL = QStringLiteral("Revere");
    job.OrthoticStyleR = QStringLiteral("Womens Dress (Narrow Width)");
    job.EvaDensityR = QStringLiteral("350 purple/yellow_swill");
    // Two entries in TopCoverL select two rows, 1 and 42.
    job.TopCoverL = QStringLiteral("VINYL blue;SUEDE LEATHER tan;");
    job.FootSizeL = job.FootSizeR = QStringLiteral("9");
    fx.prompter->calls.clear();
    form->Load_Lists2();
    QCOMPARE(selectedRows(listOf(form, "List4L")), rows);
    QCOMPARE(listOf(form, "List4L")->item(4)->text(), item4);
    QCOMPARE(selectedRows(listOf(form, "List4R")), QStringLiteral("0"));
    QCOMPARE(selectedRows(listOf(form, "List1_0")), QStringLiteral("3"));
    QCOMPARE(selectedRows(listOf(form, "List1_1")), QStringLiteral("2"));
    QCOMPARE(selectedRows(listOf(form, "List2_1")), QStringLiteral("13"));
    // A field holding several entries selects every matching row.
    QCOMPARE(selectedRows(listOf(form, "List3_0")), QStringLiteral("1,42"));
    QVERIFY(fx.prompter->calls.isEmpty()); // no list behaviour ran
    // Loading the lists leaves the style field as it was.
    QCOMPARE(job.OrthoticStyleL, QStringLiteral("Revere"));
    // Set_StylesL and Set_StylesR derive the template codes from style and foot size; with size 9
    // the test expects "R9.0" and "WD9.0".
    form->Set_StylesL();
    form->Set_StylesR();
    QCOMPARE(job.TemplateCodeL, QStringLiteral("R9.0"));
    QCOMPARE(job.TemplateCodeR, QStringLiteral("WD9.0"));
}

void TestSoftBehaviour::firstKeyClearsTheBox()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    form->show();
    // Key clicks go to the focus widget, which needs an active window; waiting makes sure
    // activation has arrived.
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QLineEdit *left = boxOf(form, "Text18_0");
    QLineEdit *right = boxOf(form, "Text18_1");
    left->setText(QStringLiteral("2.0"));

    // Focus gained by Tab makes the next key replace the box's text. The left box of the Text18
    // pair passes its text on to the right box.
    left->setFocus(Qt::TabFocusReason);
    QTest::keyClick(left, Qt::Key_3);
    QCOMPARE(left->text(), QStringLiteral("3"));
    QCOMPARE(right->text(), QStringLiteral("3"));
    // Typing into the right box does not copy back to the left.
    right->setFocus(Qt::TabFocusReason);
    QTest::keyClick(right, Qt::Key_5);
    QCOMPARE(left->text(), QStringLiteral("3"));
    QCOMPARE(right->text(), QStringLiteral("5"));

    // Tab and Shift+Tab only move on: they are not the first key.
    left->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(left, Qt::Key_Backtab, Qt::ShiftModifier);
    left->setFocus(Qt::TabFocusReason);
    QTest::keyClick(left, Qt::Key_Tab);
    QCOMPARE(left->text(), QStringLiteral("3"));
    QCOMPARE(right->text(), QStringLiteral("5"));

    // Typing on, clicking into the box: both emptied, the next key kept.
    left->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(left, QStringLiteral("12"));
    QCOMPARE(left->text(), QStringLiteral("12"));
    // A click into a box that already has focus still empties it and its right partner, and later
    // keys append.
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(left->text(), QString());
    QCOMPARE(right->text(), QString());
    QTest::keyClick(left, Qt::Key_7);
    QTest::keyClick(left, Qt::Key_8);
    QCOMPARE(left->text(), QStringLiteral("78"));
    // Focus taken by another application or a popup menu is not a lost focus.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(left, &away);
    }
    QTest::keyClick(left, Qt::Key_9);
    QCOMPARE(left->text(), QStringLiteral("789"));
    // OtherFocusReason counts as losing focus, so the next key replaces again, turning "789" into
    // "1".
    QFocusEvent lost(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(left, &lost);
    QTest::keyClick(left, Qt::Key_1);
    QCOMPARE(left->text(), QStringLiteral("1"));

    // Shift as the first key in a name box, then a capital.
    QLineEdit *name = boxOf(form, "Text38");
    name->setFocus(Qt::TabFocusReason);
    // Typing in Text38 updates ClientFirstName at once.
    QTest::keyClick(name, Qt::Key_Shift);
    QTest::keyClick(name, 'A', Qt::ShiftModifier);
    QCOMPARE(name->text(), QStringLiteral("A"));
    QCOMPARE(currentJob().ClientFirstName, QStringLiteral("A"));
    // A right click into a left box empties its row too.
    QTest::mouseClick(left, Qt::RightButton);
    QCOMPARE(right->text(), QString());
}

void TestSoftBehaviour::placeholdersAreReplacedByTyping_data()
{
    // tab is the SSTab1 page holding the box, which must be current for the box to be visible and
    // take focus.
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Client First Name") << "Text38" << 0 << "FirstName"
                                       << "Grace";
    QTest::newRow("Client Surname") << "Text49" << 0 << "Surname"
                                    << "Hale";
    QTest::newRow("Notes") << "Text6" << 2 << "None"
                           << "Runs 10km";
}

// A box showing a new job's placeholder, reached with Tab, takes what is
// typed in the placeholder's place.
void TestSoftBehaviour::placeholdersAreReplacedByTyping()
{
    QFETCH(QString, boxName);
    QFETCH(int, tab);
    QFETCH(QString, placeholder);
    QFETCH(QString, typed);
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
    // Looked up as QWidget because Notes is a QPlainTextEdit while the name boxes are QLineEdits;
    // the text lambda reads either kind.
    auto *box = form->findChild<QWidget *>(boxName);
    QVERIFY(box);
    const auto text = [box] {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            return line->text();
        return qobject_cast<QPlainTextEdit *>(box)->toPlainText();
    };
    QCOMPARE(text(), placeholder);
    // The stop before the box, then Tab.
    QWidget *before = box->previousInFocusChain();
    while (before != box && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)))
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    // qWaitFor processes events while polling, so focus changes delivered by the window system are
    // seen.
    QVERIFY(QTest::qWaitFor([before] { return before->hasFocus(); }));
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(QTest::qWaitFor([box] { return box->hasFocus(); }));
    QCoreApplication::processEvents(); // what the box does on the focus, done
    QTest::keyClicks(box, typed);
    // Typing replaces the placeholder entirely, not appending to it.
    QCOMPARE(text(), typed);
}

void TestSoftBehaviour::leftChoicesCopyToTheRight()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    // The form is not shown here: setCurrentIndex emits the change signals either way.
    auto *sizeL = form->findChild<QComboBox *>(QStringLiteral("Combo1_0"));
    sizeL->setCurrentIndex(sizeL->findText(QStringLiteral("9")));
    // Size 9 on the left sets the right size and both template length boxes to 270, the right foot
    // length box to 245, and TemplateCodeR to "M9.0".
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("Combo1_1"))->currentText(), QStringLiteral("9"));
    QCOMPARE(boxOf(form, "Text30")->text(), QStringLiteral("270"));
    QCOMPARE(boxOf(form, "Text46")->text(), QStringLiteral("270"));
    QCOMPARE(boxOf(form, "Text7_1")->text(), QStringLiteral("245"));
    QCOMPARE(currentJob().TemplateCodeR, QStringLiteral("M9.0"));
    // Size 0 shows "0" while the record holds the chart's lengths.
    sizeL->setCurrentIndex(0);
    QCOMPARE(boxOf(form, "Text30")->text(), QStringLiteral("0"));
    QCOMPARE(boxOf(form, "Text7_0")->text(), QStringLiteral("0"));
    QCOMPARE(currentJob().TemplateLengthL, 100.0);

    auto *domeL = form->findChild<QComboBox *>(QStringLiteral("Combo4_0"));
    // Index 6 on the left combo copies its text, "M", to the right combo.
    domeL->setCurrentIndex(6);
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("Combo4_1"))->currentText(), QStringLiteral("M"));
    // Checking Option1 also checks Option3, and checking Option4 checks Option1 again.
    form->findChild<QRadioButton *>(QStringLiteral("Option1"))->setChecked(true);
    QVERIFY(form->findChild<QRadioButton *>(QStringLiteral("Option3"))->isChecked());
    form->findChild<QRadioButton *>(QStringLiteral("Option4"))->setChecked(true);
    QVERIFY(form->findChild<QRadioButton *>(QStringLiteral("Option1"))->isChecked());

    // The dispense date note follows the box.
    QLineEdit *date = boxOf(form, "Text29");
    // DispenseDateNote is "(default)" only while the box holds its unchanged text: a trailing
    // space empties the note, and trimming it off restores it.
    date->setText(date->text() + u' ');
    QCOMPARE(currentJob().DispenseDateNote, QString());
    date->setText(date->text().trimmed());
    QCOMPARE(currentJob().DispenseDateNote, QStringLiteral("(default)"));
}

// A style choice shows the gender box's own text: "Female" typed there stays,
// and the job and both feet's lengths follow it.
void TestSoftBehaviour::typedGenderIsTaken_data()
{
    // styles names the style list whose row 2 is clicked.
    QTest::addColumn<QString>("styles");
    QTest::newRow("left style") << "List1_0";
    QTest::newRow("right style") << "List1_1";
}

void TestSoftBehaviour::typedGenderIsTaken()
{
    QFETCH(QString, styles);
    SoftFixture fx;
    // Sizes are set before open() so the form opens at size 9, showing 270 in Text30.
    currentJob().FootSizeL = currentJob().FootSizeR = QStringLiteral("9");
    ScriptForm1 *form = fx.open();
    form->show();
    QLineEdit *gender = boxOf(form, "Text5");
    QCOMPARE(boxOf(form, "Text30")->text(), QStringLiteral("270"));
    // selectAll makes the typed text replace the whole box.
    gender->selectAll();
    QTest::keyClicks(gender, QStringLiteral("Female"));

    clickItem(listOf(form, qPrintable(styles)), 2);

    QCOMPARE(gender->text(), QStringLiteral("Female"));
    QCOMPARE(currentJob().Gender, QStringLiteral("Female"));
    // With "Female" and size 9 the test expects template lengths of 253 on both feet and a foot
    // length of 228.
    QCOMPARE(currentJob().TemplateLengthL, 253.0);
    QCOMPARE(currentJob().TemplateLengthR, 253.0);
    QCOMPARE(boxOf(form, "Text30")->text(), QStringLiteral("253"));
    QCOMPARE(boxOf(form, "Text46")->text(), QStringLiteral("253"));
    QCOMPARE(boxOf(form, "Text7_0")->text(), QStringLiteral("228"));
}

void TestSoftBehaviour::typedGenderGivesTheLengthsShownAndSaved_data()
{
    // typedFirst sets whether "Female" is typed before or after size 8 is chosen; both orders must
    // give the same lengths.
    QTest::addColumn<bool>("typedFirst");
    QTest::newRow("typed, then size 8 chosen") << true;
    QTest::newRow("size 8 chosen, then typed") << false;
}

// What the "Gender" box shows is the job's gender at once: the lengths
// shown are the female row's, and so are the lengths saved.
void TestSoftBehaviour::typedGenderGivesTheLengthsShownAndSaved()
{
    QFETCH(bool, typedFirst);
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    form->show();
    QLineEdit *gender = boxOf(form, "Text5");
    // Checks that Text5 is the box labelled "Gender", since its object name gives no hint.
    QCOMPARE(gender->accessibleName(), QStringLiteral("Gender"));
    auto typeFemale = [&] {
        gender->selectAll();
        QTest::keyClicks(gender, QStringLiteral("Female"));
    };
    auto *size = form->findChild<QComboBox *>(QStringLiteral("Combo1_0"));
    if (typedFirst)
        typeFemale();
    size->setCurrentIndex(size->findText(QStringLiteral("8")));
    if (!typedFirst)
        typeFemale();

    QCOMPARE(currentJob().Gender, QStringLiteral("Female"));
    for (const char *box : {"Text30", "Text46"})
        QCOMPARE(boxOf(form, box)->text(), QStringLiteral("247"));
    for (const char *box : {"Text7_0", "Text7_1"})
        QCOMPARE(boxOf(form, box)->text(), QStringLiteral("222"));

    // Save_Data writes the shown values to the record; the saved lengths must match the female row
    // shown, 247 and 222.
    form->Save_Data();
    QCOMPARE(currentJob().Gender, QStringLiteral("Female"));
    QCOMPARE(currentJob().TemplateLengthL, 247.0);
    QCOMPARE(currentJob().TemplateLengthR, 247.0);
    QCOMPARE(currentJob().FootLengthL, 222.0);
    QCOMPARE(currentJob().FootLengthR, 222.0);
}

void TestSoftBehaviour::heelDepthSide()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    // The form is not shown: the buttons open DepthForm modally, and whenModal answers it.
    QLineEdit *left = boxOf(form, "Text11_0");
    QLineEdit *right = boxOf(form, "Text11_1");
    auto *leftS = form->findChild<QPushButton *>(QStringLiteral("Command5"));
    auto *rightS = form->findChild<QPushButton *>(QStringLiteral("Command6"));
    // closeWith builds a whenModal answer that checks the title and the preselected Option1, picks
    // another radio button if one is named, and confirms with Command1. With nullptr Option1
    // stays.
    auto closeWith = [](const char *option) {
        return [option](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Extra Heel Depth"));
            QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("Option1"))->isChecked());
            if (option)
                dialog->findChild<QRadioButton *>(QString::fromLatin1(option))->setChecked(true);
            dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        };
    };

    whenModal(closeWith(nullptr));
    leftS->click();
    // Confirming with the default option gives "0.0L" in both boxes.
    QCOMPARE(left->text(), QStringLiteral("0.0L"));
    QCOMPARE(right->text(), QStringLiteral("0.0L"));

    left->setText(QStringLiteral("4"));
    right->setText(QStringLiteral("2.5M"));
    whenModal(closeWith("Option3"));
    rightS->click();
    // Option3 on the right replaces the side letter M with B; the left box is untouched.
    QCOMPARE(right->text(), QStringLiteral("2.5B"));
    QCOMPARE(left->text(), QStringLiteral("4"));

    left->setText(QStringLiteral("3.25"));
    whenModal(closeWith("Option2"));
    leftS->click();
    // 3.25 is shown with one decimal as 3.3, the letter comes from Option2, and
    // DepthForm::HeelDepthSide keeps the last side chosen.
    QCOMPARE(left->text(), QStringLiteral("3.3M"));
    QCOMPARE(DepthForm::HeelDepthSide, QStringLiteral("M"));

    // Closed by its frame: nothing changes.
    left->setText(QStringLiteral("1.0L"));
    // Closing through close() instead of Command1 leaves the box unchanged, and DepthForm is no
    // longer loaded afterwards.
    whenModal([](QWidget *dialog) { dialog->close(); });
    leftS->click();
    QCOMPARE(left->text(), QStringLiteral("1.0L"));
    QVERIFY(!windowRegistry().isLoaded("DepthForm"));
}

void TestSoftBehaviour::scanFileChoice()
{
    SoftFixture fx;
    ScriptForm1 *form = fx.open();
    QStringList read;
    // The hook records the side index and path instead of reading the scan.
    setSoftScanReader([&](Side side, const QString &path) { read << QString::number(side.index()) + u' ' + path; });
    auto *leftChoose = form->findChild<QPushButton *>(QStringLiteral("Command28"));
    auto *rightChoose = form->findChild<QPushButton *>(QStringLiteral("Command29"));
    fx.prompter->calls.clear();

    // No file is queued, so the file prompt comes back empty and LeftScanFile stays "None".
    leftChoose->click(); // cancelled
    QCOMPARE(currentJob().LeftScanFile, QStringLiteral("None"));
    QCOMPARE(fx.prompter->calls.size(), 1);
    const Prompter::FileRequest request = fx.prompter->calls.first().file;
    QCOMPARE(request.title, QStringLiteral("Select a Left Scan File"));
    QCOMPARE(request.folder, currentJob().DataFolder);
    QCOMPARE(request.defaultExtension, QStringLiteral("Wrl"));

    // Choosing an .stl calls the reader with side 0, sets LeftLcfFile to the same base name with
    // an .Lcf extension, sets StlScanFlagL, and shows the path in Text3_0 while Text37_0 reads
    // "None".
    const QString stl = fx.home.path("Data/Lee_L.stl");
    fx.prompter->files << stl;
    leftChoose->click();
    QCOMPARE(read, QStringList{"0 " + stl});
    QCOMPARE(currentJob().LeftLcfFile, fx.home.path("Data/Lee_L.Lcf"));
    QVERIFY(currentJob().StlScanFlagL);
    QCOMPARE(boxOf(form, "Text3_0")->text(), stl);
    QCOMPARE(boxOf(form, "Text37_0")->text(), QStringLiteral("None"));

    // A "[VRML].Jpg" file beside the chosen .Wrl becomes RightGraphicFile, and a .Wrl leaves
    // StlScanFlagR false.
    fx.home.write("Data/Lee_R[VRML].Jpg", "jpg");
    fx.prompter->files << fx.home.path("Data/Lee_R.Wrl");
    rightChoose->click();
    QCOMPARE(read.last(), "1 " + fx.home.path("Data/Lee_R.Wrl")); // every scan is read, whatever its kind
    QCOMPARE(currentJob().RightGraphicFile, fx.home.path("Data/Lee_R[VRML].Jpg"));
    QVERIFY(!currentJob().StlScanFlagR);
    QCOMPARE(currentJob().LeftScanFile, stl); // the left foot is untouched
    QCOMPARE(fx.prompter->calls.last().title, QStringLiteral("Select a Right Scan File"));

    // A failed read ends the command before the record or the boxes change.
    setSoftScanReader([](Side, const QString &) { throw SolvaneError(1, QStringLiteral("bad STL")); });
    fx.prompter->files << fx.home.path("Data/Other_L.stl");
    leftChoose->click();
    QCOMPARE(currentJob().LeftScanFile, stl);
    QCOMPARE(currentJob().LeftLcfFile, fx.home.path("Data/Lee_L.Lcf"));
    QCOMPARE(boxOf(form, "Text3_0")->text(), stl);
    QCOMPARE(fx.prompter->messages().last(), QStringLiteral("Error: bad STL"));
}

void TestSoftBehaviour::orderConfirmation()
{
    SoftFixture fx;
    // The factory lets windowRegistry create OptionForm when runOptionForm asks for it.
    windowRegistry().registerFactory(QStringLiteral("OptionForm"), [] { return new OptionForm; });
    ScriptRecord &job = currentJob();
    // The record is filled before runOptionForm, which builds the summary text from it.
    job.OrthoticStyleL = QStringLiteral("Revere");
    job.InsoleOptionsL = QStringLiteral("None;Hooks;");
    job.Notes = QStringLiteral("None");
    job.PdfFile = QStringLiteral("/jobs/AB0041_Ann_Lee.Pdf");
    job.FullPdfFile = QStringLiteral("/jobs/AB0041_Ann_Lee_L.Pdf");
    QStringList viewed;
    // The viewer hook collects the path instead of opening a viewer.
    setOrderPdfViewer([&](const QString &pdf, QWidget *) { viewed << pdf; });

    // The answer checks the summary, presses View PDF and then Quit, all inside the dialog's event
    // loop.
    whenModal([](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Orthotic Data Selection"));
        const QString text = dialog->findChild<QTextEdit *>(QStringLiteral("RichTextBox1"))->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("LEFT FOOT\nStyle: Revere\n")));
        QVERIFY(text.contains(QStringLiteral("\nHooks\n")));
        dialog->findChild<QPushButton *>(QStringLiteral("Command3"))->click(); // View PDF
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click(); // Quit
    });
    // Quit makes runOptionForm return true and sets OptionQuitFlag. The viewer gets FullPdfFile
    // while the status names PdfFile, "None;" is dropped from InsoleOptionsL, and the form is
    // unloaded afterwards.
    QVERIFY(OptionForm::runOptionForm());
    QVERIFY(job.OptionQuitFlag);
    QCOMPARE(viewed, QStringList{"/jobs/AB0041_Ann_Lee_L.Pdf"});
    QCOMPARE(lastStatus(), QStringLiteral("Opening.../jobs/AB0041_Ann_Lee.Pdf"));
    QCOMPARE(job.InsoleOptionsL, QStringLiteral("Hooks;"));
    QVERIFY(!windowRegistry().isLoaded("OptionForm"));

    // Command2 makes runOptionForm return false and clears OptionQuitFlag.
    whenModal([](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("Command2"))->click(); });
    QVERIFY(!OptionForm::runOptionForm());
    QVERIFY(!job.OptionQuitFlag);

    // The close box and Esc mean Quit.
    whenModal([](QWidget *dialog) { dialog->close(); });
    QVERIFY(OptionForm::runOptionForm());
    // Both zero-delay timers run in queue order inside the dialog loop: the empty answer only
    // checks that a modal is active, then Escape goes to that modal.
    whenModal([](QWidget *) {});
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    // Clearing the flag first means the Escape run has to set it again.
    job.OptionQuitFlag = false;
    QVERIFY(OptionForm::runOptionForm());
}

// QTEST_MAIN creates the application object and runs every private slot, calling init and cleanup
// around each test.
QTEST_MAIN(TestSoftBehaviour)
#include "tst_softbehaviour.moc"
