#pragma once

#include "jobnames.h"
#include "pickupview.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The six scan intake windows share one window class; what differs between
// them (scanner, defaults, buttons, tab order, the main window's menu item,
// what their prepare button writes and how their scans are named) is the
// data of this table: a further window is a further row.

enum class IntakeScanner { General, RuruZirorur, Lsr, Pellmar };

// What a button of an intake window does.
enum class IntakeAction {
    ScanFoot, // the general window starts the scanner software
    ScanLeft, // the Ruru-Zirorur "Scan Left"
    ScanRight, // the Ruru-Zirorur "Scan Right"
    ScanFeet, // the LSR scanner
    ScanLeftFoot, // the Pellmar scanner, left
    ScanRightFoot, // the Pellmar scanner, right
    Prepare, // "Save Script", "Prepare Script", "Prepare Rigid Script"
    UnzipFile,
    ResetFlags,
};

struct IntakeButton
{
    QString name; // objectName ("Command4")
    QString caption;
    IntakeAction action;
};

enum class PrepareRecord {
    General, // the general window's simple record
    Simple, // the scanner windows' simple record (iType)
    Rigid, // a real rigid record
};

enum class PrepareFolder { Current, ScannerData, ScanDest };

enum class PrepareOpens { Nothing, Soft, Rigid };

// What the window's prepare button writes and hands over (see
// prepareScript).
struct PrepareRoute
{
    PrepareRecord record;
    int iType; // the simple record's title
    PrepareFolder folder;
    JobKind kind; // Rigid puts "R_" before the record's name
    std::optional<bool> preparedFlag; // PreparedCsvFlag afterwards; none leaves it
    PrepareOpens opens;

    // Only the general window's "Save Script" gives out a job number.
    bool advancesCounter() const { return record == PrepareRecord::General; }
    // The scanners and companions on the clinic's machines read the record
    // at this path, and they stop at a blank.
    bool refusesBlanks() const { return record != PrepareRecord::General; }
    // The general window closes once its record is saved.
    bool unloadsItself() const { return record == PrepareRecord::General; }
};

enum class ScanNamePart { Surname, FirstName };

// How a scanner window names a client's scans: the client's names in the
// order of `parts`, joined with "_", then "_" and the side's letter
// ("Lee_Ann_L").
struct ScanNaming
{
    std::vector<ScanNamePart> parts;

    // As the scan name boxes show it: the names as typed.
    QString typedName(const QString &surname, const QString &firstName, Side side) const;
    // A scan file's name: the names each made safe for a file name
    // (safeNameParts), then "_", the side's letter and `suffix` (".wrl";
    // empty for the base name). Only the names give up letters to fit, never
    // the side, so a left and a right scan never share a name, whatever the
    // names' length.
    QString fileName(const QString &surname, const QString &firstName, Side side, const QString &suffix) const;

private:
    QStringList names(const QString &surname, const QString &firstName) const;
};

struct IntakeVariant
{
    QString window; // objectName, the window registry's name for it
    QString caption;
    QString menuItem; // objectName of its item in the main window's "Scanner" menu
    QString menuCaption;
    IntakeScanner scanner;
    QString surnameDefault; // "Surname", "SurName" in the general window
    // The scan buttons, left first; each but the general window's stands
    // under its name box (Text9 for the first, Text10 for the second).
    std::vector<IntakeButton> scanButtons;
    IntakeButton prepare;
    QString prepareFrame; // "EVA" or "Rigid"; empty: no frame (general window)
    std::vector<IntakeButton> further; // "Unzip File", "Reset Flags"
    QStringList tabOrder; // objectNames, first stop first
    PrepareRoute route; // what the prepare button writes and opens
    ScanNaming naming; // the client's scan names in the scan name boxes and the picked-up files

    bool general() const { return scanner == IntakeScanner::General; }
    // The scan name boxes, the name check and the left-size copy belong to
    // the scanner windows.
    bool hasScanNameBoxes() const { return !general(); }
    bool checksNames() const { return !general(); }
    bool copiesLeftSize() const { return !general(); }
    bool hasStatusBar() const { return scanner == IntakeScanner::Lsr || scanner == IntakeScanner::Pellmar; }
    // The foot scanners refuse a side they think is scanned: the menu item
    // clears both flags, so a fresh start lets both feet be scanned again.
    bool menuClearsScannedFlags() const { return scanner == IntakeScanner::Pellmar; }
    // The rigid prescription reads the Pellmar rigid window's measurement
    // boxes while that window is loaded.
    bool lendsRigidMeasurements() const { return scanner == IntakeScanner::Pellmar && route.kind == JobKind::Rigid; }
};

// The windows in the order of the "Scanner" menu, the general one first.
const std::vector<IntakeVariant> &intakeVariants();

// A row of the "Foot parameters" frame that holds two measurement boxes.
struct MeasurementRow
{
    QString family; // "Text4": boxes Text4_0 (left) and Text4_1 (right)
    QString caption; // "Forefoot Varus"
    QString captionLabel; // "Label4"
    QString unit; // "deg"
    QString unitLabel; // "Label11"
};

// Text4 to Text7, top to bottom.
const std::vector<MeasurementRow> &measurementRows();

// What a freshly loaded window shows.
namespace IntakeDefaults {
inline const char *kFirstName = "FirstName";
inline const char *kLeftScanName = "ScanLeft";
inline const char *kRightScanName = "ScanRight";
inline const char *kMeasurement = "0.0";
inline const char *kGender = "Male";
inline const char *kStatus = "Ready";
constexpr int kSizeEntry = 8; // size "9" with the built-in chart
} // namespace IntakeDefaults
