/*
 * Converts soft prescription values between their record form and the texts the window's controls
 * show, and holds the fixed combo items and the new-script defaults. The show functions take the
 * record's value by reference and rewrite it to the form shown. The take functions build the
 * record value from box texts and button states. Length and size rules go through jobFoot, which
 * reaches one side's fields of the job.
 */
#include "softfields.h"

#include "csveva.h"
#include "jobfoot.h"
#include "jobnames.h"
#include "numbers.h"
#include "scriptrecord.h"
#include "sizechart.h"

#include <cmath>

namespace SoftFields {

QString wholeText(double value)
{
    return num::formatFixed(value, 0);
}

PfaShown showPfa(QString &pfa)
{
    PfaShown shown;
    // A value ending in neither letter, an empty one included, leaves cShape unset, so the buttons
    // keep their state.
    if (pfa.endsWith(u'S'))
        shown.cShape = false;
    else if (pfa.endsWith(u'C'))
        shown.cShape = true;
    pfa = num::format0_0(num::leadingNumber(pfa));
    shown.number = pfa;
    return shown;
}

QString takePfa(const QString &comboText, bool sChosen, bool cChosen)
{
    const QString number = num::numberBoxText(comboText);
    // "S" is tested first, so it wins when both buttons report chosen.
    if (sChosen)
        return number + u'S';
    if (cChosen)
        return number + u'C';
    return number;
}

ScanPositionShown showScanPosition(QString &scanPosition)
{
    ScanPositionShown shown;
    // The sign is read before the value is replaced by its absolute size: "-7.5" gives external
    // and the size 7.5.
    shown.external = scanPosition.startsWith(u'-');
    scanPosition = num::format0_0(std::fabs(num::leadingNumber(scanPosition)));
    shown.size = scanPosition;
    return shown;
}

QString takeScanPosition(const QString &boxText, bool internalChosen)
{
    QString size = num::numberBoxText(boxText).trimmed();
    // Only one leading sign is removed, so a typed "+" or "-" never reaches the record; unless "I"
    // is chosen, the size gets "-" in front.
    if (size.startsWith(u'-') || size.startsWith(u'+'))
        size.remove(0, 1);
    return internalChosen ? size : QStringLiteral("-") + size;
}

const QStringList &metDomeItems()
{
    static const QStringList items = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("S"),
                                      QStringLiteral("M"), QStringLiteral("L")};
    return items;
}

const QStringList &metPadItems()
{
    static const QStringList items = {QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("M"),
                                      QStringLiteral("L")};
    return items;
}

const QStringList &thicknessItems()
{
    static const QStringList items = {QStringLiteral("1.5"), QStringLiteral("2.0"), QStringLiteral("3.0"),
                                      QStringLiteral("4.0"), QStringLiteral("5.0"), QStringLiteral("6.0"),
                                      QStringLiteral("7.0"), QStringLiteral("8.0")};
    return items;
}

const QStringList &pfaItems()
{
    static const QStringList items = {QStringLiteral("0.0"), QStringLiteral("1.0"), QStringLiteral("2.0"),
                                      QStringLiteral("3.0"), QStringLiteral("4.0"), QStringLiteral("5.0"),
                                      QStringLiteral("6.0"), QStringLiteral("7.0"), QStringLiteral("8.0")};
    return items;
}

int metDomePosition(const QString &code)
{
    const qsizetype i = metDomeItems().indexOf(code);
    // indexOf gives -1 for a code not in the list; it and entry 0 both map to 0.
    return i > 0 ? int(i) : 0;
}

int metPadPosition(const QString &code)
{
    const qsizetype i = metPadItems().indexOf(code);
    return i > 0 ? int(i) : 0;
}

QString showNotes(QString &notes)
{
    notes.replace(u';', QLatin1String("\r\n"));
    return notes;
}

QString takeNotes(const QString &boxText)
{
    QString notes = boxText;
    // CR LF pairs are first cut to LF so the next step, which turns every LF into CR LF, does not
    // double their CR.
    notes.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    notes.replace(u'\n', QLatin1String("\r\n"));
    return notes;
}

QString joinedSelection(const QStringList &selectedTexts)
{
    QString joined;
    for (const QString &text : selectedTexts)
        joined += text + u';';
    return joined;
}

void deriveLengths(ScriptRecord &job)
{
    deriveFootLengths(job);
}

LengthTexts lengthTexts(const ScriptRecord &job, Side side)
{
    const ConstJobFoot foot = jobFoot(job, side);
    // The size is tested, not the lengths, so lengths left from a cleared size show as "0".
    if (num::leadingNumber(foot.size) <= 0)
        return {QStringLiteral("0"), QStringLiteral("0")};
    return {wholeText(foot.templateLength), wholeText(foot.footLength)};
}

QString takeFootSize(ScriptRecord &job, Side side, const QString &size)
{
    const JobFoot foot = jobFoot(job, side);
    // foot's members refer to the side's record fields; the template length is set first because
    // the foot length is derived from it.
    foot.size = size;
    foot.templateLength = Get_Template_Length(job, num::leadingNumber(size));
    foot.footLength = footLengthFor(foot.templateLength);
    if (side == Side::Left)
        job.FootLengthR = footLengthFor(job.TemplateLengthR);
    return wholeText(foot.footLength);
}

SizeChoiceBoxes sizeChoiceBoxes(const ScriptRecord &job, Side side)
{
    const LengthTexts texts = lengthTexts(job, side);
    // A side with a size keeps its foot length box unchanged (nullopt); without one, both boxes
    // show lengthTexts' "0".
    if (num::leadingNumber(jobFoot(job, side).size) > 0)
        return {texts.templateLength, std::nullopt};
    return {texts.templateLength, texts.footLength};
}

void newScriptDefaults(ScriptRecord &job)
{
    job.ClientFirstName = QStringLiteral("FirstName");
    job.ClientSurname = QStringLiteral("Surname");
    job.JobNumber = makeJobNumber(job);
    job.ReprocessedFromJob.clear();
    job.Gender = QStringLiteral("Male");
    job.ClinicJobNumber.clear();
    job.PriorityReturn = false;
    job.ConfirmBeforeManufacture = false;
    job.SendConfirmationEmail = true;
    nameJobFilesForNewScript(job);
    setNewScriptScanTimes(job);
    job.Notes = QStringLiteral("None");
    startSoftValuesWithForm(job);
    job.DispenseDate = defaultDispenseDate();
    job.DispenseDateNote = QStringLiteral("(default)");
}

} // namespace SoftFields
