// The soft window's lists: filling them (styles, densities, top covers,
// insole options, sizes, names and users), their choices and the saved
// choices of a record selected again.
#include "scriptform1.h"

#include "optionchoice.h"
#include "scriptform1_ui.h"
#include "softfields.h"
#include "softtables.h"

#include "csveva.h"
#include "numbers.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "sizechart.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <array>

using namespace SoftFields;
using SoftForm::Pair;

namespace {

// Scans for the first selected item instead of using the current row, because a list's current row
// can differ from its selection. Returns -1 for an empty list or one with nothing selected.
int selectedRow(const QListWidget *w)
{
    for (int i = 0; i < w->count(); ++i)
        if (w->item(i)->isSelected())
            return i;
    return -1;
}

QStringList itemTexts(const QListWidget *w)
{
    QStringList texts;
    for (int i = 0; i < w->count(); ++i)
        texts << w->item(i)->text();
    return texts;
}

void fillListPair(const Pair<QListWidget> &lists, const QStringList &items)
{
    for (QListWidget *w : lists) {
        // Both the list's signals and its selection model's signals are blocked, so clearing and
        // refilling never reach the click handlers that write choices into the job.
        const QSignalBlocker blockList(w);
        const QSignalBlocker blockSelection(w->selectionModel());
        w->clear();
        w->addItems(items);
        w->viewport()->update();
    }
}

void fillCombos(const Pair<QComboBox> &combos, const QStringList &items)
{
    for (QComboBox *c : combos) {
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems(items);
        // No entry is chosen after a fill. The record's value is shown later through its text.
        c->setCurrentIndex(-1);
    }
}

} // namespace

// ---------------------------------------------------------------- filling

void ScriptForm1::Load_List1()
{
    const Pair<QListWidget> &styles = ui->orthoticData.styles;
    fillListPair(styles, optionListItems(currentJob(), SoftOptionList::Styles));
    // A table of a single style has no second position: the first stands in.
    int position = currentJob().Gender == QLatin1String("Female") ? 1 : 0;
    if (position >= styles[0]->count())
        position = styles[0]->count() - 1;
    if (position < 0)
        return;
    styles[0]->setCurrentRow(position);
    styles[1]->setCurrentRow(position);
}

void ScriptForm1::Load_List2()
{
    const Pair<QListWidget> &densities = ui->orthoticData.densities;
    fillListPair(densities, optionListItems(currentJob(), SoftOptionList::Densities));
    if (densities[0]->count() == 0)
        return;
    densities[0]->setCurrentRow(0);
    densities[1]->setCurrentRow(0);
}

