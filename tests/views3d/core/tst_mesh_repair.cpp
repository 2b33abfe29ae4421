#include "mesh_model.h"
#include "obj_reader.h"
#include "parallel.h"
#include "scan_repair.h"

#include "testdisk.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace mesh;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

const std::optional<std::string> kUnchanged;

void writeBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::filesystem::path &path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::vector<std::string> folderEntries(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void appendBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::app)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::string kLfScan = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n";
const std::string kCrLfScan = "v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nv 1 1 0\r\nf 1 2 3\r\nf 2 4 3\r\n";
const std::string kCommentedStl = "head\n# c\nfacet\n";

// The model of kLfScan, as every read of it must give it.
void checkTheModelRead(const ObjReadResult &read)
{
    QVERIFY2(!read.buildFailed, read.buildFailure.c_str());
    QCOMPARE(read.counts.vertices, 4u);
    QCOMPARE(read.model.objects.at(0).triangles, (largememory::Vector<Triangle>{{0, 1, 2}, {1, 3, 2}}));
}

// Read whole on one core, and a chunk at a time on eight and on one (one
// walk), the repaired bytes going to the disk in pieces of a few bytes.
const Parallelism kEveryRead[] = {{1, 1, 0}, {8, std::size_t(1) << 40, 5}, {1, std::size_t(1) << 40, 5}};

// Hands every write to the disk less its last byte and says it took them
// all: a disk (or a fault of ours) that loses bytes without a word.
class DiskThatDropsAByte : public TestDisk
{
public:
    int write(const disk::OpenFile &file, std::uint64_t offset, const char *data, std::size_t size) override
    {
        return TestDisk::write(file, offset, data, size > 0 ? size - 1 : 0);
    }
};

// A clinic folder whose scans are symbolic links into a store folder:
// "Foot_L.Obj" names "../store/scan.obj", "Foot_R.Stl" the store's
// "scan.stl" by its whole path.
struct LinkedScans
{
    QTemporaryDir dir;
    std::filesystem::path clinic = dir.path().toStdString() + "/clinic", store = dir.path().toStdString() + "/store";
    std::filesystem::path obj = clinic / "Foot_L.Obj", stl = clinic / "Foot_R.Stl";

    LinkedScans()
    {
        std::filesystem::create_directories(clinic);
        std::filesystem::create_directories(store);
        std::filesystem::create_symlink("../store/scan.obj", obj);
        std::filesystem::create_symlink(store / "scan.stl", stl);
    }
};

} // namespace

class TestMeshRepair : public QObject
{
    Q_OBJECT

private slots:
    void stlHeadComment_data();
    void stlHeadComment();
    void lineEnds_data();
    void lineEnds();
    void filesAreRewrittenWholeOrNotAtAll();
    void repairWrittenInPiecesIsTheWholeRepair_data();
    void repairWrittenInPiecesIsTheWholeRepair();
    void failedRewriteLeavesTheScan_data();
    void failedRewriteLeavesTheScan();
    void scanChangedBeforeTheRenameIsLeft_data();
    void scanChangedBeforeTheRenameIsLeft();
    void repairOfAnotherSizeIsNotCommitted_data();
    void repairOfAnotherSizeIsNotCommitted();
    void linkedScanIsRepairedAtTheFileItNames();
    void linkIntoAFolderWeMayNotWriteIsLeft();
    void hardLinkedScanIsLeft();
};

