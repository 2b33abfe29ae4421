/*
 * Builds a synthetic foot surface as a tube of rings around the long x axis, closed by a heel
 * point and a toe point, and writes it either as a VRML97 scan with a texture photo or as a binary
 * STL. makeFoot places each point through surfacePoint, which shapes a ring from two smoothed
 * width and height profiles and an end cap. vrml97Text and binaryStl turn one mesh into file
 * bytes. The write functions build a fresh mesh, serialise it and save it through writeFile, which
 * throws on any failed step. A right foot is the left foot mirrored in y, with the winding
 * reversed.
 */
#include "samplefoot.h"

#include "savefile.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace samples {

namespace {

// Foot length along x; surfacePoint scales u in 0..1 by it, so the heel sits at x = 0 and the toe
// at x = 260.
constexpr double kLength = 260.0;

// Piecewise-linear profile along the foot, u from 0 (heel) to 1 (toe).
double profile(double u, const std::array<std::pair<double, double>, 7> &points)
{
    // Points must be ordered by rising u. Outside the first and last points the value is held
    // flat. Between two points a smoothstep is used, so the slope is zero at each point: for u =
    // 0.275 in the half-width table, t = 0.5 and s = 0.5, giving 32 + (30 - 32) * 0.5 = 31.
    if (u <= points.front().first)
        return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (u <= points[i].first) {
            const auto [u0, v0] = points[i - 1];
            const auto [u1, v1] = points[i];
            const double t = (u - u0) / (u1 - u0);
            const double s = t * t * (3 - 2 * t); // smooth joins
            return v0 + (v1 - v0) * s;
        }
    }
    return points.back().second;
}

// Rounds the heel and the toes: 1 in the middle, falling to 0 at the ends.
double endCap(double u)
{
    // Each end is a quarter circle: the heel factor rises over the first 0.12 of the length and
    // the toe factor over the last 0.10. At u = 0.06, heel = 0.5 and sqrt(1 - 0.25) is about
    // 0.866. At u = 0 or 1 the cap is 0.
    const double heel = std::clamp(u / 0.12, 0.0, 1.0);
    const double toe = std::clamp((1.0 - u) / 0.10, 0.0, 1.0);
    return std::sqrt(1.0 - (1.0 - heel) * (1.0 - heel)) * std::sqrt(1.0 - (1.0 - toe) * (1.0 - toe));
}

// Theta turns around x: its cosine drives y and its sine drives z. Where the cap is 0 (u = 0 or 1,
// theta = 0) the width, height and shift all vanish, so the heel and toe poles land on the axis at
// x = 0 and x = 260.
mesh::Vec3 surfacePoint(double u, double theta)
{
    static const std::array<std::pair<double, double>, 7> halfWidth = {
        {{0.0, 28}, {0.15, 32}, {0.40, 30}, {0.62, 44}, {0.75, 48}, {0.90, 40}, {1.0, 30}}};
    static const std::array<std::pair<double, double>, 7> height = {
        {{0.0, 70}, {0.15, 82}, {0.40, 68}, {0.62, 44}, {0.75, 32}, {0.90, 22}, {1.0, 16}}};
    const double cap = endCap(u);
    const double w = profile(u, halfWidth) * cap;
    const double h = profile(u, height) * cap;
    const double c = std::cos(theta), s = std::sin(theta);
    // A left foot: the medial side (y > 0) curves in at the arch, and the
    // forefoot and big toe lie towards it.
    const double medialWaist = c > 0 ? 1.0 - 0.22 * std::exp(-std::pow((u - 0.45) / 0.12, 2)) : 1.0;
    // The forefoot slides up to 9 units towards +y between u = 0.5 and u = 0.9. The cap brings
    // this back to 0 at the toe, so the toe pole stays on the axis.
    const double forefootShift = 9.0 * std::clamp((u - 0.5) / 0.4, 0.0, 1.0) * cap;
    const double y = w * c * medialWaist + forefootShift;
    double z;
    // The upper half follows the height profile. The lower half stays within 4 units below the
    // axis, plus the arch lift.
    if (s >= 0) {
        z = h * s; // instep and toes
    } else {
        // A nearly flat sole, lifted under the medial arch (y > 0 on the left foot).
        const double arch = 14.0 * std::exp(-std::pow((u - 0.45) / 0.13, 2)) * std::max(0.0, c);
        z = 4.0 * s + arch * std::pow(-s, 0.5) * cap;
    }
    return {u * kLength, y, z};
}

