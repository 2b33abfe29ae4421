/*
 * Builds the files the drawing part needs at install time and writes any that are absent under a
 * root folder. One table, files(), pairs each relative file name with a writer. The entries are
 * the two unit outlines, each feature block as a .Vec with a .Gif icon drawn from the same
 * entities, a blank icon, a no-image icon, the library list Graphics.Lib and the two-foot sketch
 * picture. installationFiles lists the table's names. writeMissing creates folders as needed,
 * skips a file already present under any letter case, and returns the paths it wrote.
 */
#include "installdata.h"

#include "gifwriter.h"
#include "imagefile.h"
#include "insoleoutline.h"
#include "paths.h"
#include "render.h"
#include "textfile.h"
#include "vecfile.h"

#include <QDir>
#include <QPainter>

#include <functional>

namespace installdata {

namespace {

constexpr int kIconSize = 48;

// shape, circle and text build bare entities; callers set kind-specific fields such as radii,
// angle or arrow size after it returns.
cad::Entity shape(cad::Kind kind, const QVector<QPointF> &points, bool closed = false)
{
    cad::Entity e;
    e.kind = kind;
    e.points = points;
    e.closed = closed;
    return e;
}

cad::Entity circle(QPointF centre, double radius)
{
    cad::Entity e = shape(cad::Kind::Circle, {centre});
    e.radius = radius;
    return e;
}

cad::Entity text(QPointF baselineStart, double height, const QString &words)
{
    cad::Entity e = shape(cad::Kind::Text, {baselineStart});
    e.height = height;
    e.style = QStringLiteral("Standard");
    e.text = words;
    return e;
}

FeatureBlock feature(const QString &name, const QString &label, const QVector<cad::Entity> &entities)
{
    FeatureBlock f;
    f.blockFile = name + QStringLiteral(".Vec");
    f.iconFile = name + QStringLiteral(".Gif");
    f.label = label;
    f.block.name = name;
    f.block.entities = entities;
    return f;
}

// Points of the insole outline at the given length, each shifted by heel so the outline's origin
// lands there; mirrored flips the shape.
QVector<QPointF> outline(double length, bool mirrored, QPointF heel = {})
{
    QVector<QPointF> points;
    for (const insole::OutlinePoint &p : insole::outlinePoints(length, mirrored))
        points << heel + QPointF(p.x, p.y);
    return points;
}

// Renders the drawing into a square image. Its extents are padded by 2% of their longer side and
// fitted inside a 3-pixel margin. For the 48-pixel icon the target runs from 3 to 45 on each axis;
// a block 26 units wide gets 0.52 units of padding.
QImage fitted(const cad::Drawing &drawing, int size, double lineWidth)
{
    QImage image(size, size, QImage::Format_RGB32);
    QPainter painter(&image);
    const double margin = 3;
    const QRectF world = drawing.extents();
    const double pad = std::max(world.width(), world.height()) * 0.02;
    cad::RenderOptions options;
    options.lineWidth = lineWidth;
    cad::render(painter, drawing,
                cad::fitTransform(world.adjusted(-pad, -pad, pad, pad),
                                  QRectF(margin, margin, size - 2 * margin, size - 2 * margin)),
                options);
    painter.end();
    return image;
}

} // namespace

// Seven feature blocks, each drawn about its own origin in drawing units; this order is the order
// of the library list and of the install table.
QVector<FeatureBlock> featureBlocks()
{
    using cad::Kind;
    // An ellipse with radii 11 and 8 turned 90 degrees, with a small cross of two 6-unit lines at
    // its centre.
    cad::Entity dome = shape(Kind::Ellipse, {{0, 0}});
    dome.radius = 11;
    dome.radiusY = 8;
    dome.angle = 90;
    // A leader through three points, bending at (15,15); its height and style are set for its
    // text.
    cad::Entity arrow = shape(Kind::Leader, {{0, 0}, {15, 15}, {30, 15}});
    arrow.arrowSize = 5;
    arrow.height = 5;
    arrow.style = QStringLiteral("Standard");
    return {
        feature(QStringLiteral("Met_Pad"), QStringLiteral("Metatarsal Pad"),
                {shape(Kind::Spline, {{0, 20}, {10, 14}, {13, 2}, {8, -11}, {0, -24}, {-8, -11}, {-13, 2}, {-10, 14}},
                       true)}),
        feature(QStringLiteral("Met_Dome"), QStringLiteral("Metatarsal Dome"),
                {dome, shape(Kind::Line, {{-3, 0}, {3, 0}}), shape(Kind::Line, {{0, -3}, {0, 3}})}),
        feature(QStringLiteral("Heel_Spur"), QStringLiteral("Heel Spur Cut-Out"),
                {circle({0, 0}, 12), circle({0, 0}, 5)}),
        feature(QStringLiteral("First_Ray"), QStringLiteral("1st Ray Cut-Out"),
                {shape(Kind::Spline, {{-10, -15}, {10, -15}, {10, 8}, {0, 15}, {-10, 8}}, true)}),
        feature(QStringLiteral("Morton_Ext"), QStringLiteral("Morton's Extension"),
                {shape(Kind::Polyline, {{-11, -22}, {11, -22}, {11, 18}, {5, 23}, {-5, 23}, {-11, 18}}, true)}),
        feature(QStringLiteral("Heel_Lift"), QStringLiteral("Heel Lift"),
                {shape(Kind::Polyline, {{-20, -10}, {20, -10}, {20, 10}, {-20, 10}}, true),
                 text({-12, -3}, 6, QStringLiteral("LIFT"))}),
        feature(QStringLiteral("Arrow"), QStringLiteral("Arrow"), {arrow}),
    };
}

// The outline at length 1.0, a unit template that can be scaled to any foot length.
cad::Drawing templateOutline(bool mirrored)
{
    cad::Drawing d;
    d.addPolyline(outline(1.0, mirrored));
    return d;
}

QImage blockIcon(const cad::Block &block)
{
    cad::Drawing d;
    // The block is defined and then inserted at its own base point, so the icon shows the block as
    // an insertion of it would look.
    d.insertBlock(d.defineBlock(block), block.base);
    return fitted(d, kIconSize, 2);
}

QImage blankIcon()
{
    QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A grey square inset 5 pixels (48 - 11 = 37, so it spans 5 to 42) with both diagonals, over the
// white blank icon.
QImage noImageIcon()
{
    QImage image = blankIcon();
    QPainter painter(&image);
    painter.setPen(QPen(QColor(160, 160, 160), 2));
    painter.drawRect(QRect(5, 5, kIconSize - 11, kIconSize - 11));
    painter.drawLine(5, 5, kIconSize - 6, kIconSize - 6);
    painter.drawLine(kIconSize - 6, 5, 5, kIconSize - 6);
    return image;
}

QImage sketchPicture()
{
    // One drawing unit to the pixel: the left foot's outline (mirrored, as
    // its template is) on the left, the right foot's on the right.
    cad::Drawing d;
    // Each outline is 440 units long with its origin at y 50; exporting 660 by 520 units at scale
    // 1 gives a picture of 660 by 520 pixels.
    d.setDefaultTextHeight(14);
    d.addPolyline(outline(440, true, {165, 50}));
    d.addPolyline(outline(440, false, {495, 50}));
    d.addText({146, 18}, QStringLiteral("Left"));
    d.addText({471, 18}, QStringLiteral("Right"));
    return cad::exportRegion(d, QRectF(0, 0, 660, 520), 1);
}

// The first line gives the count ("7,Feature blocks"); each following line holds a block file, an
// icon file and a label, separated by commas.
QStringList libraryLines()
{
    const QVector<FeatureBlock> blocks = featureBlocks();
    QStringList lines{QString::number(blocks.size()) + QStringLiteral(",Feature blocks")};
    for (const FeatureBlock &f : blocks)
        lines << f.blockFile + u',' + f.iconFile + u',' + f.label;
    return lines;
}

namespace {

// One entry of the install table: where a file goes relative to the root, and how to write it at a
// given path.
struct InstallFile
{
    QString folder; // empty for the working folder itself
    QString name;
    std::function<void(const QString &path)> write;
};

// The table is rebuilt on every call from featureBlocks, so installationFiles and writeMissing
// always agree on names and contents.
QVector<InstallFile> files()
{
    QVector<InstallFile> out;
    const QString blocks = QStringLiteral("Blocks");
    const QString icons = QStringLiteral("Icons");
    // Here false is written as Left_Unit.Vec and true, the mirrored outline, as Right_Unit.Vec.
    for (const bool mirrored : {false, true})
        out.append({blocks, mirrored ? QStringLiteral("Right_Unit.Vec") : QStringLiteral("Left_Unit.Vec"),
                    [mirrored](const QString &path) { cad::writeVecFile(templateOutline(mirrored), path); }});
    for (const FeatureBlock &f : featureBlocks()) {
        // The block file holds the block's entities added directly to a fresh drawing, with no
        // block definition around them.
        out.append({blocks, f.blockFile, [f](const QString &path) {
                        cad::Drawing d;
                        for (const cad::Entity &e : f.block.entities)
                            d.add(e);
                        cad::writeVecFile(d, path);
                    }});
        out.append({icons, f.iconFile,
                    [f](const QString &path) { textfile::writeBytes(path, encodeGif(blockIcon(f.block))); }});
    }
    out.append({icons, QStringLiteral("Blank.Gif"),
                [](const QString &path) { textfile::writeBytes(path, encodeGif(blankIcon())); }});
    out.append({icons, QStringLiteral("NoImage.Gif"),
                [](const QString &path) { textfile::writeBytes(path, encodeGif(noImageIcon())); }});
    out.append({QString(), QStringLiteral("Graphics.Lib"),
                [](const QString &path) { textfile::writeLines(path, libraryLines()); }});
    out.append({QString(), QStringLiteral("GraphicImage.Jpg"),
                [](const QString &path) { saveImageFile(sketchPicture(), path); }});
    return out;
}

} // namespace

QStringList installationFiles()
{
    QStringList names;
    for (const InstallFile &f : files())
        names << (f.folder.isEmpty() ? f.name : f.folder + u'/' + f.name);
    return names;
}

// Folders and files are matched regardless of letter case, so an existing folder spelled
// differently is reused instead of a second one being made.
QStringList writeMissing(const QString &root)
{
    QStringList written;
    for (const InstallFile &f : files()) {
        QString folder = root;
        if (!f.folder.isEmpty()) {
            folder = resolvePathNocase(root, f.folder);
            if (folder.isEmpty()) {
                // A folder that is not found is made with the table's spelling.
                folder = joinPath(root, f.folder);
                QDir().mkpath(folder);
            }
        }
        // A file present under any letter case is left untouched; only absent files are written
        // and returned.
        if (!resolvePathNocase(folder, f.name).isEmpty())
            continue;
        const QString path = joinPath(folder, f.name);
        f.write(path);
        written << path;
    }
    return written;
}

} // namespace installdata