void TestMeshRepair::stlHeadComment_data()
{
    QTest::addColumn<std::string>("input");
    QTest::addColumn<std::optional<std::string>>("output");
    QTest::newRow("solid lower case") << std::string("solid x\n# c\nfacet\n") << kUnchanged;
    QTest::newRow("SOLID capitals") << std::string("SOLID x\n# c\nfacet\n") << kUnchanged;
    QTest::newRow("Solid initial capital") << std::string("Solid\r\n# c\r\n") << kUnchanged;
    QTest::newRow("iQube exactly") << std::string("iQube scan\n# c\nfacet\n") << kUnchanged;
    QTest::newRow("iqube other case: line 2 decides")
        << std::string("iqube scan\n# c\nfacet x\n") << std::optional<std::string>("iqube scan\r\nfacet x\r\n");
    QTest::newRow("Binary exactly") << std::string("Binary\n#\n") << kUnchanged;
    QTest::newRow("binary lower case") << std::string("binary\n#\nx") << std::optional<std::string>("binary\r\nx\r\n");
    QTest::newRow("three lines") << std::string("head\r\n# comment\r\nfacet normal 0 0 1\r\n")
                                 << std::optional<std::string>("head\r\nfacet normal 0 0 1\r\n");
    QTest::newRow("two lines") << std::string("head\n#comment\n") << std::optional<std::string>("head\r\n");
    QTest::newRow("last line without end, bare CR lines")
        << std::string("head\r#\rfacet\rendfacet") << std::optional<std::string>("head\r\nfacet\r\nendfacet\r\n");
    QTest::newRow("blank before #") << std::string("head\n #\nfacet\n") << kUnchanged;
    QTest::newRow("line 2 without #") << std::string("head\nfacet\n# late\n") << kUnchanged;
    QTest::newRow("one line") << std::string("head") << kUnchanged;
    QTest::newRow("empty") << std::string() << kUnchanged;
    // 84 + 50 x 1 bytes with a count of 1: binary, whatever its header says.
    std::string binary = "scanner\n# calibrated\n";
    binary.resize(80, ' ');
    binary += std::string("\x01\0\0\0", 4) + std::string(50, '\0');
    QTest::newRow("binary size with # on line 2") << binary << kUnchanged;
    // One byte off the binary size is not binary, but its NUL bytes show it
    // is no text either: a line repair would only damage it.
    QTest::newRow("one byte off the binary size, NUL bytes") << binary + "x" << kUnchanged;
    const char jpeg[] = "\xFF\xD8\xFF\xE0\0\x10JFIF\n# not a comment\nfacet\n";
    QTest::newRow("picture with # on line 2") << std::string(jpeg, sizeof jpeg - 1) << kUnchanged;
}

void TestMeshRepair::stlHeadComment()
{
    QFETCH(std::string, input);
    QFETCH(std::optional<std::string>, output);
    QCOMPARE(stlWithoutHeadComment(input), output);

    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "scan.stl";
    writeBytes(path, input);
    QCOMPARE(checkStlFile(path), output ? StlRepairOutcome::CommentRemoved : StlRepairOutcome::Unchanged);
    QCOMPARE(readBytes(path), output.value_or(input));
    QCOMPARE(folderEntries(dir.path().toStdString()), std::vector<std::string>{"scan.stl"});
}

void TestMeshRepair::lineEnds_data()
{
    QTest::addColumn<std::string>("input");
    QTest::addColumn<std::optional<std::string>>("output");
    QTest::newRow("bare LF") << std::string("v 1 2 3\nf 1 1 1\n")
                             << std::optional<std::string>("v 1 2 3\r\nf 1 1 1\r\n");
    QTest::newRow("CR LF") << std::string("v 1 2 3\r\nf 1 1 1\r\n") << kUnchanged;
    QTest::newRow("LF before the first CR LF")
        << std::string("a\nb\r\nc\nd") << std::optional<std::string>("a\r\nb\r\nc\r\nd");
    QTest::newRow("LF only after a CR LF")
        << std::string("a\r\nb\nc\n") << std::optional<std::string>("a\r\nb\r\nc\r\n");
    QTest::newRow("LF first byte, empty lines") << std::string("\n\n") << std::optional<std::string>("\r\n\r\n");
    QTest::newRow("lone CR kept") << std::string("a\rb\n") << std::optional<std::string>("a\rb\r\n");
    QTest::newRow("CR CR LF") << std::string("a\r\r\n") << kUnchanged;
    QTest::newRow("no line end") << std::string("v 1 2 3") << kUnchanged;
    QTest::newRow("empty") << std::string() << kUnchanged;
    // Not text: a picture or UTF-16 given a scan's name keeps its bytes.
    QTest::newRow("NUL bytes") << std::string("a\0\nb", 4) << kUnchanged;
    QTest::newRow("UTF-16 text") << std::string("\xFF\xFEv\0 \0\x31\0\n\0", 10) << kUnchanged;
}

