/*
 * Describes the soft window's foot data as one static table of rows and answers what the form
 * needs from it: which record members a row stands for, the names of its two controls, which rows
 * a load or save step touches, and the text a box shows and takes back. A row either names its own
 * left and right members or gets a fixed pair through its role. Its kind decides whether the box
 * holds a formatted number, plain text or upper-case text. The step lists hand out pointers into
 * the table, sorted by the number in the control's name.
 */
#include "footdatarows.h"

#include "numbers.h"
#include "scriptrecord.h"
#include "textfile.h"

#include <algorithm>

namespace SoftFields {

// Built once on first call as a function-local static and returned by reference, so every caller
// sees the same rows and pointers taken into it stay valid. The left half comes first; the right
// half's rows set block to 1. Rows with a special role, apart from Extra Heel Depth, set no member
// pointers here, and rowMembers supplies their pair.
const QVector<FootDataRow> &footDataRows()
{
    using R = ScriptRecord;
    using enum BoxKind;
    using enum LoadStep;
    // SaveStep is not brought in with using enum; the three values the table uses get local names
    // instead.
    constexpr SaveStep AfterThickness = SaveStep::AfterThickness;
    constexpr SaveStep AfterScannerId = SaveStep::AfterScannerId;
    constexpr SaveStep Last = SaveStep::Last;
    static const QVector<FootDataRow> rows = {
        // The left half.
        {.control = "Combo1",
         .caption = "Foot Size",
         .role = RowRole::FootSize,
         .controls = RowControls::EditableCombos},
        {.control = "Text30",
         .caption = "Template Length",
         .unit = "mm",
         .role = RowRole::TemplateLength,
         .flags = ReadOnly,
         .rightControl = "Text46"},
        {.control = "Text7", .caption = "Foot Length", .unit = "mm", .role = RowRole::FootLength, .flags = ReadOnly},
        {.control = "Combo6",
         .caption = "Insole Thickness",
         .unit = "mm",
         .role = RowRole::Thickness,
         .controls = RowControls::EditableCombos},
        {.control = "Text8",
         .caption = "Forefoot Varus",
         .unit = "deg",
         .textL = &R::ForefootVarusL,
         .textR = &R::ForefootVarusR,
         .load = Measurements,
         .save = AfterScannerId},
        {.control = "Text9",
         .caption = "Forefoot Valgus",
         .unit = "deg",
         .textL = &R::ForefootValgusL,
         .textR = &R::ForefootValgusR,
         .load = Measurements,
         .save = AfterScannerId},
        {.control = "Text10",
         .caption = "Heel to Varus Length",
         .unit = "mm",
         .textL = &R::VarusLengthL,
         .textR = &R::VarusLengthR,
         .load = Measurements,
         .save = AfterScannerId},
        {.control = "Text47",
         .caption = "Heel to Dot Length",
         .unit = "mm",
         .textL = &R::HeelDotLengthL,
         .textR = &R::HeelDotLengthR,
         .load = WithScannerId,
         .save = AfterScannerId},
        {.control = "Text13",
         .caption = "Top Surf Heel Width",
         .unit = "mm",
         .textL = &R::HeelWidthL,
         .textR = &R::HeelWidthR,
         .load = Measurements,
         .save = Last},
        {.control = "Text14",
         .caption = "Top Surf MidFoot Width",
         .unit = "L/M mm",
         .kind = Upper,
         .textL = &R::MidfootWidthL,
         .textR = &R::MidfootWidthR,
         .load = Measurements,
         .save = Last},
        {.control = "Text39",
         .caption = "Top Surf Forefoot Width",
         .unit = "mm",
         .textL = &R::ForefootWidthL,
         .textR = &R::ForefootWidthR,
         .load = WithClientNames,
         .save = Last},
        {.control = "Text40",
         .caption = "Midfoot Insert Height",
         .unit = "mm",
         .flags = Hidden,
         .kind = Number,
         .numL = &R::InsertHeightL,
         .numR = &R::InsertHeightR,
         .load = WithClientNames,
         .save = Last},
        {.control = "Text45",
         .caption = "Midfoot Insert Length",
         .unit = "mm",
         .flags = Hidden,
         .kind = Number,
         .numL = &R::InsertLengthL,
         .numR = &R::InsertLengthR,
         .load = WithScannerId,
         .save = Last},
        {.control = "Text22",
         .caption = "Arch Height",
         .unit = "mm",
         .kind = Number,
         .numL = &R::ArchHeightL,
         .numR = &R::ArchHeightR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text11",
         .caption = "Extra Heel Depth",
         .unit = "mm",
         .role = RowRole::ExtraHeelDepth,
         .flags = UnitHidden,
         .kind = HeelDepth,
         .textL = &R::ExtraHeelDepthL,
         .textR = &R::ExtraHeelDepthR,
         .load = Measurements,
         .save = Last},
        {.control = "Text12",
         .caption = "Forefoot Elevation",
         .unit = "mm",
         .flags = Hidden | Disabled,
         .kind = Number,
         .numL = &R::ForefootElevationL,
         .numR = &R::ForefootElevationR,
         .load = Measurements,
         .save = Last},

        // The right half.
        {.control = "Text18",
         .caption = "Inversion Ramp",
         .unit = "deg",
         .block = 1,
         .kind = Number,
         .numL = &R::InversionRampL,
         .numR = &R::InversionRampR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text19",
         .caption = "Eversion Ramp",
         .unit = "deg",
         .block = 1,
         .kind = Number,
         .numL = &R::EversionRampL,
         .numR = &R::EversionRampR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text20",
         .caption = "Arch Fill",
         .unit = "%",
         .block = 1,
         .kind = Number,
         .numL = &R::ArchFillL,
         .numR = &R::ArchFillR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text21",
         .caption = "Lateral Arch Fill",
         .unit = "%",
         .block = 1,
         .kind = Number,
         .numL = &R::LateralArchFillL,
         .numR = &R::LateralArchFillR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text23",
         .caption = "Heel Lift",
         .unit = "mm",
         .block = 1,
         .kind = Number,
         .numL = &R::HeelLiftL,
         .numR = &R::HeelLiftR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text24",
         .caption = "Heel Cup",
         .unit = "%",
         .block = 1,
         .kind = Number,
         .numL = &R::HeelCupL,
         .numR = &R::HeelCupR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text25",
         .caption = "Rear Foot Posting",
         .unit = "deg",
         .block = 1,
         .kind = Number,
         .numL = &R::RearFootPostingL,
         .numR = &R::RearFootPostingR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text26",
         .caption = "Rear Foot Posting Lat",
         .unit = "deg",
         .block = 1,
         .kind = Number,
         .numL = &R::RearFootPostingLateralL,
         .numR = &R::RearFootPostingLateralR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Combo7",
         .caption = "PFA",
         .unit = "mm",
         .block = 1,
         .role = RowRole::Pfa,
         .controls = RowControls::EditableCombos},
        {.control = "Text28",
         .caption = "Metatarsal Wedge",
         .unit = "deg",
         .block = 1,
         .noteBelow = "Lateral Assumed Unless a Negative Degree",
         .textL = &R::MetaWedgeL,
         .textR = &R::MetaWedgeR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Combo4",
         .caption = "Metdome",
         .block = 1,
         .role = RowRole::MetDome,
         .controls = RowControls::Combos},
        {.control = "Combo5",
         .caption = "Metpad",
         .block = 1,
         .role = RowRole::MetPad,
         .controls = RowControls::Combos},
        {.control = "Text16",
         .caption = "Skive Depth",
         .unit = "mm",
         .block = 1,
         .kind = Number,
         .numL = &R::SkiveDistanceL,
         .numR = &R::SkiveDistanceR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text17",
         .caption = "Skive Angle",
         .unit = "deg",
         .block = 1,
         .textL = &R::SkiveAngleL,
         .textR = &R::SkiveAngleR,
         .load = Measurements,
         .save = AfterThickness},
        {.control = "Text4", .caption = "Scan Position", .unit = "deg", .block = 1, .role = RowRole::ScanPosition},
    };
    return rows;
}

// Maps a row to the ScriptRecord members behind its two boxes. Measurement and Extra Heel Depth
// rows pass on the row's own pointers. Every other role has a fixed pair: text members for size,
// PFA, Metdome, Metpad and scan position, and number members for the two lengths and the
// thickness.
PairMembers rowMembers(const FootDataRow &row)
{
    using R = ScriptRecord;
    switch (row.role) {
    case RowRole::Measurement:
    case RowRole::ExtraHeelDepth: return {.textL = row.textL, .textR = row.textR, .numL = row.numL, .numR = row.numR};
    case RowRole::FootSize: return {.textL = &R::FootSizeL, .textR = &R::FootSizeR};
    case RowRole::TemplateLength: return {.numL = &R::TemplateLengthL, .numR = &R::TemplateLengthR};
    case RowRole::FootLength: return {.numL = &R::FootLengthL, .numR = &R::FootLengthR};
    case RowRole::Thickness: return {.numL = &R::ThicknessL, .numR = &R::ThicknessR};
    case RowRole::Pfa: return {.textL = &R::PfaL, .textR = &R::PfaR};
    case RowRole::MetDome: return {.textL = &R::MetDomeL, .textR = &R::MetDomeR};
    case RowRole::MetPad: return {.textL = &R::MetPadL, .textR = &R::MetPadR};
    case RowRole::ScanPosition: return {.textL = &R::ScanPositionL, .textR = &R::ScanPositionR};
    }
    // A role value outside the switch gets an empty PairMembers, with every pointer left null.
    return {};
}

// A row with a rightControl names two separate controls, so Template Length is Text30 on the left
// and Text46 on the right. Other rows share one base name followed by an underscore and the side's
// index, so Text8 on the side whose index is 1 becomes Text8_1.
QString rowControlName(const FootDataRow &row, Side side)
{
    const QString control = QString::fromLatin1(row.control);
    if (row.rightControl)
        return side == Side::Left ? control : QString::fromLatin1(row.rightControl);
    return control + u'_' + QString::number(side.index());
}

namespace {

// Reads the number after "Text" in the control name, so Text47 gives 47. A combo name such as
// Combo1 keeps its letters after the removal, toInt fails and the result is 0.
int controlNumber(const FootDataRow &row)
{
    return QString::fromLatin1(row.control).remove(QStringLiteral("Text")).toInt();
}

// Collects pointers to the matching rows and orders them by control number rather than by table
// position; stable_sort keeps table order among equal numbers, such as combos at 0. The
// Measurements rows come out Text8, Text9, Text10, Text11, Text12, Text13 and so on. Extra Heel
// Depth (Text11) therefore goes before Top Surf Heel Width (Text13), although the table lists it
// later.
template <typename Wanted>
QList<const FootDataRow *> rowsWhere(Wanted wanted)
{
    QList<const FootDataRow *> found;
    for (const FootDataRow &row : footDataRows())
        if (wanted(row))
            found << &row;
    std::stable_sort(found.begin(), found.end(),
                     [](const FootDataRow *a, const FootDataRow *b) { return controlNumber(*a) < controlNumber(*b); });
    return found;
}

} // namespace

// For example, the WithScannerId step yields Text45 (Midfoot Insert Length) before Text47 (Heel to
// Dot Length), the reverse of their table order.
QList<const FootDataRow *> rowsLoaded(LoadStep step)
{
    return rowsWhere([step](const FootDataRow &row) { return row.load == step; });
}

// For example, the Last step yields Text11, Text12, Text13, Text14, Text39, Text40, Text45.
QList<const FootDataRow *> rowsSaved(SaveStep step)
{
    return rowsWhere([step](const FootDataRow &row) { return row.save == step; });
}

// Forms the text one side's box shows. A Number row reads its double member and formats it with
// format0_0. Every other kind reads its text member: Upper rows show it through
// textfile::upper1252 and the rest show it unchanged. The row must carry the pointer pair its kind
// reads, num pointers for Number and text pointers otherwise.
QString boxText(const ScriptRecord &job, const FootDataRow &row, Side side)
{
    if (row.kind == BoxKind::Number)
        return num::format0_0(job.*(side == Side::Left ? row.numL : row.numR));
    const QString &value = job.*(side == Side::Left ? row.textL : row.textR);
    return row.kind == BoxKind::Upper ? textfile::upper1252(value) : value;
}

// Writes one side's box text back into the record, the reverse of boxText. Every kind is
// normalised by numberBoxText first, and a Number row keeps only the leading number as a double.
// Text rows store the normalised text as typed, Upper rows included, so the upper case appears
// only when shown. A HeelDepth row whose value counts as zero stores an empty string, so a typed 0
// leaves the field empty.
void takeBoxText(ScriptRecord &job, const FootDataRow &row, Side side, const QString &text)
{
    // Measurements typed with a decimal comma must not split the record's fields.
    const QString typed = num::numberBoxText(text);
    if (row.kind == BoxKind::Number) {
        job.*(side == Side::Left ? row.numL : row.numR) = num::leadingNumber(typed);
        return;
    }
    QString &field = job.*(side == Side::Left ? row.textL : row.textR);
    field = row.kind == BoxKind::HeelDepth && heelDepthIsZero(typed) ? QString() : typed;
}

// Counts a heel depth as zero when the leading number of its normalised text equals 0.0 exactly,
// so 0 and 0.0 both count while 0.5 does not.
bool heelDepthIsZero(const QString &text)
{
    return num::leadingNumber(num::numberBoxText(text)) == 0.0;
}

} // namespace SoftFields
