/*
 * Wraps libzip for reading: the constructor opens the archive with consistency checks and copies
 * each entry's central-directory facts into ZipEntry records, with classify adding folder and link
 * flags from the writer's external attributes. Every read goes through readMember, which streams a
 * member in kChunk pieces to a callback and closes the libzip file on every path; extract,
 * readThrough, storedData and read differ only in what the callback does with the bytes and what
 * they compare at the end.
 */
#include "zipreader.h"

#include "errors.h"
#include "savefile.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>

#include <zip.h>
#include <zlib.h>

#include <memory>
#include <sys/stat.h>

namespace {

constexpr quint32 kDosFolderAttribute = 0x10;
// Each zip_fread asks for this much; one buffer of this size is allocated per member read, and
// progress is reported once per piece.
constexpr zip_uint64_t kChunk = 1024 * 1024;

// Folders and links are told apart by the attributes of the system that
// wrote the entry; a name ending in a separator is a folder whatever wrote it.
void classify(zip_t *archive, ZipEntry &entry)
{
    entry.isFolder = entry.name.endsWith(u'/') || entry.name.endsWith(u'\\');
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, entry.index, 0, &opsys, &attributes) != 0)
        return;
    // Unix writers keep st_mode in the high 16 bits; for example 0x41ED0000 gives 0x41ED, a
    // directory with mode 0755.
    const quint32 unixMode = attributes >> 16;
    switch (opsys) {
    case ZIP_OPSYS_UNIX:
    case ZIP_OPSYS_OS_X:
        if (S_ISLNK(unixMode))
            entry.isLink = true;
        else if (S_ISDIR(unixMode))
            entry.isFolder = true;
        break;
    case ZIP_OPSYS_DOS:
    case ZIP_OPSYS_WINDOWS_NTFS:
    case ZIP_OPSYS_VFAT:
        if (attributes & kDosFolderAttribute)
            entry.isFolder = true;
        break;
    // Other systems' attributes are not read; only a trailing separator marks a folder.
    default: break;
    }
}

} // namespace

// A temporary zip_error_t lets libzip's text be copied into a QString before the error is
// released.
QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

quint32 zipCrc32(const char *data, qsizetype size, quint32 crc)
{
    // crc32_z takes a z_size_t length, so a size past 4 GiB is passed whole; a crc of 0 starts a
    // fresh CRC.
    return quint32(::crc32_z(crc, reinterpret_cast<const Bytef *>(data), z_size_t(size)));
}

ZipReader::ZipReader(const QString &path)
    : m_path(path)
{
    // Checked first so a missing file gets FileNotFound rather than the open failure below.
    QFile probe(path);
    if (!probe.exists())
        throw SolvaneError(ErrorNumber::FileNotFound, path + QStringLiteral(" does not exist"));
    int code = 0;
    // ZIP_CHECKCONS makes libzip run stricter consistency checks on open, so a damaged archive
    // fails here as BadFileFormat.
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_archive)
        throw SolvaneError(ErrorNumber::BadFileFormat,
                           path + QStringLiteral(" is not a readable ZIP archive (") + zipErrorText(code) + u')');

    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    // index keeps the slot number even when deleted slots are skipped, so zip_fopen_index later
    // reaches the same entry; fields libzip does not mark valid become empty or zero.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(i), 0, &st) != 0)
            continue; // deleted slots have no entry
        ZipEntry entry;
        entry.index = static_cast<quint64>(i);
        entry.name = (st.valid & ZIP_STAT_NAME) && st.name ? QString::fromUtf8(st.name) : QString();
        entry.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        entry.crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        entry.isEncrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        entry.method = (st.valid & ZIP_STAT_COMP_METHOD) ? st.comp_method : 0;
        classify(m_archive, entry);
        m_entries << entry;
    }
}

ZipReader::~ZipReader()
{
    if (m_archive)
        zip_discard(m_archive);
}

QString ZipReader::comment() const
{
    int length = 0;
    const char *text = zip_get_archive_comment(m_archive, &length, ZIP_FL_ENC_GUESS);
    return text ? QString::fromUtf8(text, length) : QString();
}

