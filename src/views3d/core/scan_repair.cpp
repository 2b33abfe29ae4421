#include "scan_repair.h"

#include "file_bytes.h"
#include "line_cursor.h"
#include "mesh_model.h"
#include "parallel.h"
#include "stl_reader.h"

#include "diskfile.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace mesh {

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The new file of a repair of the scan at `path`, opened as `read`, in
// `file`; none where the scan is left as it is, or the disk will not take a
// new file there (read-only media, a full disk).
void startRepair(std::optional<disk::WholeFile> &file, const std::filesystem::path &path, const FileIdentity &read)
{
    const std::optional<std::filesystem::path> place = repairPlace(path, read);
    if (!place)
        return;
    try {
        file.emplace(*place);
    } catch (const disk::DiskError &) {
        // The scan is read as it is.
    }
}

enum class Replaced { Yes, No, Changed };

// The repair written whole to `file`, `repairedBytes` of it, from
// `readBytes` of the scan as opened (`read`), takes the scan's place. A
// repair of another size than the read makes it, or of bytes the read did
// not find where the file was opened, is no repair of that file; and the
// scan must still be the file that was read, unchanged, when it is replaced:
// that is looked at last, just before the rename. Throws DiskError.
Replaced replaceScan(disk::WholeFile &file, const FileIdentity &read, std::uint64_t readBytes,
                     std::uint64_t repairedBytes)
{
    if (readBytes != read.size)
        return Replaced::Changed;
    file.finish();
    // The disk holds the repair, no byte more or less (a stretch put in the
    // wrong place, or bytes the disk lost, would show here).
    std::error_code ec;
    if (std::filesystem::file_size(file.temporary(), ec) != repairedBytes || ec)
        return Replaced::No;
    const std::optional<FileIdentity> now = fileIdentity(file.target());
    if (!now || !now->unchangedFrom(read))
        return Replaced::Changed;
    if (now->links > 1)
        return Replaced::No;
    file.commit();
    return Replaced::Yes;
}

} // namespace

bool isWritableFolder(const std::filesystem::path &folder)
{
#ifdef _WIN32
    (void)folder; // the new file's creation says so
    return true;
#else
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
#endif
}

std::optional<std::filesystem::path> repairPlace(
    const std::filesystem::path &path, const FileIdentity &read,
    const std::function<bool(const std::filesystem::path &)> &writableFolder)
{
    if (read.links > 1)
        return std::nullopt;
    std::filesystem::path place = path;
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        place = std::filesystem::canonical(path, ec);
        if (ec)
            return std::nullopt;
    }
    if (!writableFolder(place.has_parent_path() ? place.parent_path() : std::filesystem::path(".")))
        return std::nullopt;
    return place;
}

bool isTextFile(std::string_view bytes)
{
    return bytes.empty() || std::memchr(bytes.data(), '\0', bytes.size()) == nullptr;
}

std::optional<std::string> stlWithoutHeadComment(std::string_view bytes)
{
    if (binaryStlTriangleCount(bytes) >= 0 || !isTextFile(bytes))
        return std::nullopt;
    LineCursor lines(bytes);
    std::string_view first, second;
    if (!lines.next(first))
        return std::nullopt;
    if (first.size() >= 5) {
        std::string head(first.substr(0, 5));
        for (char &c : head)
            c = lower(c);
        if (head == "solid")
            return std::nullopt;
    }
    if (first.starts_with("iQube") || first.starts_with("Binary"))
        return std::nullopt;
    if (!lines.next(second) || !second.starts_with('#'))
        return std::nullopt;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32);
    out.append(first).append("\r\n");
    std::string_view line;
    while (lines.next(line))
        out.append(line).append("\r\n");
    return out;
}

StlRepairOutcome checkStlFile(const std::filesystem::path &path) noexcept
{
    try {
        const FileBytes bytes = readFileBytes(path);
        const std::optional<std::string> repaired = stlWithoutHeadComment(bytes.view());
        if (!repaired)
            return StlRepairOutcome::Unchanged;
        std::optional<disk::WholeFile> file;
        startRepair(file, path, bytes.opened());
        if (!file)
            return StlRepairOutcome::Failed;
        file->write(*repaired);
        switch (replaceScan(*file, bytes.opened(), bytes.size(), repaired->size())) {
        case Replaced::Yes: return StlRepairOutcome::CommentRemoved;
        case Replaced::Changed: return StlRepairOutcome::ChangedWhileRead;
        case Replaced::No: break;
        }
        return StlRepairOutcome::Failed;
    } catch (...) {
        return StlRepairOutcome::Failed;
    }
}