void TestMeshRepair::lineEnds()
{
    QFETCH(std::string, input);
    QFETCH(std::optional<std::string>, output);
    QCOMPARE(withCrLfLineEnds(input), output);
    if (input.empty()) // an empty text may stand on no memory at all
        QCOMPARE(withCrLfLineEnds(std::string_view()), output);

    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "Foot_L.Obj";
    writeBytes(path, input);
    const auto before = std::filesystem::last_write_time(path);
    QCOMPARE(fixLineEnds(path), output.has_value());
    QCOMPARE(readBytes(path), output.value_or(input));
    if (!output)
        QCOMPARE(std::filesystem::last_write_time(path), before); // not even rewritten
    QCOMPARE(folderEntries(dir.path().toStdString()), std::vector<std::string>{"Foot_L.Obj"});
}

void TestMeshRepair::filesAreRewrittenWholeOrNotAtAll()
{
    // A large file with bare LFs throughout: every line end is widened, and
    // nothing of the old bytes is left beyond the new end.
    std::string lf, crlf;
    for (int i = 0; i < 20000; ++i) {
        lf += "v " + std::to_string(i) + " 0 0\n";
        crlf += "v " + std::to_string(i) + " 0 0\r\n";
    }
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "big.obj";
    writeBytes(path, "v 0 0 0\r\n" + lf);
    QVERIFY(fixLineEnds(path));
    QCOMPARE(readBytes(path), "v 0 0 0\r\n" + crlf);
    QVERIFY(!fixLineEnds(path));
}

// The repair is written a piece at a time beside the read. However the pieces
// cut the text (between a CR and its LF, between two LFs, inside a byte-order
// mark), the file comes out as the whole repair makes it.
void TestMeshRepair::repairWrittenInPiecesIsTheWholeRepair_data()
{
    QTest::addColumn<std::string>("input");
    QTest::newRow("bare LFs") << std::string("v 1 2 3\nf 1 1 1\n");
    QTest::newRow("every kind of line end") << std::string("a\nb\r\nc\rd\r\r\ne\n\nf\n\r\ng\r\n\nh\r\r\ni\n\r\r\nj");
    QTest::newRow("LF first, CR last") << std::string("\nv 1\r\nv 2\nv 3\r");
    QTest::newRow("byte-order mark, then LFs") << std::string("\xEF\xBB\xBF\nv 1 2 3\nv 4 5 6\n");
}

void TestMeshRepair::repairWrittenInPiecesIsTheWholeRepair()
{
    QFETCH(std::string, input);
    const std::optional<std::string> whole = withCrLfLineEnds(input);
    QVERIFY(whole.has_value());
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "Foot_L.Obj";
    for (std::size_t piece = 1; piece <= input.size() + 1; ++piece) {
        const ScopedParallelism pieces({1, 1, piece});
        writeBytes(path, input);
        QVERIFY(fixLineEnds(path));
        QVERIFY2(readBytes(path) == *whole, qPrintable(QStringLiteral("pieces of %1 bytes").arg(piece)));
    }
    // Stretches given out of order, each cut in pieces, land in their places.
    const std::size_t half = input.size() / 2;
    const std::string_view first = std::string_view(input).substr(0, half),
                           second = std::string_view(input).substr(half);
    const bool crBefore = half > 0 && input[half - 1] == '\r';
    const std::uint64_t firstSize = half + bareLineFeeds(first, false);
    writeBytes(path, input);
    {
        const ScopedParallelism pieces({1, 1, 3});
        LineEndRepair repair(path, *fileIdentity(path));
        repair.write(firstSize, second, crBefore, second.size() + bareLineFeeds(second, crBefore));
        repair.write(0, first, false, firstSize);
        QVERIFY(repair.commit());
    }
    QCOMPARE(readBytes(path), *whole);
    QCOMPARE(folderEntries(dir.path().toStdString()), std::vector<std::string>{"Foot_L.Obj"});
}

