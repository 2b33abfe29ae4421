#pragma once
// Repairs some scanners' files need before they can be read. Both change the
// scan file itself (there is no other copy of its first form), so both write
// the repaired bytes to a temporary file and rename it over the scan: a
// failure part-way leaves the scan as it was.

#include <cstdint>
#include <filesystem>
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

enum class StlRepairOutcome { Unchanged, CommentRemoved, Failed };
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
    explicit LineEndRepair(const std::filesystem::path &path);
    ~LineEndRepair(); // without commit(): the copy goes, the scan stays as it was
    LineEndRepair(const LineEndRepair &) = delete;
    LineEndRepair &operator=(const LineEndRepair &) = delete;

    // The stretch `bytes` of the file, repaired, at `at` in the new file.
    // `repairedSize` is what the read's count of its bare LFs makes it: a
    // stretch that comes out otherwise changed under the read, and the copy
    // is given up.
    void write(std::uint64_t at, std::string_view bytes, bool crBefore, std::uint64_t repairedSize);
    // The new file takes the scan's place; false when it was given up or the
    // disk refused, and the scan then keeps its bytes.
    bool commit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Repairs the file's line ends in place; true when it rewrote the file. A
// file already in CR LF form, or not text, keeps its bytes and is not
// written; so does one the disk will not let us rewrite. Throws MeshError
// when the file cannot be read.
bool fixLineEnds(const std::filesystem::path &path);

} // namespace mesh
