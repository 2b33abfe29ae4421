/*
 * Checks how a script record is repointed at a new folder. relocatedRecordLines rewrites only the
 * five file lines that follow the three header lines, and Update_CSV_File applies that to a record
 * file on disk and stores the PDF path on the shared job. recordLines builds a twelve-line record
 * containing code-page characters, so the tests can show that untouched lines survive byte for
 * byte. A record too short to hold all five file lines must raise SolvaneError naming the file and
 * leave both the file and the job unchanged.
 */
#include "errors.h"
#include "jobnames.h"
#include "relocatedrecord.h"
#include "scriptrecord.h"
#include "testhome.h"
#include "textfile.h"

#include <QtTest>

namespace {

// Old and new folders in the record's backslash form; the rows expect paths under
// home.path("Data/South") to appear in the record as kTo.
const QString kFrom = QStringLiteral("C:\\3DEriruvu\\Data\\North\\");
const QString kTo = QStringLiteral("C:\\3DEriruvu\\Data\\South\\");

// A record's first twelve lines: title, job, clinic job, lines 4 to 8 as
// given, then client lines with characters of the code page.
QStringList recordLines(const QStringList &pdfAndFiles)
{
    // Twelve lines: three header lines, the five given, then four client lines. The client names
    // and notes use characters outside ASCII, so any change of encoding would show.
    QStringList lines{QStringLiteral("BRENNICK ORTHOTICS PRESCRIPTION"), QStringLiteral("Job Number,AB0041"),
                      QStringLiteral("Clinic Job Number,")};
    lines << pdfAndFiles;
    lines << QStringLiteral("Client First Name,Zo\u00eb") << QStringLiteral("Client Surname,L\u00e9e")
          << QStringLiteral("Gender,Female") << QStringLiteral("Notes,\u20ac 40 paid;,");
    return lines;
}

} // namespace

class TestRelocatedRecord : public QObject
{
    Q_OBJECT

private slots:
    // Update_CSV_File writes into currentJob(), so each test starts from a blank record.
    void init() { currentJob() = ScriptRecord(); }

    // Lines 4 to 8 name the files in the new folder: the PDF line the job's
    // PDF given (wherever it is) or "None", never a name made up from the
    // scans; "None" kept, the fixed labels; paths read from any folder or
    // none at all.
    void fileLinesPointIntoTheNewFolder_data()
    {
        QTest::addColumn<QString>("pdf"); // under the working folder; "None" or empty: none
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Each scan and graphic keeps its file name but moves under kTo; the PDF line takes the
        // given PDF path.
        QTest::newRow("model files") << "Data/South/AB0041_Ann_Lee.Pdf"
                                     << QStringList{"PDF File Name," + kFrom + "AB0041_Ann_Lee.Pdf",
                                                    "Left Scan File Name," + kFrom + "12345_Ann_Lee_L.Lcf",
                                                    "Right Scan File Name," + kFrom + "12345_Ann_Lee_R.Lcf",
                                                    "Left Graphic File Name," + kFrom + "12345_Ann_Lee_L0.Jpg",
                                                    "Right Graphic File Name,None"}
                                     << QStringList{"PDF File Name," + kTo + "AB0041_Ann_Lee.Pdf",
                                                    "Left Scan File Name," + kTo + "12345_Ann_Lee_L.Lcf",
                                                    "Right Scan File Name," + kTo + "12345_Ann_Lee_R.Lcf",
                                                    "Left Graphic File Name," + kTo + "12345_Ann_Lee_L0.Jpg",
                                                    "Right Graphic File Name,None"};
        // No PDF is passed, so the PDF line becomes None even though the record named one.
        QTest::newRow("no PDF, right scan only")
            << QString()
            << QStringList{"PDF File Name," + kFrom + "AB0041_Ann_Lee.Pdf", "Left Scan File Name,None",
                           "Right Scan File Name," + kFrom + "Lee_Ann_R.Stl", "Left Graphic File Name,None",
                           "Right Graphic File Name," + kFrom + "Lee_Ann_R.Bmp"}
            << QStringList{"PDF File Name,None", "Left Scan File Name,None",
                           "Right Scan File Name," + kTo + "Lee_Ann_R.Stl", "Left Graphic File Name,None",
                           "Right Graphic File Name," + kTo + "Lee_Ann_R.Bmp"};
        // The PDF line uses the PDF's own Network folder, and "none" and "NONE" are both written
        // as None.
        QTest::newRow("PDF in another folder, no scans")
            << "Data/Network/AB0041_Ann_Lee.Pdf"
            << QStringList{"PDF File Name," + kFrom + "AB0041_Ann_Lee.Pdf", "Left Scan File Name,None",
                           "Right Scan File Name,none", "Left Graphic File Name,None", "Right Graphic File Name,NONE"}
            << QStringList{"PDF File Name,C:\\3DEriruvu\\Data\\Network\\AB0041_Ann_Lee.Pdf", "Left Scan File Name,None",
                           "Right Scan File Name,None", "Left Graphic File Name,None", "Right Graphic File Name,None"};
        // Empty values are written as None.
        QTest::newRow("nothing named") << "None"
                                       << QStringList{"PDF File Name,", "Left Scan File Name,None",
                                                      "Right Scan File Name,None", "Left Graphic File Name,",
                                                      "Right Graphic File Name,None"}
                                       << QStringList{"PDF File Name,None", "Left Scan File Name,None",
                                                      "Right Scan File Name,None", "Left Graphic File Name,None",
                                                      "Right Graphic File Name,None"};
        // Only the file name after the last backslash or slash is kept, so D:\Scans\Foot_L.Lcf, a
        // bare name and a Unix path all land under kTo.
        QTest::newRow("other drive and bare names")
            << QString()
            << QStringList{"PDF File Name,None", "Left Scan File Name,D:\\Scans\\Foot_L.Lcf",
                           "Right Scan File Name,Foot_R.Lcf", "Left Graphic File Name,/home/x/Foot_L0.Jpg",
                           "Right Graphic File Name,None"}
            << QStringList{"PDF File Name,None", "Left Scan File Name," + kTo + "Foot_L.Lcf",
                           "Right Scan File Name," + kTo + "Foot_R.Lcf",
                           "Left Graphic File Name," + kTo + "Foot_L0.Jpg", "Right Graphic File Name,None"};
    }
    void fileLinesPointIntoTheNewFolder()
    {
        QFETCH(QString, pdf);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        TestHome home;
        const QStringList lines = recordLines(before);
        // An empty value and "None" are passed through as given; anything else becomes a path
        // under the test home.
        const QString pdfFile = pdf.isEmpty() || pdf == "None" ? pdf : home.path(pdf);

        const QStringList out = relocatedRecordLines(lines, home.path("Data/South"), pdfFile, "x.Csv");

        // Indices 3 to 7 change, while 0 to 2 and everything from 8 on must stay identical.
        QCOMPARE(out.mid(3, 5), after);
        QCOMPARE(out.mid(0, 3), lines.mid(0, 3));
        QCOMPARE(out.mid(8), lines.mid(8));
    }