// Scans on read-only media or a full disk cannot be repaired in place. They
// keep their bytes, and the load goes on with the file as it is.
void TestMeshRepair::failedRewriteLeavesTheScan_data()
{
    QTest::addColumn<QString>("step"); // the disk step that fails
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("freeBytes"); // room left on the disk; -1: no limit
    QTest::newRow("read-only media") << "create" << EROFS << qint64(-1);
    QTest::newRow("full disk at the temporary") << "create" << ENOSPC << qint64(-1);
    QTest::newRow("full disk part-way") << "write" << ENOSPC << qint64(-1);
    QTest::newRow("the disk fills part-way") << "write" << 0 << qint64(10);
    QTest::newRow("the flush fails") << "sync" << EIO << qint64(-1);
}

void TestMeshRepair::failedRewriteLeavesTheScan()
{
    QFETCH(QString, step);
    QFETCH(int, error);
    QFETCH(qint64, freeBytes);
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const std::filesystem::path obj = folder / "scan.obj", stl = folder / "scan.stl";
    const std::string lfScan = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n";
    writeBytes(obj, lfScan);
    writeBytes(stl, "head\n# c\nfacet\n");
    // Read whole on one core, and a chunk at a time on eight and on one,
    // the repaired bytes going to the disk in pieces of a few bytes.
    for (const Parallelism &sharing :
         {Parallelism{1, 1, 0}, Parallelism{8, std::size_t(1) << 40, 5}, Parallelism{1, std::size_t(1) << 40, 5}}) {
        const ScopedParallelism scope(sharing);
        TestDisk disk;
        disk.freeBytes = freeBytes;
        disk.answer = [&](const QString &kind, const QString &) { return kind == step ? error : 0; };

        const ObjReadResult read = readObjFile(obj);
        QVERIFY(!disk.stepsOf(step).isEmpty()); // the repair was tried
        QVERIFY2(!read.buildFailed, read.buildFailure.c_str());
        QCOMPARE(read.counts.vertices, 4u);
        QCOMPARE(read.model.objects.at(0).triangles, (largememory::Vector<Triangle>{{0, 1, 2}, {1, 3, 2}}));
        QCOMPARE(readBytes(obj), lfScan);
        QVERIFY(!fixLineEnds(obj));
        QCOMPARE(readBytes(obj), lfScan);
        QCOMPARE(folderEntries(folder), (std::vector<std::string>{"scan.obj", "scan.stl"}));
    }
    TestDisk disk;
    disk.freeBytes = freeBytes;
    disk.answer = [&](const QString &kind, const QString &) { return kind == step ? error : 0; };
    QCOMPARE(checkStlFile(stl), StlRepairOutcome::Failed);
    QCOMPARE(readBytes(stl), std::string("head\n# c\nfacet\n"));
    QCOMPARE(folderEntries(folder), (std::vector<std::string>{"scan.obj", "scan.stl"}));
    // A scan that cannot be read at all is still refused.
    QCOMPARE(checkStlFile(folder / "absent.stl"), StlRepairOutcome::Failed);
    QVERIFY_THROWS_EXCEPTION(MeshError, fixLineEnds(folder / "absent.obj"));
}

// A scanner may still be adding to its file while it is loaded. The repair
// must then leave the scan with what it holds now, not put the bytes it read
// in its place: whatever came after the read would be lost. The read's
// model stands, and the user is told.
void TestMeshRepair::scanChangedBeforeTheRenameIsLeft_data()
{
    QTest::addColumn<QString>("when"); // the disk step, or the status text, at which the scan changes
    QTest::addColumn<bool>("replaced"); // written anew under its name (another file), else lines appended
    QTest::newRow("lines appended before the repair's flush") << "sync" << false;
    QTest::newRow("lines appended just before the rename") << "close" << false;
    QTest::newRow("lines appended before the repair began") << QString(kObjPass3Status.data()) << false;
    QTest::newRow("written anew, same size, before the rename") << "close" << true;
}

