/*
 * Builds the Standard Blocks picker: a grid of BlockPager::kSlots icons with captions, plus
 * Previous, Next and Close, all filled from the block library in drawingState(). The pager holds
 * the current page's first and last entry; Next and Previous move it and reload the slots. A mouse
 * release on an icon is caught by the event filter and mapped to a library entry. That entry's
 * file is then loaded into the drawing the role names, the picker closes and a point pick is armed
 * there.
 */
#include "blockform.h"

#include "blockinsert.h"
#include "blocklibrary.h"
#include "drawing.h"
#include "drawinghost.h"
#include "drawingstate.h"
#include "prompter.h"
#include "windowregistry.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Slots fill rows of five, left to right.
constexpr int kColumns = 5;
constexpr int kIconSize = 48;

QPushButton *addButton(QWidget *parent, QHBoxLayout *row, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(b->text());
    row->addWidget(b);
    return b;
}

} // namespace

BlockForm::BlockForm(TargetRole role, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_role(role)
{
    setWindowTitle(QStringLiteral("Standard Blocks"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *grid = new QGridLayout;
    for (int s = 0; s < BlockPager::kSlots; ++s) {
        QLabel *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image1_%1").arg(s));
        // Eight pixels of room around a 48-pixel icon for the box frame.
        image->setFixedSize(kIconSize + 8, kIconSize + 8);
        image->setAlignment(Qt::AlignCenter);
        image->setFrameShape(QFrame::Box);
        image->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so eventFilter turns a mouse release on it into
        // Image1_Click.
        image->installEventFilter(this);
        QLabel *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(s));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFixedWidth(96);
        label->setMinimumHeight(2 * label->fontMetrics().height()); // a page keeps its shape

        // Each row of slots takes two grid rows, icon above caption. Slot 7 goes to row (7/5)*2 =
        // 2, column 2, and its caption to row 3.
        const int row = (s / kColumns) * 2;
        grid->addWidget(image, row, s % kColumns, Qt::AlignHCenter);
        grid->addWidget(label, row + 1, s % kColumns, Qt::AlignHCenter | Qt::AlignTop);
        m_images[s] = image;
        m_labels[s] = label;
    }
    auto *buttons = new QHBoxLayout;
    QPushButton *previous = addButton(this, buttons, "Command3", "< Previous");
    QPushButton *next = addButton(this, buttons, "Command1", "Next >");
    buttons->addStretch();
    QPushButton *closeButton = addButton(this, buttons, "Command2", "Close");
    connect(next, &QPushButton::clicked, this, &BlockForm::Command1_Click);
    connect(previous, &QPushButton::clicked, this, &BlockForm::Command3_Click);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The load: the first page of the library the last drawing set-up read.
    Load_Icons(m_pager.PageFirst, m_pager.PageLast);
}

void BlockForm::Load_Label(int Idx, int Jdx)
{
    const QString label = blockSlot(drawingState(), Idx).label;
    m_labels[Jdx]->setText(label);
    // The slot is pressed by its label's caption.
    m_images[Jdx]->setAccessibleName(label);
}

void BlockForm::Load_Icon(int Idx, int Jdx)
{
    // Keeps the path so slotPicture can report what the slot shows.
    m_pictures[Jdx] = blockSlot(drawingState(), Idx).picture;
    QPixmap picture(m_pictures[Jdx]);
    // Only pictures larger than 48 pixels are shrunk, keeping their aspect: 96×64 becomes 48×32.
    // Smaller pictures are shown at their own size.
    if (picture.width() > kIconSize || picture.height() > kIconSize)
        picture = picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_images[Jdx]->setPixmap(picture);
}

// Each loop stops at Idx2 or the last slot, whichever comes first. Slots after the last one loaded
// are not touched here.
void BlockForm::Load_Icons(int Idx1, int Idx2)
{
    for (int k = Idx1, slot = 0; k <= Idx2 && slot < BlockPager::kSlots; ++k, ++slot)
        Load_Label(k, slot);
    for (int k = Idx1, slot = 0; k <= Idx2 && slot < BlockPager::kSlots; ++k, ++slot)
        Load_Icon(k, slot);
}

void BlockForm::Command1_Click()
{
    // The pager gets the library size so it can refuse to go past the end. The slots reload only
    // when the page actually moved.
    if (m_pager.next(drawingState().BlockCount))
        Load_Icons(m_pager.PageFirst, m_pager.PageLast);
}

void BlockForm::Command3_Click()
{
    if (m_pager.previous())
        Load_Icons(m_pager.PageFirst, m_pager.PageLast);
}

void BlockForm::Image1_Click(int slot)
{
    const DrawingState &state = drawingState();
    // A negative entry means the slot has no library entry on this page, and the click is ignored.
    const int entry = m_pager.entryAt(slot, state.BlockCount);
    if (entry < 0)
        return;
    // QStringList::value gives an empty string for an index past the list's end.
    Insert_Block(blockFilePath(state.BlockFiles.value(entry)));
}

void BlockForm::Insert_Block(const QString &blockFile)
{
    // The target is looked up at click time, so a target window closed since the picker opened is
    // caught here.
    const DrawingTarget target = findDrawingTarget(m_role);
    if (!target) {
        sayTargetNotOpen(m_role);
        return;
    }
    runCommand([&] {
        // A block file that cannot be read is reported now, before any pick
        // is armed, and the picker stays open.
        target.host->drawing().loadBlockFile(blockFile);
        close();
        armBlockInsert(target, blockFile);
    });
}

bool BlockForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release counts as a click; presses pass on unchanged.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int s = 0; s < BlockPager::kSlots; ++s) {
            if (watched == m_images[s]) {
                Image1_Click(s);
                // Consumes the release so the label does nothing more with it.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void registerBlockForms()
{
    // Registering through registerTargetTwins gives both names targetWindowFactory's check for an
    // open target.
    registerTargetTwins<BlockForm>(QStringLiteral("BlockForm1"), QStringLiteral("BlockForm2"));
}
