// The behaviour of single fields of the soft window: the foot sizes, the
// gender, the extra heel depth's side and the scan files.
#include "scriptform1.h"

#include "depthform.h"
#include "scanchoice.h"
#include "scriptform1_ui.h"
#include "softfields.h"
#include "softhooks.h"

#include "jobfoot.h"
#include "numbers.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace SoftFields;

void ScriptForm1::Combo1_Click(Side side)
{
    ScriptRecord &job = currentJob();
    SoftForm::FootDataTab &foot = ui->footData;
    const QString footLength = takeFootSize(job, side, foot.footSize[side.index()]->currentText());
    side == Side::Left ? Set_StylesL() : Set_StylesR();
    foot.footLength[side.index()]->setText(footLength);
    if (side == Side::Left) {
        // The right list follows; choosing the entry it already shows still
        // runs its choice, so both feet end up looked up alike.
        QComboBox *right = foot.footSize[1];
        const int index = foot.footSize[0]->currentIndex();
        if (right->currentIndex() == index) {
            right->setEditText(right->itemText(index));
            Combo1_Click(Side::Right);
        } else {
            right->setCurrentIndex(index);
        }
        job.FootSizeR = right->currentText();
    }
    for (const Side side : bothSides) {
        const SizeChoiceBoxes boxes = sizeChoiceBoxes(job, side);
        foot.templateLength[side.index()]->setText(boxes.templateLength);
        if (boxes.footLength)
            foot.footLength[side.index()]->setText(*boxes.footLength);
    }
}

void ScriptForm1::Text5_DblClick()
{
    showLookedUpLengths();
    const int position = currentJob().Gender == QLatin1String("Female") ? 1 : 0;
    for (QListWidget *styles : ui->orthoticData.styles)
        if (position < styles->count())
            styles->setCurrentRow(position);
}

void ScriptForm1::askHeelDepthSide(Side side)
{
    QLineEdit *depth = ui->footData.extraHeelDepth[side.index()];
    const QString value = num::format0_0(num::leadingNumber(num::numberBoxText(depth->text())));
    // A dialog closed without "CLOSE" changes nothing.
    if (const std::optional<QString> letter = DepthForm::askSide(this))
        depth->setText(value + *letter);
}

void ScriptForm1::chooseScanFile(Side side)
{
    runCommand([this, side] {
        ScriptRecord &job = currentJob();
        Prompter::FileRequest request;
        request.title =
            side == Side::Left ? QStringLiteral("Select a Left Scan File") : QStringLiteral("Select a Right Scan File");
        request.folder = job.DataFolder;
        request.filter = QStringLiteral("WRL File (*.Wrl)|*.Wrl|STL File (*.Stl)|*.Stl|All Files (*.*)|*.*");
        request.defaultExtension = QStringLiteral("Wrl");
        const QString path = UI().openFile(request);
        if (path.isEmpty())
            return;
        // The scan is read before the job takes it: a file that is no scan
        // ends the command here with the reader's reason, and the job keeps
        // the scan it had (an STL scan also stays the one its view shows).
        softScanReader()(side, path);
        const ScanChoice choice = scanChoiceFor(path);
        const JobFoot foot = jobFoot(job, side);
        foot.scanFile = choice.scanFile;
        foot.lcfFile = choice.modelFile;
        if (choice.graphic)
            foot.graphicFile = *choice.graphic;
        if (choice.stlScan)
            foot.stlFlag = *choice.stlScan;
        ui->jobData.scanFile[side.index()]->setText(foot.scanFile);
        ui->jobData.graphicFile[side.index()]->setText(foot.graphicFile);
    });
}
