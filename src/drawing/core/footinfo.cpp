/*
 * Implements two tools driven by the current job's CurrentFoot. The first loads the unit insole
 * outline, scaled to the foot's template length, into a host's drawing. The second shows the
 * foot's stored lengths and size in a message box. Both do nothing more when CurrentFoot names no
 * side.
 */
#include "footinfo.h"

#include "blocklibrary.h"
#include "drawing.h"
#include "drawinghost.h"
#include "drawingsetup.h"
#include "jobfoot.h"
#include "numbers.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "sizechart.h"

bool loadTemplate(DrawingHost &host)
{
    const ScriptRecord &job = currentJob();
    const std::optional<Side> side = sideNamed(job.CurrentFoot);
    if (!side) {
        host.showMessage(QStringLiteral("No Template Size Data was Found"));
        return false;
    }
    // The names are crossed: the left foot takes Right_Unit.Vec, the mirrored
    // outline, and the right foot Left_Unit.Vec.
    const QString outline = QString::fromLatin1(side->other().name()) + QStringLiteral("_Unit.Vec");
    // The size's leading number picks the template length from the size chart, and that length
    // becomes the scale of the inserted block.
    const double templateLength = Get_Template_Length(job, num::leadingNumber(jobFoot(job, *side).size));
    cad::Drawing &d = host.drawing();
    // The layer that addLayer returns for "Insole" becomes current, so the outline lands on it and
    // it stays current afterwards.
    d.setCurrentLayer(d.addLayer(QStringLiteral("Insole"), drawingLayerColour(host.kind(), 1)));
    Insert_Foot_Block(host, blockFilePath(outline), 0.0, 0.0, 0.0, templateLength);
    host.redraw();
    // 102 is Zoom Extents, so the view fits the newly inserted outline.
    host.runDrawingCommand(102);
    return true;
}

void footInfo()
{
    const ScriptRecord &job = currentJob();
    const std::optional<Side> side = sideNamed(job.CurrentFoot);
    if (!side)
        return;
    const ConstJobFoot foot = jobFoot(job, *side);
    // The lines are joined with CR LF, and both lengths are formatted to one decimal place. The
    // size is shown as it is stored.
    const QString text = QStringLiteral("Template Length:   ") + num::format0_0(foot.templateLength)
                         + QStringLiteral(" mm\r\n") + QStringLiteral("Foot Length:   ")
                         + num::format0_0(foot.footLength) + QStringLiteral(" mm\r\n") + QStringLiteral("Foot Size:   ")
                         + foot.size;
    UI().message(text, QStringLiteral("Solvane"), Prompter::Icon::None, Prompter::Buttons::Ok);
}
