/*
 * Checks that every value a job prints lands in its own place on the pages of a saved script,
 * whole and in order, for soft and rigid jobs alike. Each case fills a sample job with long or odd
 * values through applyCase and returns the texts that must reach the page unbroken. jobOfCase adds
 * the job's photos and, for the longest case, a clinic title. The first test composes into a
 * RecordingPdfWriter and checks placement, letters and each page's footer. The second writes the
 * real PDF under a fixed clock and checks that its extracted words lie inside the boxes the
 * recorder gave.
 */
#include "clock.h"
#include "documentfixtures.h"
#include "paths.h"
#include "pdfwords.h"
#include "recordingpdfwriter.h"
#include "scriptpdfs.h"
#include "testhome.h"

#include <QScopeGuard>
#include <QtTest>

using Call = RecordingPdfWriter::Call;

namespace {

// Many fields carry these same digits. contains() passes if any one of them is drawn whole.
const QString kTwentyDigits = QStringLiteral("12345678901234567890");

// A text of `length` characters made of words of `word`, so it can wrap at
// blanks, or of one unbroken word when `blanks` is false.
QString longText(int length, const QString &word, bool blanks = true)
{
    QString out;
    // Repeats the word until the text reaches length, with a blank after each copy when blanks is
    // set. For example, length 9 with "Ab" stops at "Ab Ab Ab ".
    while (out.size() < length)
        out += word + (blanks ? QStringLiteral(" ") : QString());
    // left() cuts to length, and trimmed() drops a blank left at the cut, so with blanks the
    // result can be one short: the example above ends as "Ab Ab Ab", 8 characters. Without blanks
    // the result is one unbroken word; for example, "Folder" repeated 25 times gives 150 letters.
    return out.left(length).trimmed();
}

// The values a case puts into the job, and the texts that must reach the
// page whole (letter for letter, whatever size, lines and blanks they take).
QStringList applyCase(const QString &name, ScriptRecord &job)
{
    // The caller removes blanks before looking for a value among the drawn letters. So here first
    // name and surname, returned joined, must be drawn one straight after the other.
    if (name == QLatin1String("long name")) {
        job.ClientFirstName = QStringLiteral("Ana/María Luz");
        job.ClientSurname = QStringLiteral("Ñúñez-García");
        return {job.ClientFirstName + job.ClientSurname};
    }
    if (name == QLatin1String("long surname")) {
        job.ClientSurname = longText(120, QStringLiteral("Wolfeschlegelsteinhausen-Bergerdorff"), false);
        return {job.ClientSurname};
    }
    if (name == QLatin1String("long note line")) {
        job.Notes = QStringLiteral("PLEASE ADD A DEEP HEEL CUP, EXTRA ARCH SUPPORT AND A WIDE FOREFOOT TO BOTH FEET;"
                                   "Second line");
        // Each half of the split is looked for on its own, so the semicolon itself need not be
        // found.
        return job.Notes.split(u';');
    }
    if (name == QLatin1String("long footer path")) {
        job.PdfFile = job.CurrentFolder + QStringLiteral("/A clinic folder with a long name/Another long folder/")
                      + QStringLiteral("AB0042_Anastasia Konstantinopoulou_Papadopoulou-Wiśniewska.Pdf");
        // No text has to arrive whole here; the footer loop of the first test checks this path,
        // which may be shortened.
        return {};
    }
    if (name == QLatin1String("20-digit number")) {
        for (QString *number : {&job.JobNumber,      &job.SkiveAngleL,        &job.ScanPositionL,
                                &job.ForefootVarusL, &job.ForefootValgusR,    &job.HeelDotLengthR,
                                &job.VarusLengthL,   &job.MetDomeL,           &job.MetPadR,
                                &job.PfaL,           &job.TemplateCodeR,      &job.EvaDensityL,
                                &job.FootSizeL,      &job.FootSizeR,          &job.HeelWidthL,
                                &job.HeelWidthR,     &job.ForefootWidthR,     &job.PeakArchHeightR,
                                &job.HeelCupMedialL, &job.ArchHeightLateralR, &job.ShellLengthL,
                                &job.ShellStyleR,    &job.ScanDateL,          &job.ScanTimeL,
                                &job.ClinicJobNumber})
            *number = kTwentyDigits;
        // The double fields get values of the same magnitude, one negative and one tiny, and are
        // checked for placement only.
        job.SkiveDistanceL = 12345678901234567890.0;
        job.HeelLiftR = -12345678901234567890.0;
        job.InsertHeightL = 12345678901234567890.0;
        job.HeelApertureR = 1.2345678901234567e-19;
        return {kTwentyDigits};
    }
    if (name == QLatin1String("photo title")) {
        job.ClientFirstName = QStringLiteral("Maximiliane Alexandrina Konstantina");
        job.ClientSurname = QStringLiteral("von Hohenzollern-Sigmaringen Wittelsbach");
        // The two blanks after the colon vanish in the comparison, so the heading and the full
        // name must be drawn as one run of letters.
        return {QStringLiteral("LEFT FOOT GRAPHIC:  ") + job.ClientFirstName + u' ' + job.ClientSurname};
    }
    // Every text the documents print, long, and the head's bold lines.
    job.PriorityReturn = job.ConfirmBeforeManufacture = true;
    const QString word = QStringLiteral("Überlänge ");
    for (QString *text : {&job.ClientFirstName,
                          &job.ClientSurname,
                          &job.ClinicName,
                          &job.PodiatristName,
                          &job.Gender,
                          &job.DispenseDateNote,
                          &job.ReprocessedFromJob,
                          &job.OrthoticStyleL,
                          &job.OrthoticStyleR,
                          &job.TopCoverL,
                          &job.TopCoverR,
                          &job.TopCoverBaseL,
                          &job.TopCoverBaseR,
                          &job.InsoleOptionsL,
                          &job.InsoleOptionsR,
                          &job.Notes,
                          &job.ShellStyleL,
                          &job.ShellMaterialR,
                          &job.MidfootWidthL,
                          &job.ExtraHeelDepthR,
                          &job.AdditionalForefootPaddingL,
                          &job.AdditionalHeelPaddingR,
                          &job.PfaR,
                          &job.ScanTimeR})
        *text = longText(120, word);
    // A scan path made of a 150-letter folder and a 120-letter name (24 copies of "Name_"), with
    // no blank to wrap at in either.
    job.LeftScanFile = job.CurrentFolder + u'/' + longText(150, QStringLiteral("Folder"), false) + u'/'
                       + longText(120, QStringLiteral("Name_"), false) + QStringLiteral(".Wrl");
    // Only the clinic name and the notes must arrive whole; the other long texts are checked for
    // placement alone.
    return {job.ClinicName, job.Notes};
}

} // namespace

