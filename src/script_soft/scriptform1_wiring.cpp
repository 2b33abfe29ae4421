// The behaviour of the soft window's controls. Setting a control from code
// runs its behaviour as a user's change does, so every behaviour hangs on a
// change signal (textChanged, currentIndexChanged, toggled, selection
// changes), never on the user's gesture alone.
#include "scriptform1.h"

#include "firstkeyclears.h"
#include "placeholderselects.h"
#include "scriptform1_ui.h"
#include "softfields.h"
#include "softhooks.h"

#include "csveva.h"
#include "jobevents.h"
#include "jobnames.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using SoftForm::Pair;

void ScriptForm1::connectBehaviour()
{
    const SoftForm::JobDataTab &jobData = ui->jobData;
    const SoftForm::FootDataTab &foot = ui->footData;
    const SoftForm::OrthoticDataTab &orthotic = ui->orthoticData;

    // Left boxes hand their text on to the right ones; the first key typed
    // into a row's box empties it.
    auto *firstKey = new FirstKeyClears(this);
    for (const SoftForm::FootDataTab::BoxRow &row : foot.boxRows) {
        if (row.row->has(SoftFields::ReadOnly))
            continue;
        connect(row.boxes[0], &QLineEdit::textChanged, row.boxes[1], &QLineEdit::setText);
        const QString family = QString::fromLatin1(row.row->control);
        firstKey->addBox(row.boxes[0], family);
        firstKey->addBox(row.boxes[1], family);
    }
    // A new job's "None" is replaced by what is typed, after a click too.
    selectPlaceholderOnFocus(orthotic.notes, {kNoNotes}, PlaceholderClick::Selects);

    Behaviour behaviour;
    // The box is the job's gender as it is typed: the lengths shown follow
    // it at once, as the record will.
    behaviour.genderChanged = [this] {
        SoftFields::deriveLengths(currentJob());
        showLengths();
    };
    behaviour.genderToggled = [this] { Text5_DblClick(); };
    behaviour.userChosen = [this] { Combo8_Click(); };
    behaviour.jobCommands = []() -> JobCommands & { return *softJobCommands().shared; };
    behaviour.command7 = [] { softJobCommands().writeJsonFile(); };
    // "QUIT" puts back the foot sizes of the last load.
    behaviour.quitResets = [](ShellServices &shell) {
        shell.setSizeListTexts(SavedFootSizeL, SavedFootSizeR);
        currentJob().FootSizeL = SavedFootSizeL;
        currentJob().FootSizeR = SavedFootSizeR;
    };
    connectFrame(*ui, std::move(behaviour));

    for (const Side side : bothSides) {
        connect(foot.footSize[side.index()], &QComboBox::currentIndexChanged, this, [this, side](int index) {
            if (index >= 0)
                Combo1_Click(side);
        });
    }
    for (const Pair<QComboBox> &combos : {foot.metDome, foot.metPad, foot.thickness, foot.pfa}) {
        QComboBox *right = combos[1];
        connect(combos[0], &QComboBox::currentIndexChanged, this,
                [right](int index) { SoftForm::chooseEntry(right, index); });
    }
    // Left shape and sign buttons choose the right ones too.
    for (const Pair<QRadioButton> &buttons : {foot.pfaShapeS, foot.pfaShapeC, foot.scanExternal, foot.scanInternal}) {
        QRadioButton *target = buttons[1];
        connect(buttons[0], &QRadioButton::toggled, this, [target](bool on) {
            if (on)
                target->setChecked(true);
        });
    }

    for (const Side side : bothSides) {
        connect(orthotic.styles[side.index()]->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, side](const QItemSelection &selected) {
                    for (const QModelIndex &index : selected.indexes())
                        List1_Click(side, index.row());
                });
        connect(orthotic.densities[side.index()]->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, side](const QItemSelection &selected) {
                    for (const QModelIndex &index : selected.indexes())
                        List2_Click(side, index.row());
                });
    }

    // Several-choice lists: each item whose selection changed is a click on it.
    auto onEachChange = [this](QListWidget *list, Side side, void (ScriptForm1::*handler)(Side, int)) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, side, handler](const QItemSelection &selected, const QItemSelection &deselected) {
                    for (const QModelIndex &index : selected.indexes() + deselected.indexes())
                        (this->*handler)(side, index.row());
                });
    };
    for (const Side side : bothSides)
        onEachChange(orthotic.topCovers[side.index()], side, &ScriptForm1::List3_Click);
    for (const Side side : bothSides)
        onEachChange(orthotic.insoleOptions[side.index()], side, &ScriptForm1::insoleOptionClicked);

    auto onClick = [this](QPushButton *button, auto handler) { connect(button, &QPushButton::clicked, this, handler); };
    onClick(foot.sizes, [this] { openFootSizes(); });
    onClick(orthotic.clearTopCovers, [this] { clearTopCovers(); });
    onClick(orthotic.clearInsoleOptions, [this] { clearInsoleOptions(); });
    for (const Side side : bothSides) {
        onClick(foot.heelDepthSide[side.index()], [this, side] { askHeelDepthSide(side); });
        onClick(jobData.chooseScanFile[side.index()], [this, side] { chooseScanFile(side); });
    }
    onClick(orthotic.print, [this] { outputCommand(&SoftJobCommands::printOptionTable); });
    onClick(foot.graphicImage, [this] { openWindow(QStringLiteral("GraphicForm2")); });

    // The record reader's marks on this window: ticks, PFA shapes, sizes.
    connect(&JobEvents::instance(), &JobEvents::footSizesRead, this, &ScriptForm1::reflectRecordRead);
}

void ScriptForm1::reflectRecordRead()
{
    const ScriptRecord &job = currentJob();
    SoftForm::FootDataTab &foot = ui->footData;
    showTicks();
    (pfaIsCShape(job.PfaL) ? foot.pfaShapeC : foot.pfaShapeS)[0]->setChecked(true);
    (pfaIsCShape(job.PfaR) ? foot.pfaShapeC : foot.pfaShapeS)[1]->setChecked(true);
    showFootSizes();
}
