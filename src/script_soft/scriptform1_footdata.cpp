// The "Foot Data" tab, built from the rows of SoftFields::footDataRows():
// two halves of left/right rows, each with its caption and unit.
#include "scriptform1_ui.h"

#include "shownentry.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace SoftFields;

namespace SoftForm {

namespace {

// A caption followed by the foot it belongs to: "Heel Depth Left".
QString withFoot(const QString &caption, Side side)
{
    return caption + u' ' + QLatin1String(side.name());
}

// Lays the rows out in two grid blocks side by side, one per half of the tab, and fills the
// FootDataTab fields as each row is added. m_rows holds the next free grid row of each block.
class FootDataBuilder
{
public:
    FootDataBuilder(QWidget *tab, FootDataTab &t)
        : m_tab(t)
    {
        // Both halves get equal stretch. Row 0 of each block holds the "Left" and "Right" headers
        // over columns 1 and 2.
        auto *columns = new QHBoxLayout(tab);
        for (QGridLayout *&g : m_blocks) {
            g = new QGridLayout;
            columns->addLayout(g, 1);
            g->addWidget(new QLabel(QStringLiteral("Left")), 0, 1);
            g->addWidget(new QLabel(QStringLiteral("Right")), 0, 2);
        }
    }

    // Boxes rows become line edits and both combo kinds become combo boxes. After the control row
    // come the optional note and, for the PFA and Scan Position rows, a row of shape or position
    // buttons.
    void addRow(const FootDataRow &row)
    {
        switch (row.controls) {
        case RowControls::Boxes: addBoxes(row); break;
        case RowControls::EditableCombos:
        case RowControls::Combos: addCombos(row); break;
        }
        // The note takes a grid row of its own and spans all four columns: caption, left, right
        // and unit.
        if (row.noteBelow)
            m_blocks[row.block]->addWidget(new QLabel(QString::fromLatin1(row.noteBelow)), m_rows[row.block]++, 0, 1,
                                           4);
        // With first = 1, the left foot gets Option1 "S" and Option2 "C" in Frame1, and the right
        // foot gets Option3 and Option4 in Frame3.
        if (row.role == RowRole::Pfa)
            addChoiceButtons(row.block, 1, QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("PFA Shape"),
                             m_tab.pfaShapeS, m_tab.pfaShapeC);
        // With first = 5, the buttons are Option5 to Option8, in Frame5 (left) and Frame7 (right).
        if (row.role == RowRole::ScanPosition)
            addChoiceButtons(row.block, 5, QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("Scan Position"),
                             m_tab.scanExternal, m_tab.scanInternal);
    }

    // The left half ends with the hidden "Graphic Image" button.
    void closeLeftHalf()
    {
        m_tab.graphicImage = commandButton(QStringLiteral("Command22"), QStringLiteral("Graphic Image"));
        m_tab.graphicImage->hide();
        // The button spans the left and right columns of the left block's next row.
        m_blocks[0]->addWidget(m_tab.graphicImage, m_rows[0]++, 1, 1, 2);
    }

    void finish()
    {
        // The stretch sits on the first unused row, so the filled rows pack to the top instead of
        // spreading over the tab's height.
        m_blocks[0]->setRowStretch(m_rows[0], 1);
        m_blocks[1]->setRowStretch(m_rows[1], 1);
    }

private:
    // A labelled row of two controls, each with what stands beside it, and
    // its unit.
    void addPair(const FootDataRow &row, QWidget *l, QWidget *r, QWidget *besideL = nullptr, QWidget *besideR = nullptr)
    {
        QGridLayout *g = m_blocks[row.block];
        // Reads the row's grid row and then advances it, so the next call lands one row lower.
        const int at = m_rows[row.block]++;
        const QString caption = QString::fromLatin1(row.caption);
        auto *label = new QLabel(caption);
        // The caption's buddy is the left control, so a shortcut in the caption focuses the left
        // foot.
        label->setBuddy(l);
        // Gives each foot's control an accessible name such as "Foot Length Left" and "Foot Length
        // Right".
        l->setAccessibleName(withFoot(caption, Side::Left));
        r->setAccessibleName(withFoot(caption, Side::Right));
        g->addWidget(label, at, 0);
        g->addWidget(cell(l, besideL), at, 1);
        g->addWidget(cell(r, besideR), at, 2);
        auto *unit = new QLabel(QString::fromLatin1(row.unit));
        g->addWidget(unit, at, 3);
        if (row.has(UnitHidden))
            unit->hide();
        if (row.has(Disabled)) {
            l->setEnabled(false);
            r->setEnabled(false);
        }
        // A hidden row still takes its grid row and its controls still exist, so code that reads
        // them keeps working.
        if (row.has(Hidden)) {
            for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(unit), l, r})
                w->hide();
        }
    }

    // Without a companion the control goes into the grid as it is. With one, both are wrapped in a
    // margin-free holder where the control takes the spare width.
    static QWidget *cell(QWidget *control, QWidget *beside)
    {
        if (!beside)
            return control;
        auto *holder = new QWidget;
        auto *h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(control, 1);
        h->addWidget(beside);
        return holder;
    }