void TestMeshRepair::scanChangedBeforeTheRenameIsLeft()
{
    QFETCH(QString, when);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const std::filesystem::path obj = folder / "scan.obj", stl = folder / "scan.stl";
    const std::string added = "v 2 2 2\n";
    std::string expected;
    auto change = [&](const std::filesystem::path &scan, const std::string &was) {
        if (!expected.empty())
            return; // once a read
        if (replaced) {
            expected = std::string(was).replace(0, 1, "#");
            writeBytes(folder / "new", expected);
            std::filesystem::rename(folder / "new", scan);
        } else {
            expected = was + added;
            appendBytes(scan, added);
        }
    };
    auto changeAt = [&](const std::filesystem::path &scan, const std::string &was) {
        return [&, scan, was](const QString &step, const QString &path) {
            if (step == when && TestDisk::fileNameOf(path) == QString::fromStdString(scan.filename().string()))
                change(scan, was);
            return 0;
        };
    };
    const bool atStatus = when == QString(kObjPass3Status.data());

    for (const Parallelism &sharing : kEveryRead) {
        const ScopedParallelism scope(sharing);
        writeBytes(obj, kLfScan);
        expected.clear();
        TestDisk disk;
        disk.answer = changeAt(obj, kLfScan);
        const ObjReadResult read = readObjFile(obj, [&](std::string_view status) {
            if (atStatus && status == kObjPass3Status)
                change(obj, kLfScan);
        });
        QVERIFY(!expected.empty()); // the scan did change
        checkTheModelRead(read);
        QVERIFY2(read.lineEndsNote.find("changed while it was being read") != std::string::npos,
                 read.lineEndsNote.c_str());
        QVERIFY(read.lineEndsNote.find(obj.string()) != std::string::npos);
        QCOMPARE(readBytes(obj), expected);
        QVERIFY(disk.stepsOf("rename").isEmpty());
        QCOMPARE(folderEntries(folder), std::vector<std::string>{"scan.obj"});
    }
    if (atStatus)
        return; // the line-end and comment repairs announce nothing

    writeBytes(obj, kLfScan);
    expected.clear();
    {
        TestDisk disk;
        disk.answer = changeAt(obj, kLfScan);
        QVERIFY(!fixLineEnds(obj));
    }
    QCOMPARE(readBytes(obj), expected);

    writeBytes(stl, kCommentedStl);
    expected.clear();
    {
        TestDisk disk;
        disk.answer = changeAt(stl, kCommentedStl);
        QCOMPARE(checkStlFile(stl), StlRepairOutcome::ChangedWhileRead);
    }
    QCOMPARE(readBytes(stl), expected);
    QCOMPARE(folderEntries(folder), (std::vector<std::string>{"scan.obj", "scan.stl"}));
}

// The repair is written beside the read in stretches, each with the size
// the read's count of its bare LFs makes it. Any stretch that comes out of
// another size, missing or given twice, or bytes the disk did not keep, is
// no repair of the file that was read: the scan keeps its bytes.
void TestMeshRepair::repairOfAnotherSizeIsNotCommitted_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a stretch one byte longer than counted") << "longer";
    QTest::newRow("a stretch one byte shorter than counted") << "shorter";
    QTest::newRow("a stretch missing") << "missing";
    QTest::newRow("a stretch given twice") << "twice";
    QTest::newRow("a stretch placed a byte further on") << "gap";
    QTest::newRow("the disk keeps a byte less") << "disk";
}

