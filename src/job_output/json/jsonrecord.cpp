/*
 * Builds the laboratory's JSON record of a ScriptRecord as a tree of Value nodes and turns that
 * tree into text. jsonRecordLines copies each foot's fields into a FootValues. It then builds the
 * top object with the job and patient members and one device per foot, made by device().
 * writeValue walks the tree depth first and emits one line per item. jsonRecordBytes joins those
 * lines as UTF-8 with CR LF, and Write_JSON hands the bytes to textfile::writeBytes. Every literal
 * passes through the json helpers, so quoting and number formatting are the same everywhere.
 */
#include "jsonrecord.h"

#include "numbers.h"
#include "paths.h"
#include "scriptrecord.h"
#include "textfile.h"

#include <QList>

#include <cmath>
#include <utility>

namespace json {

QString quoted(const QString &text)
{
    QString out;
    // Reserves room for the text and its two quotes; escapes can only make the result longer.
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString number(double value)
{
    // NaN and the infinities have no JSON number form, so they become null; any finite value goes
    // through num::format0_0.
    return std::isfinite(value) ? num::format0_0(value) : QStringLiteral("null");
}

QString numberText(const QString &text)
{
    // The number is read from the trimmed text, so the leading blank of " 4.5" never reaches
    // leadingNumber. A text that fails the check gives null without being parsed.
    return num::isNumericText(text) ? number(num::leadingNumber(text.trimmed())) : QStringLiteral("null");
}

} // namespace json

namespace {

// A value of the record: either a finished literal or an object or list of
// further values. Members keep their order, which the laboratory relies on.
struct Value
{
    // A Literal holds finished JSON text: a quoted string, a number, null, true or false. An
    // Object or a List holds its members in items instead.
    enum class Kind { Literal, Object, List };
    Kind kind = Kind::Literal;
    QString literal;
    QList<std::pair<QString, Value>> items; // keys are empty inside a list

    // text() quotes and escapes its argument. raw() takes its argument as finished JSON, so it
    // only gets output of json::number, json::numberText or a true/false literal.
    static Value text(const QString &t) { return {Kind::Literal, json::quoted(t), {}}; }
    static Value raw(const QString &r) { return {Kind::Literal, r, {}}; }
    static Value object() { return {Kind::Object, {}, {}}; }
    static Value list() { return {Kind::List, {}, {}}; }