void appendFloat(QByteArray &out, float value)
{
    // Copies the float's bit pattern and stores it little-endian whatever the host order, as
    // binary STL needs.
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    const quint32 le = qToLittleEndian(bits);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    SaveFile file(path);
    // Opening, a short write and commit are checked in that order; any failure throws with the
    // file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(writeFailureText(path, file.errorString()).toStdString());
}

QString number(double v)
{
    // Seven significant digits keep about single-float precision while keeping the VRML text
    // short.
    return QString::number(v, 'g', 7);
}

} // namespace

mesh::Model makeFoot(Side foot, std::size_t triangles)
{
    // Rings along the foot and points around each ring, about 2 x rings x points triangles.
    const std::size_t side = std::max<std::size_t>(12, std::size_t(std::sqrt(double(triangles) / 2.0)));
    const std::size_t rings = side, around = side;
    mesh::Mesh m;
    m.name = foot == Side::Left ? "LeftSampleFoot" : "RightSampleFoot";
    // Ring r (1..rings) sits at u = r / (rings + 1); the heel and toe poles close the ends.
    for (std::size_t r = 1; r <= rings; ++r) {
        const double u = double(r) / double(rings + 1);
        for (std::size_t a = 0; a <= around; ++a) { // the last point repeats the first: the seam
            // Texture v runs from 0 to 1 around each ring. The seam point therefore appears twice,
            // with v = 0 and v = 1, which is why each ring holds around + 1 points.
            const double v = double(a) / double(around);
            // The seam's two copies must be the same point, to the last bit.
            m.positions.push_back(surfacePoint(u, 2 * M_PI * double(a % around) / double(around)));
            m.texCoords.push_back({u, v});
        }
    }
    // The two poles follow every ring, at indices rings * stride and rings * stride + 1.
    const std::uint32_t heel = std::uint32_t(m.positions.size());
    m.positions.push_back(surfacePoint(0.0, 0.0));
    m.texCoords.push_back({0.0, 0.5});
    const std::uint32_t toe = std::uint32_t(m.positions.size());
    m.positions.push_back(surfacePoint(1.0, 0.0));
    m.texCoords.push_back({1.0, 0.5});

    const std::size_t stride = around + 1;
    auto at = [stride](std::size_t ring, std::size_t a) { return std::uint32_t(ring * stride + a); };
    // Each pair of neighbouring rings forms a band of around quads, each split into two triangles.
    for (std::size_t r = 0; r + 1 < rings; ++r) {
        for (std::size_t a = 0; a < around; ++a) {
            // Counter-clockwise seen from outside: u runs along X, theta turns from +Y to +Z.
            m.triangles.push_back({at(r, a), at(r + 1, a + 1), at(r + 1, a)});
            m.triangles.push_back({at(r, a), at(r, a + 1), at(r + 1, a + 1)});
        }
    }
    for (std::size_t a = 0; a < around; ++a) {
        // The heel fan runs the opposite way to the toe fan, because the two caps face opposite
        // ends of the axis.
        m.triangles.push_back({heel, at(0, a + 1), at(0, a)});
        m.triangles.push_back({toe, at(rings - 1, a), at(rings - 1, a + 1)});
    }
    // Negating y mirrors the foot and would turn every face inwards; swapping two corners restores
    // outward winding.
    if (foot == Side::Right) {
        for (mesh::Vec3 &p : m.positions)
            p.y = -p.y;
        for (mesh::Triangle &t : m.triangles)
            std::swap(t[1], t[2]);
    }
    mesh::Model model;
    model.objects.push_back(std::move(m));
    return model;
}

QImage makeTexturePhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // v runs around the foot; the sole lies around v = 0.75 (theta = 270 degrees).
        const double v = 1.0 - (y + 0.5) / height;
        const double sole = std::exp(-std::pow((v - 0.75) / 0.12, 2));
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;
            const double mottle = 6.0 * std::sin(u * 37.0) * std::sin(v * 23.0);
            int r = int(226 - 40 * sole + mottle), g = int(188 - 45 * sole + mottle), b = int(164 - 40 * sole + mottle);
            // Every 32nd row and column is darkened by 25 as a grid. The clamp below keeps each
            // channel within 0..255.
            if (x % 32 == 0 || y % 32 == 0) {
                r -= 25;
                g -= 25;
                b -= 25;
            }
            image.setPixel(x, y, qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
        }
    }
    return image;
}