std::size_t bareLineFeeds(std::string_view bytes, bool crBefore)
{
    std::size_t bare = 0;
    const char *const begin = bytes.data(), *const end = begin + bytes.size();
    // An empty text may stand on no memory, and memchr may not be given none.
    for (const char *p = begin; p != end; ++p) {
        p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!p)
            break;
        if (!(p == begin ? crBefore : p[-1] == '\r'))
            ++bare;
    }
    return bare;
}

std::size_t copyWithCrLfLineEnds(std::string_view bytes, bool crBefore, char *out)
{
    char *o = out;
    const char *const begin = bytes.data(), *const end = begin + bytes.size();
    for (const char *p = begin; p != end;) {
        const auto *lf = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char *const stop = lf ? lf : end;
        std::memcpy(o, p, static_cast<std::size_t>(stop - p));
        o += stop - p;
        if (!lf)
            break;
        if (!(lf == begin ? crBefore : lf[-1] == '\r'))
            *o++ = '\r';
        *o++ = '\n';
        p = lf + 1;
    }
    return static_cast<std::size_t>(o - out);
}

std::optional<std::string> withCrLfLineEnds(std::string_view bytes)
{
    if (!isTextFile(bytes))
        return std::nullopt;
    const std::size_t bare = bareLineFeeds(bytes, false);
    if (bare == 0)
        return std::nullopt;
    std::string out(bytes.size() + bare, '\0');
    copyWithCrLfLineEnds(bytes, false, out.data());
    return out;
}

struct LineEndRepair::State
{
    std::optional<disk::WholeFile> file; // none once given up
    std::mutex mutex; // the file takes one write at a time
    std::vector<std::unique_ptr<char[]>> buffers; // free, each room for two pieces
    std::size_t piece = 0;
    FileIdentity read;
    std::uint64_t readBytes = 0, repairedBytes = 0; // of the stretches written so far
    bool changed = false;

    void giveUp()
    {
        file.reset(); // its temporary goes
    }
};

LineEndRepair::LineEndRepair(const std::filesystem::path &path, const FileIdentity &read)
    : m_state(std::make_unique<State>())
{
    // Pieces of this size reach the disk without being gathered first, and
    // one a core costs little memory beside the read's own buffers.
    constexpr std::size_t kPiece = std::size_t(256) << 10;
    m_state->piece = parallelism().pieceBytes > 0 ? parallelism().pieceBytes : kPiece;
    m_state->read = read;
    startRepair(m_state->file, path, read);
}

LineEndRepair::~LineEndRepair() = default;

void LineEndRepair::write(std::uint64_t at, std::string_view bytes, bool crBefore, std::uint64_t repairedSize)
{
    State &s = *m_state;
    std::unique_ptr<char[]> buffer;
    {
        const std::lock_guard lock(s.mutex);
        if (!s.file)
            return;
        if (!s.buffers.empty()) {
            buffer = std::move(s.buffers.back());
            s.buffers.pop_back();
        }
    }
    if (!buffer)
        buffer = std::make_unique_for_overwrite<char[]>(2 * s.piece);
    std::uint64_t written = 0;
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t length = std::min(s.piece, bytes.size() - done);
        const bool cr = done == 0 ? crBefore : bytes[done - 1] == '\r';
        const std::size_t repaired = copyWithCrLfLineEnds(bytes.substr(done, length), cr, buffer.get());
        const std::lock_guard lock(s.mutex);
        if (!s.file)
            return;
        try {
            s.file->writeAt(at + written, {buffer.get(), repaired});
        } catch (const disk::DiskError &) {
            s.giveUp(); // a full disk: the scan keeps its bytes
            return;
        }
        written += repaired;
        done += length;
    }
    const std::lock_guard lock(s.mutex);
    if (written != repairedSize) {
        s.changed = true; // the file changed under the read
        s.giveUp();
    }
    s.readBytes += bytes.size();
    s.repairedBytes += written;
    s.buffers.push_back(std::move(buffer));
}

bool LineEndRepair::commit()
{
    State &s = *m_state;
    const std::lock_guard lock(s.mutex);
    if (!s.file)
        return false;
    try {
        const Replaced replaced = replaceScan(*s.file, s.read, s.readBytes, s.repairedBytes);
        if (replaced == Replaced::Yes)
            return true;
        s.changed = s.changed || replaced == Replaced::Changed;
    } catch (const disk::DiskError &) {
        // The disk refused: the scan keeps its bytes.
    }
    s.giveUp();
    return false;
}

bool LineEndRepair::changedWhileRead() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->changed;
}

bool fixLineEnds(const std::filesystem::path &path)
{
    const FileBytes bytes = readFileBytes(path);
    if (!isTextFile(bytes.view()))
        return false;
    const std::size_t bare = bareLineFeeds(bytes.view(), false);
    if (bare == 0)
        return false;
    LineEndRepair repair(path, bytes.opened());
    repair.write(0, bytes.view(), false, bytes.size() + bare);
    return repair.commit();
}

} // namespace mesh