void TestMeshRepair::repairOfAnotherSizeIsNotCommitted()
{
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const std::filesystem::path obj = folder / "scan.obj";
    writeBytes(obj, kLfScan);
    const std::size_t half = kLfScan.find('\n', kLfScan.size() / 2) + 1;
    const std::string_view first = std::string_view(kLfScan).substr(0, half),
                           second = std::string_view(kLfScan).substr(half);
    const std::uint64_t firstSize = first.size() + bareLineFeeds(first, false);
    const std::uint64_t secondSize = second.size() + bareLineFeeds(second, false);
    std::optional<DiskThatDropsAByte> lossy;
    if (fault == "disk")
        lossy.emplace();
    {
        LineEndRepair repair(obj, *fileIdentity(obj));
        repair.write(0, first, false, firstSize);
        if (fault == "twice")
            repair.write(0, first, false, firstSize);
        const std::uint64_t at = fault == "gap" ? firstSize + 1 : firstSize;
        const std::uint64_t counted = fault == "longer"    ? secondSize + 1
                                      : fault == "shorter" ? secondSize - 1
                                                           : secondSize;
        if (fault != "missing")
            repair.write(at, second, false, counted);
        QVERIFY(!repair.commit());
    }
    QCOMPARE(readBytes(obj), kLfScan);
    QCOMPARE(folderEntries(folder), std::vector<std::string>{"scan.obj"});

    if (fault == "disk") { // the whole roads too
        QVERIFY(!fixLineEnds(obj));
        for (const Parallelism &sharing : kEveryRead) {
            const ScopedParallelism scope(sharing);
            checkTheModelRead(readObjFile(obj));
        }
        QCOMPARE(readBytes(obj), kLfScan);
        writeBytes(folder / "scan.stl", kCommentedStl);
        QCOMPARE(checkStlFile(folder / "scan.stl"), StlRepairOutcome::Failed);
        QCOMPARE(readBytes(folder / "scan.stl"), kCommentedStl);
        QCOMPARE(folderEntries(folder), (std::vector<std::string>{"scan.obj", "scan.stl"}));
    }
}

// A scan that is a symbolic link (a clinic's scans kept on another volume)
// is repaired at the file it names: the link stays a link, and the file
// every later read reaches is the repaired one.
void TestMeshRepair::linkedScanIsRepairedAtTheFileItNames()
{
    const LinkedScans scans;
    const std::filesystem::path &clinic = scans.clinic, &store = scans.store, &obj = scans.obj, &stl = scans.stl;
    for (const Parallelism &sharing : kEveryRead) {
        const ScopedParallelism scope(sharing);
        writeBytes(store / "scan.obj", kLfScan);
        const ObjReadResult read = readObjFile(obj);
        checkTheModelRead(read);
        QVERIFY(read.lineEndsNote.empty());
        QVERIFY(std::filesystem::is_symlink(obj));
        QCOMPARE(std::filesystem::read_symlink(obj), std::filesystem::path("../store/scan.obj"));
        QCOMPARE(readBytes(store / "scan.obj"), kCrLfScan);
    }
    writeBytes(store / "scan.obj", kLfScan);
    QVERIFY(fixLineEnds(obj));
    QVERIFY(std::filesystem::is_symlink(obj));
    QCOMPARE(readBytes(store / "scan.obj"), kCrLfScan);

    writeBytes(store / "scan.stl", kCommentedStl);
    QCOMPARE(checkStlFile(stl), StlRepairOutcome::CommentRemoved);
    QVERIFY(std::filesystem::is_symlink(stl));
    QCOMPARE(readBytes(store / "scan.stl"), std::string("head\r\nfacet\r\n"));

    QCOMPARE(folderEntries(clinic), (std::vector<std::string>{"Foot_L.Obj", "Foot_R.Stl"}));
    QCOMPARE(folderEntries(store), (std::vector<std::string>{"scan.obj", "scan.stl"}));
}