    void addBoxes(const FootDataRow &row)
    {
        Pair<QLineEdit> boxes{};
        for (const Side side : bothSides) {
            boxes[side.index()] = named<QLineEdit>(rowControlName(row, side));
            boxes[side.index()]->setReadOnly(row.has(ReadOnly));
        }
        Pair<QPushButton> beside{};
        // Only the Extra Heel Depth row gets its "S" side buttons: Command5 for the left foot and
        // Command6 for the right.
        if (row.role == RowRole::ExtraHeelDepth) {
            for (const Side side : bothSides)
                beside[side.index()] =
                    commandButton(QStringLiteral("Command%1").arg(5 + side.index()), QStringLiteral("S"),
                                  withFoot(QStringLiteral("Extra Heel Depth Side"), side));
            m_tab.heelDepthSide = beside;
            m_tab.extraHeelDepth = boxes;
        }
        addPair(row, boxes[0], boxes[1], beside[0], beside[1]);
        // Every box row is recorded with the address of its row; boxes() later matches by that
        // address.
        m_tab.boxRows.push_back({&row, boxes});
        if (row.role == RowRole::TemplateLength)
            m_tab.templateLength = boxes;
        else if (row.role == RowRole::FootLength)
            m_tab.footLength = boxes;
        else if (row.role == RowRole::ScanPosition)
            m_tab.scanPosition = boxes;
    }

    // Combo rows may be typed into only when they are EditableCombos. NoInsert keeps typed text
    // from becoming a new list entry.
    void addCombos(const FootDataRow &row)
    {
        Pair<QComboBox> combos{};
        for (const Side side : bothSides) {
            combos[side.index()] = named<QComboBox>(rowControlName(row, side));
            combos[side.index()]->setEditable(row.controls == RowControls::EditableCombos);
            combos[side.index()]->setInsertPolicy(QComboBox::NoInsert);
            keepEntryWithText(combos[side.index()]);
        }
        QPushButton *besideR = nullptr;
        // The "Sizes" button stands beside the right size list only; the left cell holds the bare
        // combo.
        if (row.role == RowRole::FootSize)
            besideR = m_tab.sizes = commandButton(QStringLiteral("Command10"), QStringLiteral("Sizes"));
        addPair(row, combos[0], combos[1], nullptr, besideR);
        switch (row.role) {
        case RowRole::FootSize: m_tab.footSize = combos; break;
        case RowRole::Thickness: m_tab.thickness = combos; break;
        case RowRole::Pfa: m_tab.pfa = combos; break;
        case RowRole::MetDome: m_tab.metDome = combos; break;
        case RowRole::MetPad: m_tab.metPad = combos; break;
        default: break;
        }
    }

    // Two option buttons per foot in their own frame, so each pair is
    // exclusive: Option<first> and Option<first + 1> for the left foot, the
    // next two for the right.
    void addChoiceButtons(int block, int first, const QString &a, const QString &b, const QString &what,
                          Pair<QRadioButton> &firstButtons, Pair<QRadioButton> &secondButtons)
    {
        // Each foot's pair gets its own frame. Qt's radio buttons are exclusive among siblings of
        // one parent, so the two feet's pairs do not clear each other.
        const int at = m_rows[block]++;
        for (const Side side : bothSides) {
            auto *frame = named<QWidget>(QStringLiteral("Frame%1").arg(first + 2 * side.index()));
            auto *h = new QHBoxLayout(frame);
            h->setContentsMargins(0, 0, 0, 0);
            for (int k = 0; k < 2; ++k) {
                auto *o = named<QRadioButton>(QStringLiteral("Option%1").arg(first + 2 * side.index() + k));
                const QString &caption = k == 0 ? a : b;
                o->setText(caption);
                o->setAccessibleName(withFoot(what, side) + u' ' + caption);
                h->addWidget(o);
                (k == 0 ? firstButtons : secondButtons)[side.index()] = o;
            }
            m_blocks[block]->addWidget(frame, at, 1 + side.index());
        }
    }

    FootDataTab &m_tab;
    std::array<QGridLayout *, 2> m_blocks{};
    // Both counters start at 1 because row 0 of each block holds the headers.
    std::array<int, 2> m_rows{1, 1};
};

} // namespace

FootDataTab FootDataTab::build(QWidget *tab)
{
    FootDataTab t;
    FootDataBuilder builder(tab, t);
    for (const FootDataRow &row : footDataRows()) {
        // The left half is closed once, at the first row of block 1, because graphicImage is set
        // from then on. If no row is in block 1, the button is never made.
        if (row.block == 1 && !t.graphicImage)
            builder.closeLeftHalf();
        builder.addRow(row);
    }
    builder.finish();
    return t;
}

// The row passed in must be one of the Boxes rows added by build, taken from footDataRows() itself
// and not a copy, since the lookup compares addresses.
const Pair<QLineEdit> &FootDataTab::boxes(const FootDataRow &row) const
{
    for (const BoxRow &boxRow : boxRows)
        if (boxRow.row == &row)
            return boxRow.boxes;
    Q_UNREACHABLE();
}

} // namespace SoftForm
