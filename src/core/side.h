#pragma once
// Left or right: the foot a scan, a view, a box or a field belongs to. Plain
// C++ without Qt, so the mesh core names the views' sides with the same type
// as the windows do; the texts are plain characters that QString takes as
// they are.
//
// Its index (0 left, 1 right) picks the side's entry of a pair of controls
// or files and numbers the twin controls' names ("Combo1_0", "Combo1_1");
// its letter ends the job's file names ("Hale_Nora_L.Wrl", "UndoR"); its
// name is what captions and the job's current foot say ("Left Foot: ").

#include <array>
#include <optional>

class Side
{
public:
    static const Side Left;
    static const Side Right;

    // 0 left, 1 right.
    constexpr int index() const noexcept { return m_index; }
    // "L", "R". A text rather than a char: "Smith_" + letter() then fails to
    // build instead of stepping through the literal.
    constexpr const char *letter() const noexcept { return m_index == 0 ? "L" : "R"; }
    // "Left", "Right".
    constexpr const char *name() const noexcept { return m_index == 0 ? "Left" : "Right"; }
    // The other foot.
    constexpr Side other() const noexcept { return Side(1 - m_index); }

    friend constexpr bool operator==(Side, Side) noexcept = default;

private:
    explicit constexpr Side(int index) noexcept
        : m_index(index)
    {}

    int m_index;
};

inline constexpr Side Side::Left{0};
inline constexpr Side Side::Right{1};

// Left first, then right: the order in which every pair is walked.
inline constexpr std::array<Side, 2> bothSides{Side::Left, Side::Right};

// The side called `name` ("Left", "Right", as the job's current foot says
// it), none for any other text; `name` is any text that compares with a C
// string.
template <typename Text>
std::optional<Side> sideNamed(const Text &name)
{
    for (const Side side : bothSides)
        if (name == side.name())
            return side;
    return std::nullopt;
}