QByteArray vrml97Text(const mesh::Mesh &m, const QString &textureUrl)
{
    QString text;
    // This is a rough guess of 40 characters per point line and per face line.
    text.reserve(int(m.positions.size() * 40 + m.triangles.size() * 40));
    text += QStringLiteral("#VRML V2.0 utf8\n# Sample foot surface made by Solvane; not a scan of a person.\n");
    text += QStringLiteral("Shape {\n  appearance Appearance {\n    material Material { diffuseColor 1 1 1 }\n");
    text += QStringLiteral("    texture ImageTexture { url \"%1\" }\n  }\n").arg(textureUrl);
    text += QStringLiteral("  geometry IndexedFaceSet {\n    solid FALSE\n    coord Coordinate {\n      point [\n");
    for (const mesh::Vec3 &p : m.positions)
        text += QStringLiteral("        %1 %2 %3,\n").arg(number(p.x), number(p.y), number(p.z));
    text += QStringLiteral("      ]\n    }\n    coordIndex [\n");
    // texCoords are kept parallel to positions, one per point, so the face indices serve for both
    // coordIndex and texCoordIndex.
    for (const mesh::Triangle &t : m.triangles)
        text += QStringLiteral("      %1, %2, %3, -1,\n").arg(t[0]).arg(t[1]).arg(t[2]);
    text += QStringLiteral("    ]\n    texCoord TextureCoordinate {\n      point [\n");
    for (const mesh::Vec2 &uv : m.texCoords)
        text += QStringLiteral("        %1 %2,\n").arg(number(uv.u), number(uv.v));
    text += QStringLiteral("      ]\n    }\n    texCoordIndex [\n");
    for (const mesh::Triangle &t : m.triangles)
        text += QStringLiteral("      %1, %2, %3, -1,\n").arg(t[0]).arg(t[1]).arg(t[2]);
    text += QStringLiteral("    ]\n  }\n}\n");
    return text.toUtf8();
}

QByteArray binaryStl(const mesh::Mesh &m)
{
    QByteArray out;
    // 80 header bytes, a 4-byte count, and 50 bytes per triangle: 12 floats plus a 2-byte
    // attribute.
    out.reserve(int(84 + 50 * m.triangles.size()));
    QByteArray header("Sample foot surface made by Solvane; not a scan of a person.");
    // Pads the text with spaces to exactly the 80 bytes the header takes.
    header.resize(80, ' ');
    out += header;
    const quint32 count = qToLittleEndian(quint32(m.triangles.size()));
    out.append(reinterpret_cast<const char *>(&count), 4);
    for (const mesh::Triangle &t : m.triangles) {
        const mesh::Vec3 &a = m.positions[t[0]], &b = m.positions[t[1]], &c = m.positions[t[2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        // A degenerate triangle has zero length and keeps a zero normal instead of dividing by
        // zero.
        if (len > 0) {
            nx /= len;
            ny /= len;
            nz /= len;
        }
        for (double v : {nx, ny, nz, a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z})
            appendFloat(out, float(v));
        out.append(2, '\0');
    }
    return out;
}

QString writeVrmlScan(const QString &folder, const QString &base, Side foot, std::size_t triangles)
{
    QDir().mkpath(folder);
    const QString picture = base + QStringLiteral("[VRML].Jpg");
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // The JPEG is encoded in memory first, so a missing encoder throws before any file is written.
    buffer.open(QIODevice::WriteOnly);
    if (!makeTexturePhoto().save(&buffer, "JPG", 90))
        throw std::runtime_error("No JPEG encoder is available");
    writeFile(QDir(folder).filePath(picture), jpeg);
    const QString scan = QDir(folder).filePath(base + QStringLiteral(".Wrl"));
    // The url is the bare picture name, so a reader finds it beside the scan. front() is valid
    // because makeFoot always returns one object.
    writeFile(scan, vrml97Text(makeFoot(foot, triangles).objects.front(), picture));
    return scan;
}

QString writeStlScan(const QString &folder, const QString &base, Side foot, std::size_t triangles)
{
    QDir().mkpath(folder);
    const QString scan = QDir(folder).filePath(base + QStringLiteral(".Stl"));
    writeFile(scan, binaryStl(makeFoot(foot, triangles).objects.front()));
    return scan;
}

// The paths come back in this order: two VRML scans, then two STL scans.
QStringList writeSampleScans(const QString &folder, std::size_t triangles)
{
    return {writeVrmlScan(folder, QStringLiteral("Sample_Anna_L"), Side::Left, triangles),
            writeVrmlScan(folder, QStringLiteral("Sample_Anna_R"), Side::Right, triangles),
            writeStlScan(folder, QStringLiteral("Sample_Ben_L"), Side::Left, triangles),
            writeStlScan(folder, QStringLiteral("Sample_Ben_R"), Side::Right, triangles)};
}

} // namespace samples