    // Returns *this so that members can be chained in one expression; the order of the calls
    // becomes the order of the output.
    Value &add(const QString &key, Value v)
    {
        items.append({key, std::move(v)});
        return *this;
    }
    Value &add(Value v) { return add(QString(), std::move(v)); }
};

// One item per line; containers open on their member's line and close on
// their own line at the member's indentation; "," after every item but the
// last of its container.
void writeValue(QStringList &lines, const QString &key, const Value &value, int depth, bool last)
{
    // Two blanks per level. For example, key "size" at depth 2 that is not last prints as four
    // blanks, "size": , its literal and a comma.
    const QString indent(2 * depth, u' ');
    const QString head = key.isEmpty() ? indent : indent + json::quoted(key) + QLatin1String(": ");
    const QString comma = last ? QString() : QStringLiteral(",");
    if (value.kind == Value::Kind::Literal) {
        lines << head + value.literal + comma;
        return;
    }
    const bool isObject = value.kind == Value::Kind::Object;
    // The opening bracket stays on the member's line and the children go one level deeper. Only
    // the last child is told to drop its comma. An empty container prints its two brackets on two
    // lines.
    lines << head + (isObject ? u'{' : u'[');
    for (qsizetype i = 0; i < value.items.size(); ++i)
        writeValue(lines, value.items[i].first, value.items[i].second, depth + 1, i == value.items.size() - 1);
    // The closing bracket carries this value's own comma, so a container that is not last in its
    // parent ends with "},".
    lines << indent + (isObject ? u'}' : u']') + comma;
}

QString scanDataPath(const QString &path)
{
    // Every file path in the record is written as "./" in front of what recordPath returns.
    return QStringLiteral("./") + recordPath(path);
}

// The per-foot fields of ScriptRecord, gathered so that device() builds the left and the right
// device the same way. The brace initialisation in jsonRecordLines depends on this member order.
struct FootValues
{
    QString foot, size, style, eva, scanFile, graphicFile, forefootMedial, heelToDotLength, scanPosition;
    double length, thickness, archFill, rearFootPosting;
    QString topCover, topCoverBase;
};

Value nameObject(const QString &name)
{
    return Value::object().add(QStringLiteral("name"), Value::text(name));
}

// The job keeps size, forefootMedial, heelToDotLength and scanPosition as box texts, so they go
// through numberText and a non-numeric entry becomes null. The four double adjustments go through
// number(). Both devices get the same notes text.
Value device(const FootValues &f, const QString &notes)
{
    Value d = Value::object();
    d.add(QStringLiteral("foot"), Value::text(f.foot));
    d.add(QStringLiteral("size"), Value::raw(json::numberText(f.size)));
    d.add(QStringLiteral("style"), Value::text(f.style));
    d.add(QStringLiteral("eva"), Value::text(f.eva));
    d.add(QStringLiteral("notes"), Value::text(notes));
    d.add(QStringLiteral("scanData"),
          Value::object()
              .add(QStringLiteral("scanFile"), Value::text(scanDataPath(f.scanFile)))
              .add(QStringLiteral("graphicFile"), Value::text(scanDataPath(f.graphicFile))));
    d.add(QStringLiteral("footDimensions"),
          Value::object()
              .add(QStringLiteral("forefootMedial"), Value::raw(json::numberText(f.forefootMedial)))
              .add(QStringLiteral("heelToDotLength"), Value::raw(json::numberText(f.heelToDotLength))));
    d.add(QStringLiteral("adjustments"),
          Value::object()
              .add(QStringLiteral("length"), Value::raw(json::number(f.length)))
              .add(QStringLiteral("thickness"), Value::raw(json::number(f.thickness)))
              .add(QStringLiteral("archFill"), Value::raw(json::number(f.archFill)))
              .add(QStringLiteral("rearFootPosting"), Value::raw(json::number(f.rearFootPosting)))
              .add(QStringLiteral("scanPosition"), Value::raw(json::numberText(f.scanPosition))));
    // The list always holds two name objects, the top cover and then its base, even when either
    // name is empty.
    d.add(QStringLiteral("topCovers"), Value::list().add(nameObject(f.topCover)).add(nameObject(f.topCoverBase)));
    // The laboratory's import expects these three options on every device.
    Value options = Value::list();
    options.add(nameObject(QStringLiteral("45 Deg Cutout")));
    options.add(
        nameObject(QStringLiteral("Heel Lift Ext (mm)")).add(QStringLiteral("adj"), Value::text(QStringLiteral("5"))));
    options.add(
        nameObject(QStringLiteral("1st Ray Grind (mm)")).add(QStringLiteral("adj"), Value::text(QStringLiteral("3"))));
    d.add(QStringLiteral("deviceOptions"), std::move(options));
    return d;
}

} // namespace

QStringList jsonRecordLines(const ScriptRecord &job)
{
    // The initialisers follow FootValues' order: nine texts, four doubles, then the two top
    // covers. A swapped field here would put a value under the wrong key without any error.
    const FootValues left{QStringLiteral("left"), job.FootSizeL,       job.OrthoticStyleL, job.EvaDensityL,
                          job.LeftScanFile,       job.LeftGraphicFile, job.ForefootVarusL, job.HeelDotLengthL,
                          job.ScanPositionL,      job.TemplateLengthL, job.ThicknessL,     job.ArchFillL,
                          job.RearFootPostingL,   job.TopCoverL,       job.TopCoverBaseL};
    const FootValues right{QStringLiteral("right"), job.FootSizeR,        job.OrthoticStyleR, job.EvaDensityR,
                           job.RightScanFile,       job.RightGraphicFile, job.ForefootVarusR, job.HeelDotLengthR,
                           job.ScanPositionR,       job.TemplateLengthR,  job.ThicknessR,     job.ArchFillR,
                           job.RearFootPostingR,    job.TopCoverR,        job.TopCoverBaseR};

    // Members are written in the order they are added here.
    Value record = Value::object();
    record.add(QStringLiteral("prescriptionId"), Value::text(job.JobNumber));
    record.add(QStringLiteral("clinicPrescriptionId"), Value::text(job.ClinicJobNumber));
    record.add(QStringLiteral("podiatrist"), Value::text(job.PodiatristName));
    record.add(QStringLiteral("clinic"), Value::text(job.ClinicName));
    record.add(QStringLiteral("patient"), Value::object()
                                              .add(QStringLiteral("firstname"), Value::text(job.ClientFirstName))
                                              .add(QStringLiteral("surname"), Value::text(job.ClientSurname))
                                              .add(QStringLiteral("sex"), Value::text(job.Gender)));
    // The laboratory's import wants this member; its value has always been fixed.
    record.add(QStringLiteral("dateReceived"), Value::text(QStringLiteral("2017-12-19T00:00:00.000Z")));
    // priority is a bare JSON boolean, not a quoted text.
    record.add(QStringLiteral("priority"),
               Value::raw(job.PriorityReturn ? QStringLiteral("true") : QStringLiteral("false")));
    record.add(QStringLiteral("dispenseDate"), Value::text(job.DispenseDate));
    record.add(QStringLiteral("pdfFileName"), Value::text(recordPath(job.FullPdfFile)));
    // The device list always holds the left device first and the right device second.
    record.add(QStringLiteral("devices"), Value::list().add(device(left, job.Notes)).add(device(right, job.Notes)));

    QStringList lines;
    // The root has no key and counts as last, so it opens with a bare "{" and closes with "}" and
    // no comma.
    writeValue(lines, QString(), record, 0, true);
    return lines;
}

QByteArray jsonRecordBytes(const ScriptRecord &job)
{
    QByteArray bytes;
    // Every line, the last one included, ends with CR LF.
    for (const QString &line : jsonRecordLines(job)) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

void Write_JSON(const ScriptRecord &job, const QString &JSONFilename)
{
    textfile::writeBytes(JSONFilename, jsonRecordBytes(job));
}