// A link into a folder we may not write (read-only media, another user's
// folder): the scan is read as it is and left as it is, and no copy takes
// the link's place.
void TestMeshRepair::linkIntoAFolderWeMayNotWriteIsLeft()
{
    const LinkedScans scans;
    const std::filesystem::path &clinic = scans.clinic, &store = scans.store, &obj = scans.obj, &stl = scans.stl;
    writeBytes(store / "scan.obj", kLfScan);
    writeBytes(store / "scan.stl", kCommentedStl);

    // The place is decided by the folder of the file the link names.
    std::vector<std::filesystem::path> asked;
    const FileIdentity read = *fileIdentity(obj);
    QCOMPARE(repairPlace(obj, read,
                         [&](const std::filesystem::path &folder) {
                             asked.push_back(folder);
                             return false;
                         }),
             std::nullopt);
    QCOMPARE(repairPlace(obj, read, [](const std::filesystem::path &) { return true; }),
             std::filesystem::canonical(store / "scan.obj"));
    QCOMPARE(asked, std::vector<std::filesystem::path>{std::filesystem::canonical(store)});

    // A folder the system refuses to write into, whoever runs the test.
    {
        const QString storeName = QString::fromStdString(store.string());
        TestDisk disk;
        disk.answer = [&](const QString &step, const QString &path) {
            return step == "create" && path.startsWith(storeName) ? EROFS : 0;
        };
        for (const Parallelism &sharing : kEveryRead) {
            const ScopedParallelism scope(sharing);
            checkTheModelRead(readObjFile(obj));
        }
        QVERIFY(!fixLineEnds(obj));
        QCOMPARE(checkStlFile(stl), StlRepairOutcome::Failed);
        QVERIFY(!disk.stepsOf("create").isEmpty()); // tried, in the store only
    }
    QVERIFY(std::filesystem::is_symlink(obj) && std::filesystem::is_symlink(stl));
    QCOMPARE(readBytes(store / "scan.obj"), kLfScan);
    QCOMPARE(readBytes(store / "scan.stl"), kCommentedStl);
    QCOMPARE(folderEntries(clinic), (std::vector<std::string>{"Foot_L.Obj", "Foot_R.Stl"}));
    QCOMPARE(folderEntries(store), (std::vector<std::string>{"scan.obj", "scan.stl"}));

    // A folder whose permissions forbid writing: left untouched, without
    // even a try. Whoever may write anywhere (root) may write there too.
    std::filesystem::permissions(store,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write
                                     | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const bool writable = isWritableFolder(store);
    {
        TestDisk disk;
        QVERIFY(!fixLineEnds(obj) || writable);
        QCOMPARE(disk.stepsOf("create").isEmpty(), !writable);
    }
    std::filesystem::permissions(store, std::filesystem::perms::owner_all);
    if (writable)
        QSKIP("this user may write into a folder that forbids it");
    QCOMPARE(readBytes(store / "scan.obj"), kLfScan);
    QCOMPARE(folderEntries(clinic), (std::vector<std::string>{"Foot_L.Obj", "Foot_R.Stl"}));
}

// A scan with a second name (a hard link) is left as it is: a new file under
// one name would part it from the other, which would keep the old bytes.
void TestMeshRepair::hardLinkedScanIsLeft()
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const std::filesystem::path obj = folder / "scan.obj", stl = folder / "scan.stl";
    writeBytes(obj, kLfScan);
    writeBytes(stl, kCommentedStl);
    std::filesystem::create_hard_link(obj, folder / "kept.obj");
    std::filesystem::create_hard_link(stl, folder / "kept.stl");
    QCOMPARE(repairPlace(obj, *fileIdentity(obj), [](const std::filesystem::path &) { return true; }), std::nullopt);
    for (const Parallelism &sharing : kEveryRead) {
        const ScopedParallelism scope(sharing);
        const ObjReadResult read = readObjFile(obj);
        checkTheModelRead(read);
        QVERIFY(read.lineEndsNote.empty());
    }
    QVERIFY(!fixLineEnds(obj));
    QCOMPARE(checkStlFile(stl), StlRepairOutcome::Failed);
    QCOMPARE(readBytes(obj), kLfScan);
    QCOMPARE(readBytes(stl), kCommentedStl);
    QCOMPARE(std::filesystem::hard_link_count(obj), 2u);
    QCOMPARE(std::filesystem::hard_link_count(stl), 2u);
    QCOMPARE(folderEntries(folder), (std::vector<std::string>{"kept.obj", "kept.stl", "scan.obj", "scan.stl"}));

    // A second name given while the scan is read.
    std::filesystem::remove(folder / "kept.obj");
    TestDisk disk;
    disk.answer = [&](const QString &step, const QString &) {
        if (step == "close" && !std::filesystem::exists(folder / "kept.obj"))
            std::filesystem::create_hard_link(obj, folder / "kept.obj");
        return 0;
    };
    QVERIFY(!fixLineEnds(obj));
    QCOMPARE(readBytes(obj), kLfScan);
    QCOMPARE(std::filesystem::hard_link_count(obj), 2u);
}

QTEST_APPLESS_MAIN(TestMeshRepair)
#include "tst_mesh_repair.moc"
