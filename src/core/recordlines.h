#pragma once

#include <QString>
#include <QStringList>

#include <span>

struct ScriptRecord;

// What both script records are made of. Most lines hold a label, the left
// and the right foot's value and, where it has one, a unit
// ("Thickness,1.5,1.5,mm"); some hold no value of the job; lines 2 to 15
// name the job, its files and its client alike in both. Each record is one
// table of these (a RecordLayout), which its writer and its reader follow.

// A left/right pair of the job: two members of one kind (texts, numbers or
// ticks); the members of the other kinds stay null.
struct PairMembers
{
    QString ScriptRecord::*textL = nullptr;
    QString ScriptRecord::*textR = nullptr;
    double ScriptRecord::*numL = nullptr;
    double ScriptRecord::*numR = nullptr;
    bool ScriptRecord::*flagL = nullptr;
    bool ScriptRecord::*flagR = nullptr;

    friend bool operator==(const PairMembers &, const PairMembers &) = default;
};

// How a pair line writes its values.
enum class PairWrite {
    Text, // as typed, with no raw ","
    Joined, // top covers and options: as the writer joined their lines
    OneDecimal, // "0.0"; a text that is not a number stays as it is
    NumberText, // the shortest number text
    Capitals, // as typed, in the capitals the code page holds
    YesNo, // "True" or "False"
};

// What a new job does to a pair (PairLine::newJob). Each of the roads that
// start a job follows this column, so no road keeps a list of its own.
enum class NewJob {
    Kept, // left as the job holds it
    OwnRule, // given a value by a rule of the new job's own: sizes and lengths
             // from the size chart, scan dates and times from the clock
    ClientChoice, // what the clinic chose for the client (style, covers, options,
                  // met dome, met pad, PFA): the shell's new job keeps it for the
                  // soft window's next script; an intake window's new client
                  // starts it empty
    Started, // started at PairLine::startValue
    StartedWithForm, // started, and again when the soft window opens on a new script
};

// Which new job a window that shows the job meets: the shell's (Files >
// New, "Next Job", "QUIT", a finished job), which keeps the clinic's choices
// for the next script, or an intake window's new client, which starts them
// empty as well.
enum class NewJobRoad { NextScript, NewClient };

// Whether a new job on `road` gives a pair with `rule` a value of its own,
// which a window showing the pair must then show; false where the job keeps
// what it held, and the window what it shows.
bool newJobRenews(NewJob rule, NewJobRoad road);

// How a text member takes its value back: the field as it stands (null) or
// what a conversion makes of it. A number member always takes the field's
// leading number, and a tick isTickedText.
using PairRead = QString (*)(const QString &field);

struct PairLine
{
    int line;
    const char *label;
    const char *unit; // "" for none
    PairWrite write;
    PairRead read;
    PairMembers pair;
    NewJob newJob = NewJob::Kept;
    // What a started pair begins with: "" clears it (0 for numbers).
    const char *startValue = "";
    // Whether the job's prescription document shows the pair. The few it
    // leaves out say so in their row, so that a pair no page draws is never
    // an oversight.
    bool printed = true;
};

// A line that holds no value of the job, as it is always written.
struct FixedLine
{
    int line;
    const char *text;
};

// Where a record keeps each of its lines: its length, its pairs, its fixed
// lines, and the three single lines whose place differs between the records.
// Lines 2 to 15 are the same in both.
struct RecordLayout
{
    int lines;
    std::span<const PairLine> pairs;
    std::span<const FixedLine> fixed;
    int dispenseDateLine;
    int priorityReturnLine; // "Priority Return,<priority>,<confirm before manufacture>"
    int notesLine;
};

// What the writers put on lines 5 to 8 and 12, as written: the prescription
// windows name each foot by its own scan and add the e-mail tick to the
// podiatrist (prescriptionFileLines); the intake windows write their models
// as they hold them.
struct RecordFileLines
{
    QString leftModel, rightModel; // lines 5 and 6
    QString leftGraphic, rightGraphic; // lines 7 and 8
    QString podiatrist; // line 12's value
};