    // The file is replaced whole: lines 1 to 3 and 9 on keep their bytes,
    // code-page characters included, and the job's PDF is named after the
    // job in the new folder.
    void updateRewritesTheFileInPlace()
    {
        TestHome home;
        currentJob().JobNumber = "AB0041";
        currentJob().ClientFirstName = "Ann";
        currentJob().ClientSurname = "Lee";
        const QStringList lines = recordLines({"PDF File Name," + kFrom + "AB0041_Ann_Lee.Pdf",
                                               "Left Scan File Name," + kFrom + "12345_Ann_Lee_L.Lcf",
                                               "Right Scan File Name," + kFrom + "12345_Ann_Lee_R.Lcf",
                                               "Left Graphic File Name,None", "Right Graphic File Name,None"});
        // The record is written as code page 1252 with CRLF endings, as a record on disk would be.
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += textfile::encode1252(line) + "\r\n";
        home.write("Data/South/AB0041_Ann_Lee_12345.Csv", bytes);

        Update_CSV_File(home.path("Data/South/AB0041_Ann_Lee_12345.Csv"), currentJob(),
                        home.path("Data/South/AB0041_Ann_Lee.Pdf"));

        // The split is on LF only, so each line keeps its CR and the trailing empty piece; equal
        // sizes mean no line was added or dropped.
        const QList<QByteArray> written = home.read("Data/South/AB0041_Ann_Lee_12345.Csv").split('\n');
        const QList<QByteArray> original = bytes.split('\n');
        QCOMPARE(written.size(), original.size());
        QCOMPARE(written.mid(0, 3), original.mid(0, 3));
        QCOMPARE(written.mid(8), original.mid(8));
        // Index 8 still holds the single 1252 byte written for the first name, so the line was not
        // re-encoded.
        QVERIFY(written[8].contains("Zo\xeb"));
        QCOMPARE(written[3], QByteArray("PDF File Name,C:\\3DEriruvu\\Data\\South\\AB0041_Ann_Lee.Pdf\r"));
        QCOMPARE(written[4], QByteArray("Left Scan File Name,C:\\3DEriruvu\\Data\\South\\12345_Ann_Lee_L.Lcf\r"));
        // The given PDF path is stored on the job.
        QCOMPARE(currentJob().PdfFile, home.path("Data/South/AB0041_Ann_Lee.Pdf"));
    }

    // A record too short to hold its file lines is left as it was, the job
    // too, and the failure names the file.
    void shortRecordIsLeftAsItWas()
    {
        TestHome home;
        currentJob().PdfFile = "kept";
        // Only seven lines, so the last file line, Right Graphic File Name, is missing.
        const QByteArray bytes = "BRENNICK ORTHOTICS PRESCRIPTION\r\nJob Number,AB0041\r\nClinic Job Number,\r\n"
                                 "PDF File Name,None\r\nLeft Scan File Name,None\r\nRight Scan File Name,None\r\n"
                                 "Left Graphic File Name,None\r\n";
        home.write("Data/South/Short.Csv", bytes);
        // try/catch is used instead of QVERIFY_THROWS_EXCEPTION so the error's description can be
        // checked.
        try {
            Update_CSV_File(home.path("Data/South/Short.Csv"), currentJob(), QString());
            QFAIL("a short record was rewritten");
        } catch (const SolvaneError &error) {
            QVERIFY2(error.description().endsWith("Short.Csv is not a complete script record"),
                     qPrintable(error.description()));
        }
        // After the failure, the file's bytes and the job's PdfFile are both unchanged.
        QCOMPARE(home.read("Data/South/Short.Csv"), bytes);
        QCOMPARE(currentJob().PdfFile, QString("kept"));
    }
};

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestRelocatedRecord)
#include "tst_relocatedrecord.moc"