class TestValuesInPlace : public QObject
{
    Q_OBJECT

private slots:
    void everyValueStaysInItsOwnPlace_data();
    void everyValueStaysInItsOwnPlace();
    void theWrittenDocumentShowsWhatWasRecorded_data() { everyValueStaysInItsOwnPlace_data(); }
    void theWrittenDocumentShowsWhatWasRecorded();
};

void TestValuesInPlace::everyValueStaysInItsOwnPlace_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    // Fourteen rows: each of the seven cases for a soft and for a rigid job, named like "rigid,
    // long surname". The kind travels as an int.
    for (const JobKind kind : {JobKind::Soft, JobKind::Rigid})
        for (const char *name : {"long name", "long surname", "long note line", "long footer path", "20-digit number",
                                 "photo title", "every text long"})
            QTest::addRow("%s, %s", kind == JobKind::Soft ? "soft" : "rigid", name) << int(kind) << name;
}

// A job with its photos, and the case's values.
ScriptRecord jobOfCase(const TestHome &home, const QString &name, QStringList *kept = nullptr)
{
    ScriptRecord job = sampleJob();
    QDir().mkpath(job.CurrentFolder);
    job.JobImageFile = saveJpeg(home.path(QStringLiteral("Data/clinic/AB0042_Ann_Lee.Jpg")));
    job.LeftGraphicFile = saveJpeg(home.path(QStringLiteral("Data/clinic/Lee_Ann_L.Jpg")));
    job.RightGraphicFile = saveJpeg(home.path(QStringLiteral("Data/clinic/Lee_Ann_R.Jpg")));
    QStringList values = applyCase(name, job);
    if (name == QLatin1String("every text long")) { // the clinic's own title beside "JOB NO:"
        values << longText(150, QStringLiteral("WALK WELL PODIATRY"));
        // The 150-character title is written to Custom.Cfg in the test home as Latin-1 with a CRLF
        // ending. It is also kept with the other values, so the first test looks for it on the
        // page.
        home.write(QStringLiteral("Custom.Cfg"), values.last().toLatin1() + "\r\n");
    }
    if (kept)
        *kept = values;
    return job;
}

// The "_L" document of a saved script holds every page there is.
const ScriptPdfRequest savedScript(int kind)
{
    return ScriptPdfRequest{JobKind(kind), PdfCommand::SaveScript, {}};
}