RecordFileLines prescriptionFileLines(const ScriptRecord &job);

// Every line of a record with this layout, line n at n - 1; the ticks are
// the priority line's. Top covers, options and notes go in as the job holds
// them: each writer settles their line breaks and commas first. Date and
// time come from the clock.
QStringList writeRecordLines(const ScriptRecord &job, const RecordLayout &layout, const RecordFileLines &files,
                             bool priorityReturn, bool confirmBeforeManufacture);

// Reads lines 2 to 13, alike in both records: job number (into
// ReprocessedFromJob as well), clinic job number, PDF, scan and graphic
// paths ("None" keeps a graphic), client, podiatrist and clinic. `lines`
// holds at least 13 lines.
void readJobLines(ScriptRecord &job, const QStringList &lines);

// Reads back the dispense date, the priority line's two ticks and the notes,
// where `layout` keeps them; `lines` holds the whole record.
void readRecordSingles(ScriptRecord &job, const RecordLayout &layout, const QStringList &lines);

// The line of `pair` for the job.
QString pairLineText(const ScriptRecord &job, const PairLine &pair);

// Reads a record line written for `pair` back into the job.
void readPairLine(ScriptRecord &job, const PairLine &pair, const QString &line);

// Gives both members of `pair` the value a new job starts with, when it is
// started (NewJob::Started or StartedWithForm).
void startPairForNewJob(ScriptRecord &job, const PairLine &pair);

// Empties both members of `pair` (0 for numbers, no tick).
void clearPair(ScriptRecord &job, const PairLine &pair);

// For PairLine::read: the shortest text of the field's leading number.
QString leadingNumberText(const QString &field);

// A tick as a record or the rigid grid holds it: "True" in any capitals, or
// a leading number other than 0.
bool isTickedText(const QString &text);

// The positional fields of lines 2 to 13 and the notes line, as both
// records' writers make them and their readers take them back.

// A value the user typed, made safe for a positional record: "," becomes ";",
// a tab a blank and line breaks become `lineBreak`.
QString recordField(const QString &value, const QString &lineBreak = QStringLiteral(";"));

// A model file path as the writers take it, stored back: an absent one
// becomes "None", a bare name is placed in CurrentFolder, and a foot without
// a model has no graphic either.
void correctModelAndGraphic(const ScriptRecord &job, QString &model, QString &graphic);

// A job file path as a record line carries it: "None" when absent, else its
// recordPath with no raw ",".
QString recordPathField(const QString &path);

// What a scan line (5 or 6) names: the foot's own scan when it is an STL
// scan, else its model file.
QString scanLinePath(const QString &scan, const QString &model);

// The podiatrist field of line 12: the name and ";Y" or ";N" for the e-mail tick.
QString podiatristField(const ScriptRecord &job);

// Field n (from 1) of a record line, split at "," as the writers joined it.
QString recordLineField(const QString &line, int n);

// Reads a scan line back into the foot's model and scan paths: the model is
// the path written, the scan the same path (an STL scan) or its ".Wrl"
// sibling (the existing file of that name in any case, ".wrl" included).
// "None" leaves both as they were.
void readScanLine(const QString &line, QString &lcf, QString &scan);

// Reads line 12: the name without the writer's ";Y" or ";N", which (like a
// third field "Y") sets the e-mail tick.
void readPodiatristLine(const QString &line, QString &name, bool &sendEmail);

// The notes line: everything after the label, less the writer's closing ",".
QString readNotesLine(const QString &line);

// The soft script record: 66 lines of label and values, CR LF, Windows-1252.
// The rigid reader takes a soft record as well, so both readers tell one by
// the line that holds "INSOLE REQUIREMENTS".
inline constexpr int kSoftRecordLines = 66;
inline constexpr int kSoftRequirementsLine = 23;
inline constexpr char kSoftRequirements[] = "INSOLE REQUIREMENTS";

// Whether lines have the soft record's layout: at least its 66 lines, line
// 23 "INSOLE REQUIREMENTS" (line 1 is never looked at).
bool isSoftRecordLayout(const QStringList &lines);
