#pragma once
// Repairs some scanners' files need before they can be read. Both change the
// scan file itself (there is no other copy of its first form), so both write
// the repaired bytes to a temporary file and rename it over the scan: a
// failure part-way leaves the scan as it was. A scanner may still be writing
// the file, or a user copying it in: the repair takes the scan's place only
// while the scan is still the file that was read, as it was read.

#include "file_bytes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mesh {

// Both repairs work on lines, so both touch only a text file: one without a
// NUL byte. A photo or a UTF-16 file given a scan's name keeps its bytes, and
// its read then says why it cannot be read.
bool isTextFile(std::string_view bytes);

// STL head comment. A file whose size marks it as binary STL, or that is not
// text, is never touched. Otherwise a first line beginning "solid" (any case), "iQube" or
// "Binary" (exactly) leaves the file as it is; else, when line 2 begins with
// "#", line 2 is dropped and every line is written again with a CR LF end.
// nullopt: leave the file unchanged.
std::optional<std::string> stlWithoutHeadComment(std::string_view bytes);

// Where the repair of the scan at `path`, opened as `read`, is written: the
// file itself, or the file a symbolic link names (the link stays a link).
// nullopt leaves the scan as it is: where `writableFolder` says the file's
// folder may not be written (read-only media, another user's folder), and
// where the file has more than one name (a hard link), whose other names
// would keep the old bytes.
bool isWritableFolder(const std::filesystem::path &folder);
std::optional<std::filesystem::path> repairPlace(
    const std::filesystem::path &path, const FileIdentity &read,
    const std::function<bool(const std::filesystem::path &)> &writableFolder = isWritableFolder);

// ChangedWhileRead: the file was written while it was read (a scanner still
// adding to it); it keeps what it now holds.
enum class StlRepairOutcome { Unchanged, CommentRemoved, Failed, ChangedWhileRead };
// Never throws: a file that cannot be read or rewritten is imported as it is,
// and the reader then says what is wrong with it.
StlRepairOutcome checkStlFile(const std::filesystem::path &path) noexcept;

// Line ends: every LF not preceded by CR becomes CR LF, anywhere in the file;
// other bytes (lone CRs included) stay. nullopt: no bare LF, or not a text
// file; nothing to do.
std::optional<std::string> withCrLfLineEnds(std::string_view bytes);

// The LFs of `bytes` with no CR before them; `crBefore`: the byte before
// `bytes` in the file is a CR.
std::size_t bareLineFeeds(std::string_view bytes, bool crBefore);

// `bytes` with CR LF line ends (as withCrLfLineEnds) into `out`, which has
// room for bytes.size() plus their bare LFs. Returns the bytes written.
std::size_t copyWithCrLfLineEnds(std::string_view bytes, bool crBefore, char *out);

// The line-end repair of a file written beside its read, so that neither a
// second whole copy in memory nor a pass of its own is needed: each stretch
// of the file, as the read comes to it (from any thread, in any order), goes
// to its place in a whole new file (disk::WholeFile), which takes the scan's
// name on commit(). A disk that refuses any step (read-only media, a full
// disk) gives the copy up, and the scan keeps its bytes.
class LineEndRepair
{
public:
    // `read`: the scan as the read opened it.
    LineEndRepair(const std::filesystem::path &path, const FileIdentity &read);
    ~LineEndRepair(); // without commit(): the copy goes, the scan stays as it was
    LineEndRepair(const LineEndRepair &) = delete;
    LineEndRepair &operator=(const LineEndRepair &) = delete;

    // The stretch `bytes` of the file, repaired, at `at` in the new file.
    // `repairedSize` is what the read's count of its bare LFs makes it: a
    // stretch that comes out otherwise changed under the read, and the copy
    // is given up.
    void write(std::uint64_t at, std::string_view bytes, bool crBefore, std::uint64_t repairedSize);
    // The new file takes the scan's place; false when it was given up or the
    // disk refused, and the scan then keeps its bytes. Only a whole repair
    // of the file as it was read is committed: every stretch of it given
    // once, each repaired to its expected size, all of it on the disk, and
    // the scan still that file, unchanged (device, inode, size and time of
    // last writing, looked at just before the rename).
    bool commit();
    // The scan changed while it was read, and the repair was given up for it.
    bool changedWhileRead() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Repairs the file's line ends in place; true when it rewrote the file. A
// file already in CR LF form, or not text, keeps its bytes and is not
// written; so do one the disk will not let us rewrite and one that changed
// while it was read. Throws MeshError when the file cannot be read.
bool fixLineEnds(const std::filesystem::path &path);

} // namespace mesh
