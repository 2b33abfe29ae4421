#include "softfields.h"

#include "csveva.h"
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
    if (sChosen)
        return number + u'S';
    if (cChosen)
        return number + u'C';
    return number;
}

ScanPositionShown showScanPosition(QString &scanPosition)
{
    ScanPositionShown shown;
    shown.external = scanPosition.startsWith(u'-');
    scanPosition = num::format0_0(std::fabs(num::leadingNumber(scanPosition)));
    shown.size = scanPosition;
    return shown;
}

QString takeScanPosition(const QString &boxText, bool internalChosen)
{
    QString size = num::numberBoxText(boxText).trimmed();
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
    const QString &size = side == Side::Left ? job.FootSizeL : job.FootSizeR;
    if (num::leadingNumber(size) <= 0)
        return {QStringLiteral("0"), QStringLiteral("0")};
    return side == Side::Left ? LengthTexts{wholeText(job.TemplateLengthL), wholeText(job.FootLengthL)}
                              : LengthTexts{wholeText(job.TemplateLengthR), wholeText(job.FootLengthR)};
}

QString takeFootSize(ScriptRecord &job, Side side, const QString &size)
{
    if (side == Side::Left) {
        job.FootSizeL = size;
        job.TemplateLengthL = Get_Template_Length(job, num::leadingNumber(size));
        job.FootLengthL = footLengthFor(job.TemplateLengthL);
        job.FootLengthR = footLengthFor(job.TemplateLengthR);
        return wholeText(job.FootLengthL);
    }
    job.FootSizeR = size;
    job.TemplateLengthR = Get_Template_Length(job, num::leadingNumber(size));
    job.FootLengthR = footLengthFor(job.TemplateLengthR);
    return wholeText(job.FootLengthR);
}

SizeChoiceBoxes sizeChoiceBoxes(const ScriptRecord &job, Side side)
{
    const LengthTexts texts = lengthTexts(job, side);
    if (num::leadingNumber(side == Side::Left ? job.FootSizeL : job.FootSizeR) > 0)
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