void ScriptForm1::Load_List3()
{
    const Pair<QListWidget> &topCovers = ui->orthoticData.topCovers;
    fillListPair(topCovers, optionListItems(currentJob(), SoftOptionList::TopCovers));
    for (QListWidget *w : topCovers)
        if (w->count() > 0)
            w->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void ScriptForm1::Load_List4()
{
    const Pair<QListWidget> &options = ui->orthoticData.insoleOptions;
    fillListPair(options, optionListItems(currentJob(), SoftOptionList::InsoleOptions));
    for (QListWidget *w : options)
        if (w->count() > 0)
            w->setCurrentRow(0, QItemSelectionModel::Select);
}

void ScriptForm1::Load_Sizes1()
{
    const ScriptRecord &job = currentJob();
    QStringList sizes;
    // The count is bounded by both SizeChartCount and the sizes actually held, so a stored count
    // larger than the chart cannot index past it.
    const int rows = std::min<int>(job.SizeChartCount, int(job.SizeChartSizes.size()));
    for (int i = 0; i < rows; ++i)
        sizes << num::shortestText(job.SizeChartSizes[i]);
    fillCombos(ui->footData.footSize, sizes);
}

void ScriptForm1::Load_Sizes2()
{
    fillCombos(ui->footData.metDome, metDomeItems());
    fillCombos(ui->footData.metPad, metPadItems());
}

void ScriptForm1::Load_Sizes3()
{
    fillCombos(ui->footData.thickness, thicknessItems());
}

void ScriptForm1::Load_Sizes4()
{
    fillCombos(ui->footData.pfa, pfaItems());
}

QString ScriptForm1::Read_Podiatrists()
{
    return fillPodiatrists();
}

QString ScriptForm1::Read_Clinics()
{
    return fillClinics();
}

void ScriptForm1::Combo8_Click()
{
    chooseUser(currentJob(), ui->jobData.user->currentText());
    showPdfPath();
}

// ---------------------------------------------------------------- choices

void ScriptForm1::Set_StylesL()
{
    ScriptRecord &job = currentJob();
    // Example: style row 1 with a left size of "7" gives "WA" + "7.0" = "WA7.0". With no style
    // selected, the row is -1, so the code is just "7.0".
    job.TemplateCodeL = templateCode(selectedRow(ui->orthoticData.styles[0]), job.FootSizeL);
    ui->jobData.templateCode[0]->setText(job.TemplateCodeL);
}

void ScriptForm1::Set_StylesR()
{
    ScriptRecord &job = currentJob();
    job.TemplateCodeR = templateCode(selectedRow(ui->orthoticData.styles[1]), job.FootSizeR);
    ui->jobData.templateCode[1]->setText(job.TemplateCodeR);
}

void ScriptForm1::List1_Click(Side side, int row)
{
    ScriptRecord &job = currentJob();
    // Ignored while the saved choices are reselected, so showing a record does not reload a size
    // table or rewrite its codes.
    if (job.ListsLoadingFlag)
        return;
    takeSingleChoice(ui->orthoticData.styles, side, row, job.OrthoticStyleL, job.OrthoticStyleR);

    // Only a left choice names a size table; a right choice alone keeps the chart.
    if (side == Side::Left) {
        const QString sizeFile = sizeFileForStyle(row);
        if (!sizeFile.isEmpty()) {
            // A size table that fails to read is reported through runCommand; the rest of the
            // click still runs.
            runCommand([&] {
                Read_Size_File(job, sizeFile);
                Load_Sizes1();
            });
        }
    }
    showLookedUpLengths();
    // Both codes are rebuilt because a left choice also moves the right list.
    Set_StylesL();
    Set_StylesR();
}

void ScriptForm1::List2_Click(Side side, int row)
{
    ScriptRecord &job = currentJob();
    if (!job.ListsLoadingFlag)
        takeSingleChoice(ui->orthoticData.densities, side, row, job.EvaDensityL, job.EvaDensityR);
}

// A left choice is taken and then made on the right list too, whose own
// choice runs nested; a right choice is taken alone.
void ScriptForm1::takeSingleChoice(const std::array<QListWidget *, 2> &lists, Side side, int row, QString &leftField,
                                   QString &rightField)
{
    // row must name an existing item of the clicked list; item(row) gives no item otherwise.
    const QString chosen = lists[side.index()]->item(row)->text();
    if (side == Side::Left) {
        leftField = chosen;
        lists[1]->setCurrentRow(row);
    } else {
        rightField = chosen;
    }
}

namespace {

// How a list takes the job's saved choice back.
enum class SavedChoice { Single, Several, Options };

// The option lists of "Orthotic Data", with the values of the job they show.
struct ChoiceLists
{
    // Points to the list pair inside the Orthotic Data tab, so one table can drive all four pairs.
    Pair<QListWidget> SoftForm::OrthoticDataTab::*lists;
    SoftOptionList items;
    SavedChoice saved;
    PairMembers members;
};

const std::array<ChoiceLists, 4> &choiceLists()
{
    using R = ScriptRecord;
    using Tab = SoftForm::OrthoticDataTab;
    // The order follows SoftOptionList: styles, densities, top covers, insole options.
    static const std::array<ChoiceLists, 4> lists = {{
        {&Tab::styles,
         SoftOptionList::Styles,
         SavedChoice::Single,
         {.textL = &R::OrthoticStyleL, .textR = &R::OrthoticStyleR}},
        {&Tab::densities,
         SoftOptionList::Densities,
         SavedChoice::Single,
         {.textL = &R::EvaDensityL, .textR = &R::EvaDensityR}},
        {&Tab::topCovers,
         SoftOptionList::TopCovers,
         SavedChoice::Several,
         {.textL = &R::TopCoverL, .textR = &R::TopCoverR}},
        {&Tab::insoleOptions,
         SoftOptionList::InsoleOptions,
         SavedChoice::Options,
         {.textL = &R::InsoleOptionsL, .textR = &R::InsoleOptionsR}},
    }};
    return lists;
}

// Selects in `w` what the job saved for it, as the list stands.
void reselect(QListWidget *w, SavedChoice kind, const QString &saved)
{
    switch (kind) {
    case SavedChoice::Single:
        // Each matching row becomes current in turn, so when several rows match, the last one ends
        // up chosen.
        for (const int row : savedChoiceRows(itemTexts(w), saved))
            w->setCurrentRow(row);
        break;
    case SavedChoice::Several:
        // Matching rows are added to the selection; anything already selected stays selected.
        for (const int row : savedChoiceRows(itemTexts(w), saved))
            w->item(row)->setSelected(true);
        break;
    case SavedChoice::Options: {
        // Insole options select their rows, restore any saved value into the item's text, and may
        // take the first item away when other options were saved.
        const SavedOptions options = reselectSavedOptions(itemTexts(w), saved);
        for (const int row : options.selected) {
            w->item(row)->setSelected(true);
            if (options.texts.contains(row))
                w->item(row)->setText(options.texts.value(row));
        }
        if (options.deselectFirst)
            w->item(0)->setSelected(false);
        break;
    }
    }
}

} // namespace

void ScriptForm1::Load_Lists2()
{
    // Every pair qualifies, so all four lists take the job's choices back.
    reselectChoices([](const PairMembers &) { return true; });
}

void ScriptForm1::reselectChoices(const std::function<bool(const PairMembers &)> &which)
{
    ScriptRecord &job = currentJob();
    // While the flag is set, the list handlers return early and do not write the shown values back
    // into the job; it is cleared after the last pair.
    job.ListsLoadingFlag = true;
    // The lists are walked as they stand, built-in or from the table, so a
    // record shown without a table still gets its choices back.
    for (const ChoiceLists &choice : choiceLists()) {
        if (!which(choice.members))
            continue;
        const Pair<QListWidget> &lists = ui->orthoticData.*choice.lists;
        reselect(lists[0], choice.saved, job.*choice.members.textL);
        reselect(lists[1], choice.saved, job.*choice.members.textR);
    }
    job.ListsLoadingFlag = false;
}

void ScriptForm1::showRenewedChoices(NewJobRoad road)
{
    // The items as the table lists them (an option's value typed for the
    // last client goes with it), then the choices the job holds.
    auto renewed = [road](const PairMembers &members) { return newJobRenews(members, road); };
    // Only the pairs that newJobRenews picks for this road are refilled and reselected; the others
    // keep their items and selection.
    for (const ChoiceLists &choice : choiceLists())
        if (renewed(choice.members))
            fillListPair(ui->orthoticData.*choice.lists, optionListItems(currentJob(), choice.items));
    reselectChoices(renewed);
}

void ScriptForm1::List3_Click(Side side, int row)
{
    ScriptRecord &job = currentJob();
    if (job.ListsLoadingFlag || m_clearingLists)
        return;
    const Pair<QListWidget> &topCovers = ui->orthoticData.topCovers;
    topCovers[0]->viewport()->update();
    topCovers[1]->viewport()->update();
    // A right click only records the text; only a left click offers to copy.
    if (side == Side::Right) {
        job.TopCoverR = topCovers[1]->item(row)->text();
        return;
    }
    job.TopCoverL = topCovers[0]->item(row)->text();
    // Asked also when the click took the item away; Yes only ever adds.
    const Prompter::Answer answer =
        UI().message(QStringLiteral("Apply to Right Foot Too?"), QStringLiteral("Top Cover"), Prompter::Icon::None,
                     Prompter::Buttons::YesNo);
    // Yes selects the same row on the right list; No leaves the right list as it stands.
    if (answer == Prompter::Answer::Yes)
        topCovers[1]->item(row)->setSelected(true);
}

void ScriptForm1::insoleOptionClicked(Side side, int row)
{
    ScriptRecord &job = currentJob();
    bool applyToRight = false;
    // Returns early until the lists are ready, while choices are reselected, while a list is
    // cleared, or while this handler is itself taking the first item away.
    if (!m_listsReady || job.ListsLoadingFlag || m_clearingLists || m_quietOptions)
        return;
    QListWidget *options = ui->orthoticData.insoleOptions[side.index()];
    QString &field = side == Side::Left ? job.InsoleOptionsL : job.InsoleOptionsR;
    options->viewport()->update();
    QListWidgetItem *item = options->item(row);
    field = item->text();
    // Choosing any row after the first takes the first item away. m_quietOptions makes the nested
    // click that this raises return at the guard above.
    if (row > 0 && options->count() > 0) {
        m_quietOptions = true;
        options->item(0)->setSelected(false);
        m_quietOptions = false;
    }
    if (side == Side::Left) {
        // Asked before any value, so the answer applies to the option as finally entered.
        applyToRight = UI().message(QStringLiteral("Apply to Right Foot Too?"), QStringLiteral("Options"),
                                    Prompter::Icon::None, Prompter::Buttons::YesNo)
                       == Prompter::Answer::Yes;
    }
    // Example: an option whose text ends in "(mm)" or "(deg)" is asked for a number, and the item
    // and field then show that option with the new value.
    if (optionTakesValue(field)) {
        const QString entered = field;
        // While the value is asked the item shows the option without its old value.
        if (optionHasValue(entered)) {
            field = optionName(entered);
            item->setText(field);
        }
        const QString prompt = side == Side::Left ? QStringLiteral("Enter Value (Left Foot): ")
                                                  : QStringLiteral("Enter Value (Right Foot): ");
        const double value = Get_Num_Input(prompt, QString(), QStringLiteral("2"), QStringLiteral("Options"));
        field = optionValueText(entered, value);
        item->setText(field);
    }
    if (applyToRight) {
        // Only the selection state is mirrored on the right list; the right item's text and the
        // job's right field are left as they are.
        QListWidgetItem *twin = ui->orthoticData.insoleOptions[1]->item(row);
        if (twin)
            twin->setSelected(item->isSelected());
    }
}

void ScriptForm1::clearTopCovers()
{
    // m_clearingLists makes List3_Click ignore the selection changes that clearSelection raises.
    m_clearingLists = true;
    for (QListWidget *w : ui->orthoticData.topCovers)
        w->clearSelection();
    m_clearingLists = false;
}

void ScriptForm1::clearInsoleOptions()
{
    m_clearingLists = true;
    for (QListWidget *options : ui->orthoticData.insoleOptions) {
        options->clearSelection();
        if (options->count() > 0)
            options->item(0)->setSelected(true);
    }
    m_clearingLists = false;
}
