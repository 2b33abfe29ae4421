/*
 * Runs the Adjust Photo window. On construction it shows a 480 x 640 mid-grey picture; setUp then
 * reads the current job's foot, sets its size and foot length, points CurrentImageFile at that
 * foot's photo and loads it, keeping the path in m_photo. Each Adjust menu item and the Brighten
 * and Darken bar items record an undo step and then run one ImageDocument operation. Saving writes
 * only to m_photo and asks the shell to reload that foot.
 */
#include "brighten.h"

#include "imagedocument.h"
#include "imageview.h"
#include "jobfoot.h"
#include "numbers.h"
#include "paths.h"
#include "photocore.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellservices.h"
#include "sizechart.h"

#include <QMenuBar>

namespace {

// One row per adjustment command: its caption, the action's object name, the operation it runs,
// and whether it goes straight on the menu bar rather than under Adjust.
struct AdjustmentRow
{
    const char *caption;
    const char *item;
    Brighten::Adjustment adjustment;
    bool onBar; // stands directly on the menu bar
};

constexpr AdjustmentRow kAdjustments[] = {
    {"Greyscale", "mnuGrey", Brighten::Adjustment::Greyscale, false},
    {"Negative", "mnuInvert", Brighten::Adjustment::Negative, false},
    {"Sharpen", "mnuSharpen", Brighten::Adjustment::Sharpen, false},
    {"Mirror", "mnuMirror", Brighten::Adjustment::Mirror, false},
    {"Repair", "mnuRepair", Brighten::Adjustment::Repair, false},
    {"Brighten", "mnuBright", Brighten::Adjustment::Brighten, true},
    {"Darken", "mnuDark", Brighten::Adjustment::Darken, true},
};

// Factors handed to scaleBrightness for the Brighten and Darken commands.
constexpr double kBrightenFactor = 1.2;
constexpr double kDarkenFactor = 0.8;
constexpr int kGreyWidth = 480, kGreyHeight = 640, kGreyLevel = 128;

} // namespace

Brighten::Brighten(QWidget *parent)
    : ImageWindow({QStringLiteral("Brighten"), QStringLiteral("Adjust Photo"), QStringLiteral("Tif")}, parent)
{
    buildMenus();
    QImage grey(kGreyWidth, kGreyHeight, QImage::Format_RGB32);
    grey.fill(QColor(kGreyLevel, kGreyLevel, kGreyLevel));
    document()->setImage(grey);
    resize(700, 560);
    setUp();
}

void Brighten::setUp()
{
    ScriptRecord &job = currentJob();
    // The foot is kept here, so a later change of CurrentFoot by another window does not change
    // which foot a save reloads.
    m_foot = job.CurrentFoot;
    // Only a name that sideNamed recognises refreshes the size, the foot length and
    // CurrentImageFile; otherwise CurrentImageFile stays as another window left it.
    if (const std::optional<Side> side = sideNamed(m_foot)) {
        JobFoot foot = jobFoot(job, *side);
        // Without shell services the size text is empty, so the status shows just "Size: ".
        foot.size = shellServices() ? shellServices()->sizeListText(*side) : QString();
        ShowStatusF(QStringLiteral("Size: ") + foot.size);
        foot.footLength = footLengthFor(Get_Template_Length(job, num::leadingNumber(foot.size)));
        job.CurrentImageFile = foot.graphicFile;
    }

    // A foot without a photograph ("None" or nothing) keeps the grey picture
    // and has nothing to save.
    const QString path = job.CurrentImageFile;
    if (!isAbsentPath(path)) {
        try {
            document()->load(path);
            // m_photo is set only after a load that did not throw, so a failed load leaves
            // saveImage with nothing to write.
            m_photo = path;
            ShowStatus(photo::sizeText(document()->pixelWidth(), document()->pixelHeight()));
        } catch (const SolvaneError &error) {
            showError(error.description());
        }
    } else {
        ShowStatusX(QStringLiteral("0 x 0"));
    }
    // The zoom and status texts are reset whether or not a photo loaded.
    ShowStatusY(QStringLiteral("100%"));
    ShowStatus(QStringLiteral("Ready"));
    setWindowTitle(QStringLiteral("Adjust Photo: ") + m_foot + QStringLiteral(" Foot"));
}

void Brighten::addOwnMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *adjustMenu = bar->addMenu(QStringLiteral("Adjust"));
    adjustMenu->setObjectName(QStringLiteral("mnuAdjust"));
    for (const AdjustmentRow &row : kAdjustments) {
        const QString caption = QString::fromLatin1(row.caption);
        const QString item = QString::fromLatin1(row.item);
        // Bar rows become plain actions of the menu bar; the others go into the Adjust menu
        // through addItem.
        QAction *action = row.onBar ? bar->addAction(caption) : addItem(adjustMenu, caption, item);
        action->setObjectName(item);
        // Copied into the lambda so each action keeps its own adjustment.
        const Adjustment adjustment = row.adjustment;
        connectCommand(action, [this, adjustment] { adjust(adjustment); });
    }
}

void Brighten::adjust(Adjustment adjustment)
{
    ShowStatus(QStringLiteral("Processing ...."));
    ImageDocument *doc = document();
    // The undo step is taken before any change, so undo brings back the picture as it was before
    // this command.
    doc->recordUndoStep();
    switch (adjustment) {
    case Adjustment::Greyscale: doc->convertToGreyscale(); break;
    case Adjustment::Negative: doc->makeNegative(); break;
    case Adjustment::Sharpen: doc->sharpen(); break;
    case Adjustment::Mirror: doc->mirror(); break;
    case Adjustment::Repair: doc->repair(); break;
    case Adjustment::Brighten: doc->scaleBrightness(kBrightenFactor); break;
    case Adjustment::Darken: doc->scaleBrightness(kDarkenFactor); break;
    }
}

void Brighten::saveImage()
{
    // Only the photograph this window loaded is ever written, and only its
    // own foot reloaded.
    if (m_photo.isEmpty())
        return;
    // If save throws, the foot is not reloaded.
    document()->save(m_photo);
    if (ShellServices *shell = shellServices())
        if (const std::optional<Side> side = sideNamed(m_foot))
            shell->loadFoot(*side);
}

QString Brighten::saveAsName() const
{
    // The photograph this window shows, not whatever another window has
    // loaded since.
    return m_photo.isEmpty() ? currentJob().CurrentImageFile : m_photo;
}

void Brighten::layoutClient()
{
    ImageWindow::layoutClient();
    const int offset = photo::kDesignOffsetPixels;
    // Leaves an 8-pixel margin left, top and right and 32 pixels below. For example, a 600 x 400
    // client area gives a 584 x 360 control at (8, 8).
    placeImageControl(QRect(offset, offset, clientArea()->width() - 2 * offset, clientArea()->height() - 5 * offset));
}