void TestValuesInPlace::everyValueStaysInItsOwnPlace()
{
    QFETCH(int, kind);
    QFETCH(QString, name);

    TestHome home;
    QStringList kept;
    const ScriptRecord job = jobOfCase(home, name, &kept);
    RecordingPdfWriter w;
    // The recorder keeps each drawing call for the checks below and must have seen the document
    // ended.
    composeScriptPdf(w, job, savedScript(kind), PdfDocument::Full, QStringLiteral("out.Pdf"));
    QVERIFY(w.ended());

    const QStringList offenders = outOfPlace(w) + runTogether(w);
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(u'\n')));

    // Nothing is lost on the way: every letter as typed, in its order.
    const QString letters = drawnLetters(w);
    // Blanks are removed from the expected value only, so a value wrapped at a blank still matches
    // as long as its letters come in order.
    for (const QString &value : kept)
        QVERIFY2(letters.contains(QString(value).remove(u' ')), qPrintable(value));

    // Every page keeps its footer: the path, shortened from its left end
    // where it would meet the page number, and the page's own number.
    const QString path = recordPath(job.PdfFile);
    // Pages run from 1 to pageCount. Each needs a "Page N" text, and the line at that text's
    // height must hold exactly two texts; the first is taken as the path.
    for (int page = 1; page <= w.pageCount(); ++page) {
        const Call *number = w.findText(QStringLiteral("Page %1").arg(page), page);
        QVERIFY2(number, qPrintable(QString::number(page)));
        const QList<Call> footer = w.textsAt(number->y(), page);
        QCOMPARE(footer.size(), 2);
        const QString shown = footer.first().text;
        // The path is either whole, or it starts with an ellipsis whose tail ends the full path
        // and is over 20 characters. A tail that matches but is 20 characters or shorter fails.
        QVERIFY2(shown == path || (shown.startsWith(u'…') && path.endsWith(shown.mid(1)) && shown.size() > 20),
                 qPrintable(shown));
        QCOMPARE(footer.first().size, 10.0);
    }
}

void TestValuesInPlace::theWrittenDocumentShowsWhatWasRecorded()
{
    QFETCH(int, kind);
    QFETCH(QString, name);

    TestHome home;
    const ScriptRecord job = jobOfCase(home, name);
    // Both documents are made at one moment, so their dates and times agree.
    Clock::setSource([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
    // The guard resets the source to an empty function on every way out of the test, including a
    // failed QVERIFY that returns early.
    const auto systemClock = qScopeGuard([] { Clock::setSource({}); });
    RecordingPdfWriter recorded;
    composeScriptPdf(recorded, job, savedScript(kind), PdfDocument::Full, QStringLiteral("out.Pdf"));
    writeScriptPdf(job, savedScript(kind), PdfDocument::Full, job.FullPdfFile);
    const QList<PdfWord> words = pdfWords(job.FullPdfFile);
    QVERIFY(!words.isEmpty());

    // What a reader of the page finds: no word over another, none past the
    // margins ...
    const QRectF paper(pdfPoints(100), 0, pdfPoints(1900), pdfPoints(2970));
    const auto box = [](const PdfWord &word) {
        return QRectF(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax));
    };
    const auto named = [](const PdfWord &word) { return QStringLiteral("p%1 \"%2\"").arg(word.page).arg(word.text); };
    QStringList offenders;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!paper.contains(box(words[i])))
            offenders << QStringLiteral("past the margins: ") + named(words[i]);
        // Each pair of words is compared once, with j running past i. The first box is shrunk by
        // 0.01 on each side, so words that only touch do not count: a word ending at x 50 beside
        // one starting at 50 gives 49.99 against 50, no overlap.
        for (qsizetype j = i + 1; j < words.size(); ++j)
            if (words[j].page == words[i].page
                && box(words[i]).adjusted(0.01, 0.01, -0.01, -0.01).intersects(box(words[j])))
                offenders << named(words[i]) + QStringLiteral(" over ") + named(words[j]);
    }
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(u'\n')));

    // ... and every word stands within a box the recording writer gave a
    // text of the same page, so the boxes the other tests check are the
    // page's own.
    QList<DrawnText> texts = drawnTexts(recorded);
    // The recorder's boxes are in its own units, so each corner is converted before comparing them
    // with the words.
    for (DrawnText &t : texts)
        t.box = QRectF(QPointF(pdfPoints(t.box.left()), pdfPoints(t.box.top())),
                       QPointF(pdfPoints(t.box.right()), pdfPoints(t.box.bottom())));
    for (const PdfWord &word : words) {
        const bool placed = std::any_of(texts.cbegin(), texts.cend(), [&](const DrawnText &t) {
            // A word passes if some text of its page contains it and that text's box, grown by 1
            // on each side, holds the word's box. The margin absorbs small differences between the
            // two measures.
            return t.call.page == word.page && t.call.text.contains(word.text)
                   && t.box.adjusted(-1, -1, 1, 1).contains(box(word));
        });
        QVERIFY2(placed, qPrintable(named(word)));
    }
}

QTEST_MAIN(TestValuesInPlace)
#include "tst_valuesinplace.moc"