const ZipEntry *ZipReader::find(const QString &name) const
{
    // An exact, case-sensitive match on the decoded name; with duplicate names the first entry in
    // directory order wins.
    for (const ZipEntry &entry : m_entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

quint64 ZipReader::readMember(const ZipEntry &entry, const QString &failure,
                              const std::function<void(const char *, qint64)> &consume,
                              const std::function<void(quint64)> &progress, bool stored) const
{
    auto fail = [&](const QString &why) {
        return SolvaneError(ErrorNumber::BadFileFormat, failure + QStringLiteral(": ") + why);
    };
    // Refused before opening, as this reader never supplies a password.
    if (entry.isEncrypted)
        throw fail(QStringLiteral("the entry is encrypted"));
    // With `stored`, ZIP_FL_COMPRESSED yields the raw compressed bytes, neither inflated nor
    // checked against the CRC.
    zip_file_t *file = zip_fopen_index(m_archive, entry.index, stored ? ZIP_FL_COMPRESSED : 0);
    if (!file)
        throw fail(QString::fromUtf8(zip_strerror(m_archive)));
    auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    quint64 total = 0;
    // consume or progress may throw (a failed write, for one); the catch closes the libzip file
    // before the exception leaves.
    try {
        for (;;) {
            const zip_int64_t got = zip_fread(file, chunk.get(), kChunk);
            if (got < 0)
                throw fail(QString::fromUtf8(zip_file_strerror(file)));
            if (got == 0)
                break;
            consume(chunk.get(), got);
            total += static_cast<quint64>(got);
            if (progress)
                progress(total);
        }
    } catch (...) {
        zip_fclose(file);
        throw;
    }
    zip_fclose(file);
    return total;
}

quint32 ZipReader::extract(const ZipEntry &entry, QIODevice &out, const std::function<void(quint64)> &progress) const
{
    const QString failure = QStringLiteral("Cannot extract ") + entry.name + QStringLiteral(" from ") + m_path;
    quint32 crc = 0;
    const quint64 total = readMember(
        entry, failure,
        [&](const char *data, qint64 size) {
            if (out.write(data, size) != size)
                throw SolvaneError(ErrorNumber::FileWrite, writeFailureText(entry.name, out.errorString()));
            crc = zipCrc32(data, size, crc);
        },
        progress);
    // libzip checks the CRC itself at the end of the data; checking again
    // here also covers a size that the directory misstates.
    if (total != entry.size || crc != entry.crc)
        throw SolvaneError(ErrorNumber::BadFileFormat,
                           failure + QStringLiteral(": its data does not match its checksum"));
    return crc;
}

quint64 ZipReader::readThrough(const ZipEntry &entry, const std::function<void(quint64)> &progress) const
{
    const QString failure = QStringLiteral("Cannot read ") + entry.name + QStringLiteral(" in ") + m_path;
    const quint64 total = readMember(
        entry, failure, [](const char *, qint64) {}, progress);
    if (total != entry.size)
        throw SolvaneError(ErrorNumber::BadFileFormat, failure + QStringLiteral(": its data does not match its size"));
    return total;
}

ZipReader::StoredData ZipReader::storedData(const ZipEntry &entry) const
{
    const QString failure = QStringLiteral("Cannot read ") + entry.name + QStringLiteral(" in ") + m_path;
    StoredData data;
    // StoredData's crc starts at 0, so the running zipCrc32 is a fresh CRC over the compressed
    // bytes; no progress is reported.
    data.size = readMember(
        entry, failure, [&](const char *bytes, qint64 size) { data.crc = zipCrc32(bytes, size, data.crc); }, {}, true);
    return data;
}

QByteArray ZipReader::read(const ZipEntry &entry) const
{
    QByteArray bytes;
    // extract's size and CRC checks still apply, so a damaged member throws instead of returning
    // partial bytes.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    extract(entry, buffer);
    return bytes;
}
