/*
 * Builds the table of the six scan intake windows and the four rows of measurement boxes, and
 * forms scan names from a client's surname and first name. makeVariants fills each row from shared
 * buttons and two tab-order helpers, and both helpers take the measurement box names from
 * measurementRows, so that table and the windows' boxes must stay in step. intakeVariants and
 * measurementRows each build their table once, on first call, and hand out a reference to it.
 * ScanNaming's typedName and fileName both go through names and differ only in whether the names
 * pass through safeNameParts.
 */
#include "intakevariants.h"

namespace {

// The scanner windows start alike: the left size, the client, the lists and
// the gender, the right size, the left boxes, the right boxes, then "Close",
// the first scan button and "Get Next Job".
QStringList scannerTabOrder(const QStringList &tail)
{
    QStringList order = {QStringLiteral("Combo1_0"), QStringLiteral("Text1"),   QStringLiteral("Text2"),
                         QStringLiteral("Text3"),    QStringLiteral("Combo2"),  QStringLiteral("Combo3"),
                         QStringLiteral("Text8"),    QStringLiteral("Combo1_1")};
    // This adds one name per row and side, Text4_0 to Text7_0 and then Text4_1 to Text7_1, which
    // is eight names with the four rows.
    for (const Side side : bothSides)
        for (const MeasurementRow &row : measurementRows())
            order << row.family + u'_' + QString::number(side.index());
    order << QStringLiteral("Command2") << QStringLiteral("Command4") << QStringLiteral("Command3");
    // The window's own stops follow. ScanForm2's Text9, Command6, Text10 and Command5 give it 8 +
    // 8 + 3 + 4 = 23 names.
    return order + tail;
}

QStringList generalTabOrder()
{
    // Unlike the scanner windows, each side's size list comes straight before that side's boxes,
    // and Combo3, Combo2 and Text8 come last, after the five buttons: 3 + 2 × 5 + 8 = 21 names.
    QStringList order = {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3")};
    for (const Side side : bothSides) {
        order << QStringLiteral("Combo1_") + QString::number(side.index());
        for (const MeasurementRow &row : measurementRows())
            order << row.family + u'_' + QString::number(side.index());
    }
    order << QStringLiteral("Command2") << QStringLiteral("Command4") << QStringLiteral("Command5")
          << QStringLiteral("Command1") << QStringLiteral("Command3") << QStringLiteral("Combo3")
          << QStringLiteral("Combo2") << QStringLiteral("Text8");
    return order;
}

IntakeButton button(const char *name, const char *caption, IntakeAction action)
{
    return {QString::fromLatin1(name), QString::fromLatin1(caption), action};
}

std::vector<IntakeVariant> makeVariants()
{
    using A = IntakeAction;
    using R = PrepareRecord;
    using F = PrepareFolder;
    using O = PrepareOpens;
    // These buttons are reused by more than one row: both Ruru-Zirorur windows take scanLeft and
    // scanRight, and both Pellmar windows take pellmarLeft, pellmarRight and resetFlags.
    const IntakeButton scanLeft = button("Command4", "Scan Left", A::ScanLeft);
    const IntakeButton scanRight = button("Command6", "Scan Right", A::ScanRight);
    const IntakeButton pellmarLeft = button("Command4", "Scan Left Foot", A::ScanLeftFoot);
    const IntakeButton pellmarRight = button("Command5", "Scan Right Foot", A::ScanRightFoot);
    const IntakeButton resetFlags = button("Command1", "Reset Flags", A::ResetFlags);
    const QString surname = QStringLiteral("Surname");
    const QString eva = QStringLiteral("EVA");
    const QString rigid = QStringLiteral("Rigid");
    // The clinic's names for scans: "<surname>_<first name>_L" or "_R".
    const ScanNaming surnameFirst{{ScanNamePart::Surname, ScanNamePart::FirstName}};
    // Turns a brace list of literals into a QStringList for the tail of a scanner window's tab
    // order.
    auto t = [](std::initializer_list<const char *> names) {
        QStringList out;
        for (const char *n : names)
            out << QString::fromLatin1(n);
        return out;
    };

    // Rows are pushed in the order of the Scanner menu, which intakeVariants keeps.
    std::vector<IntakeVariant> v;
    // The only row with an empty prepare frame: its route writes the general record into the
    // Current folder, leaves PreparedCsvFlag as it is (nullopt) and opens nothing.
    v.push_back({.window = QStringLiteral("ScanForm"),
                 .caption = QStringLiteral("Scanner Data"),
                 .menuItem = QStringLiteral("mnuScanner1"),
                 .menuCaption = QStringLiteral("General Scanner"),
                 .scanner = IntakeScanner::General,
                 .surnameDefault = QStringLiteral("SurName"),
                 .scanButtons = {button("Command4", "Scan Foot", A::ScanFoot)},
                 .prepare = button("Command1", "Save Script", A::Prepare),
                 .prepareFrame = QString(),
                 .further = {button("Command5", "Unzip File", A::UnzipFile)},
                 .tabOrder = generalTabOrder(),
                 .route = {R::General, 0, F::Current, JobKind::Soft, std::nullopt, O::Nothing},
                 .naming = surnameFirst});
    // Its prepare writes the simple record with iType 0 into the ScannerData folder, then sets
    // PreparedCsvFlag to true and opens the soft form.
    v.push_back({.window = QStringLiteral("ScanForm2"),
                 .caption = QStringLiteral("Ruru-Zirorur Data (EVA)"),
                 .menuItem = QStringLiteral("mnuScanner2"),
                 .menuCaption = QStringLiteral("MiniScanner (EVA)"),
                 .scanner = IntakeScanner::RuruZirorur,
                 .surnameDefault = surname,
                 .scanButtons = {scanLeft, scanRight},
                 .prepare = button("Command5", "Prepare Script", A::Prepare),
                 .prepareFrame = eva,
                 .further = {},
                 .tabOrder = scannerTabOrder(t({"Text9", "Command6", "Text10", "Command5"})),
                 .route = {R::Simple, 0, F::ScannerData, JobKind::Soft, true, O::Soft},
                 .naming = surnameFirst});
    // The rigid windows hand the rigid form a real rigid record.
    v.push_back({.window = QStringLiteral("ScanForm3"),
                 .caption = QStringLiteral("Ruru-Zirorur Data (Rigid)"),
                 .menuItem = QStringLiteral("mnuScanner3"),
                 .menuCaption = QStringLiteral("MiniScanner (Rigid)"),
                 .scanner = IntakeScanner::RuruZirorur,
                 .surnameDefault = surname,
                 .scanButtons = {scanLeft, scanRight},
                 .prepare = button("Command7", "Prepare Rigid Script", A::Prepare),
                 .prepareFrame = rigid,
                 .further = {},
                 .tabOrder = scannerTabOrder(t({"Text9", "Command6", "Text10", "Command7"})),
                 .route = {R::Rigid, 1, F::ScannerData, JobKind::Rigid, true, O::Rigid},
                 .naming = surnameFirst});
    // With a single scan button the tail holds no scan button between Text9 and Text10.
    v.push_back({.window = QStringLiteral("ScanForm4"),
                 .caption = QStringLiteral("LSR Scanner (EVA)"),
                 .menuItem = QStringLiteral("mnuLSRscanner"),
                 .menuCaption = QStringLiteral("LSR Scanner"),
                 .scanner = IntakeScanner::Lsr,
                 .surnameDefault = surname,
                 .scanButtons = {button("Command4", "Scan Feet", A::ScanFeet)},
                 .prepare = button("Command7", "Prepare Script", A::Prepare),
                 .prepareFrame = eva,
                 .further = {},
                 .tabOrder = scannerTabOrder(t({"Text9", "Text10", "Command7"})),
                 .route = {R::Simple, 0, F::ScannerData, JobKind::Soft, true, O::Soft},
                 .naming = surnameFirst});
    // Same as the EVA scanner rows except that the record goes to ScanDest, and "Reset Flags"
    // comes after the prepare button in the tab order.
    v.push_back({.window = QStringLiteral("ScanForm5"),
                 .caption = QStringLiteral("Pellmar Scanner (EVA)"),
                 .menuItem = QStringLiteral("mnuPellmar1"),
                 .menuCaption = QStringLiteral("Pellmar Scanner (EVA)"),
                 .scanner = IntakeScanner::Pellmar,
                 .surnameDefault = surname,
                 .scanButtons = {pellmarLeft, pellmarRight},
                 .prepare = button("Command7", "Prepare Script", A::Prepare),
                 .prepareFrame = eva,
                 .further = {resetFlags},
                 .tabOrder = scannerTabOrder(t({"Text9", "Text10", "Command5", "Command7", "Command1"})),
                 .route = {R::Simple, 0, F::ScanDest, JobKind::Soft, true, O::Soft},
                 .naming = surnameFirst});
    // The only row that sets PreparedCsvFlag to false after preparing, and the only one whose
    // lendsRigidMeasurements is true (Pellmar scanner with the Rigid kind).
    v.push_back({.window = QStringLiteral("ScanForm6"),
                 .caption = QStringLiteral("Pellmar Scanner (Rigid)"),
                 .menuItem = QStringLiteral("mnuPellmar2"),
                 .menuCaption = QStringLiteral("Pellmar Scanner (Rigid)"),
                 .scanner = IntakeScanner::Pellmar,
                 .surnameDefault = surname,
                 .scanButtons = {pellmarLeft, pellmarRight},
                 .prepare = button("Command8", "Prepare Script", A::Prepare),
                 .prepareFrame = rigid,
                 .further = {resetFlags},
                 .tabOrder = scannerTabOrder(t({"Text9", "Text10", "Command5", "Command8", "Command1"})),
                 .route = {R::Rigid, 1, F::ScanDest, JobKind::Rigid, false, O::Rigid},
                 .naming = surnameFirst});
    return v;
}

} // namespace

const std::vector<IntakeVariant> &intakeVariants()
{
    // A function-local static is initialized once, on the first call, even when several threads
    // make that call; later calls return the same vector.
    static const std::vector<IntakeVariant> variants = makeVariants();
    return variants;
}

QStringList ScanNaming::names(const QString &surname, const QString &firstName) const
{
    QStringList out;
    // Gives one entry per part, in the order of parts: surnameFirst with "Lee" and "Ann" gives
    // "Lee", "Ann". An empty parts list gives an empty list.
    for (const ScanNamePart part : parts)
        out << (part == ScanNamePart::Surname ? surname : firstName);
    return out;
}

QString ScanNaming::typedName(const QString &surname, const QString &firstName, Side side) const
{
    // The names stay as typed: "Lee" and "Ann" on the left side give "Lee_Ann" + "_" + "L" =
    // "Lee_Ann_L".
    return names(surname, firstName).join(u'_') + u'_' + side.letter();
}

QString ScanNaming::fileName(const QString &surname, const QString &firstName, Side side, const QString &suffix) const
{
    // Only the names pass through safeNameParts; "_", the side letter and the suffix are appended
    // after it, so "Lee", "Ann", left and ".wrl" always end in "_L.wrl".
    return safeNameParts(names(surname, firstName)) + u'_' + side.letter() + suffix;
}

const std::vector<MeasurementRow> &measurementRows()
{
    // Each row holds the box family, caption, caption label, unit and unit label. Both tab-order
    // helpers walk this list for each side, so a further row adds a box to both sides' tab stops.
    static const std::vector<MeasurementRow> rows = {
        {QStringLiteral("Text4"), QStringLiteral("Forefoot Varus"), QStringLiteral("Label4"), QStringLiteral("deg"),
         QStringLiteral("Label11")},
        {QStringLiteral("Text5"), QStringLiteral("Forefoot Valgus"), QStringLiteral("Label5"), QStringLiteral("deg"),
         QStringLiteral("Label12")},
        {QStringLiteral("Text6"), QStringLiteral("Heel to Varus Length"), QStringLiteral("Label6"),
         QStringLiteral("mm"), QStringLiteral("Label13")},
        {QStringLiteral("Text7"), QStringLiteral("Heel to Dot Length"), QStringLiteral("Label7"), QStringLiteral("mm"),
         QStringLiteral("Label14")},
    };
    return rows;
}
