/*
 * Writes a drawing as ".Vec" text and reads it back. vecBytes writes a header with the magic word
 * and format version, then the background, default text height, layers, current layer, styles,
 * blocks, entities and an END record. Each record is one CRLF-ended line of blank-separated words,
 * numbers and quoted texts. parseVec splits the bytes into lines, checks the header and hands each
 * later line to a Reader that builds a separate Drawing. Any BadRecord becomes a SolvaneError
 * naming the file and line, so a caller gets a drawing read whole or an error. readVecFile adds
 * the file access, and loadVecFile takes a drawing's content from a read that succeeded.
 */
#include "vecfile.h"

#include "errors.h"
#include "imagefile.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace cad {

namespace {

// A file whose header gives a higher version is refused; versions up to this one are read.
constexpr int kVersion = 1;
constexpr char kMagic[] = "SOLVANE-VEC";
// The range of a layer's order number in a file.
constexpr int kMaxLayerOrder = 1000000;

// --- Writing --------------------------------------------------------------

class Writer
{
public:
    // The finished output; every record is closed by end(), which writes CR LF.
    QByteArray bytes;

    Writer &word(const char *w)
    {
        separate();
        bytes += w;
        return *this;
    }
    Writer &number(double v)
    {
        separate();
        if (!std::isfinite(v))
            v = 0; // a file that reads back beats one that does not
        char buffer[32];
        // std::to_chars with no format gives the shortest text that reads back as the same double,
        // so from_chars in Record::number restores the exact value; 32 characters hold any double.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        bytes.append(buffer, result.ptr - buffer);
        return *this;
    }
    Writer &integer(int v)
    {
        separate();
        bytes += QByteArray::number(v);
        return *this;
    }
    Writer &flag(bool v) { return integer(v ? 1 : 0); }
    Writer &point(QPointF p) { return number(p.x()).number(p.y()); }
    // The text is written as UTF-8 in double quotes. Quote, backslash, LF, CR and tab get short
    // escapes, other control bytes and DEL get \x with two hex digits (byte 0x01 becomes \x01),
    // and bytes from 0x80 up pass unchanged. No raw CR or LF can end the record early.
    Writer &text(const QString &s)
    {
        separate();
        bytes += '"';
        for (const char c : s.toUtf8()) {
            switch (c) {
            case '"': bytes += "\\\""; break;
            case '\\': bytes += "\\\\"; break;
            case '\n': bytes += "\\n"; break;
            case '\r': bytes += "\\r"; break;
            case '\t': bytes += "\\t"; break;
            default:
                if (uchar(c) < 0x20 || c == 0x7f) {
                    bytes += "\\x";
                    bytes += QByteArray::number(uchar(c), 16).rightJustified(2, '0');
                } else {
                    bytes += c;
                }
            }
        }
        bytes += '"';
        return *this;
    }
    void end()
    {
        bytes += "\r\n";
        m_lineStart = true;
    }

private:
    // One space before every field but the first on a line, so records have no leading or doubled
    // blanks.
    void separate()
    {
        if (!m_lineStart)
            bytes += ' ';
        m_lineStart = false;
    }
    bool m_lineStart = true;
};

void writePoints(Writer &w, const QVector<QPointF> &points)
{
    // The count comes first, as Record::points expects.
    w.integer(int(points.size()));
    for (const QPointF &p : points)
        w.point(p);
}

void writeEntity(Writer &w, const Entity &e, const QString &layerName)
{
    // A colour no file can hold reads back as the layer's.
    const int colour = e.colour >= 0 && e.colour <= kByLayer ? e.colour : kByLayer;
    auto head = [&](const char *keyword) { w.word(keyword).text(layerName).integer(colour); };
    switch (e.kind) {
    case Kind::Line:
        head("LINE");
        // QVector::value gives (0, 0) for a missing point, so a line with fewer than two points
        // still writes four numbers.
        w.point(e.points.value(0)).point(e.points.value(1));
        break;
    case Kind::Circle:
        head("CIRCLE");
        w.point(e.anchor()).number(e.radius);
        break;
    case Kind::Ellipse:
        head("ELLIPSE");
        w.point(e.anchor()).number(e.radius).number(e.radiusY).number(e.angle);
        break;
    case Kind::Polyline:
        head("POLYLINE");
        w.flag(e.closed);
        writePoints(w, e.points);
        break;
    case Kind::Spline:
        head("SPLINE");
        w.flag(e.closed);
        writePoints(w, e.points);
        break;
    case Kind::Text:
    case Kind::MultiText:
        head(e.kind == Kind::Text ? "TEXT" : "MTEXT");
        w.point(e.anchor()).number(e.height).number(e.angle).text(e.style).text(e.text);
        break;
    case Kind::Leader:
        head("LEADER");
        w.number(e.arrowSize).number(e.height).text(e.style);
        writePoints(w, e.points);
        w.text(e.text);
        break;
    case Kind::Raster:
        head("RASTER");
        // Only the path and the size are kept; the pixels are read again from the path when the
        // file is opened.
        w.point(e.anchor()).number(e.scale).number(e.angle).flag(e.mirrored);
        // A size never measured (-1) is written as none.
        w.integer(std::max(0, e.imageSize.width())).integer(std::max(0, e.imageSize.height())).text(e.imagePath);
        break;
    case Kind::Insert:
        head("INSERT");
        w.text(e.block).point(e.anchor()).number(e.scale).number(e.angle).flag(e.mirrored);
        break;
    }
    w.end();
}

// --- Reading --------------------------------------------------------------

struct BadRecord
{
    // Carries only the problem; parseVec adds the file name and line number.
    QString problem;
};

// One record's fields, taken in order; a field that is missing or of the
// wrong kind stops the whole read.
class Record
{
public:
    // Holds a view of the line, so the line's bytes must outlive the record.
    explicit Record(QByteArrayView line)
        : m_line(line)
    {}

    // The next bare word, or empty at the end of the line.
    QByteArrayView word()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        // Only space and tab separate fields; a quoted text is read by text(), not word().
        while (m_pos < m_line.size() && !isBlank(m_line[m_pos]))
            ++m_pos;
        return m_line.sliced(start, m_pos - start);
    }

    double number()
    {
        const QByteArrayView w = word();
        if (w.isEmpty())
            throw BadRecord{QStringLiteral("a number is missing")};
        double v = 0;
        // The whole word must convert: "1.5x" is refused, and "inf" or "nan" convert but fail the
        // isfinite test.
        const auto result = std::from_chars(w.data(), w.data() + w.size(), v);
        if (result.ec != std::errc() || result.ptr != w.data() + w.size() || !std::isfinite(v))
            throw BadRecord{QStringLiteral("\"%1\" is not a number").arg(QString::fromUtf8(w))};
        return v;
    }

    int integer(int low, int high)
    {
        const QByteArrayView w = word();
        if (w.isEmpty())
            throw BadRecord{QStringLiteral("a whole number is missing")};
        int v = 0;
        // A value outside int gives result_out_of_range, and trailing characters leave ptr short
        // of the end; both refuse the field.
        const auto result = std::from_chars(w.data(), w.data() + w.size(), v);
        if (result.ec != std::errc() || result.ptr != w.data() + w.size())
            throw BadRecord{QStringLiteral("\"%1\" is not a whole number").arg(QString::fromUtf8(w))};
        if (v < low || v > high)
            throw BadRecord{QStringLiteral("%1 is not between %2 and %3").arg(v).arg(low).arg(high)};
        return v;
    }

    bool flag() { return integer(0, 1) == 1; }
    QPointF point()
    {
        // x is read before y, as the writer puts them.
        const double x = number();
        return {x, number()};
    }

    QVector<QPointF> points()
    {
        // Each point takes at least four characters ("0 0 "), so a count
        // the line cannot hold is refused before anything is allocated.
        const int n = integer(0, int(std::min<qsizetype>(m_line.size() / 4 + 1, 1 << 24)));
        QVector<QPointF> out;
        out.reserve(n);
        for (int i = 0; i < n; ++i)
            out << point();
        return out;
    }

    QString text()
    {
        skipBlanks();
        if (m_pos >= m_line.size() || m_line[m_pos] != '"')
            throw BadRecord{QStringLiteral("a quoted text is missing")};
        ++m_pos;
        QByteArray raw;
        while (true) {
            if (m_pos >= m_line.size())
                throw BadRecord{QStringLiteral("a quoted text is not closed")};
            const char c = m_line[m_pos++];
            if (c == '"')
                break;
            if (c != '\\') {
                raw += c;
                continue;
            }
            if (m_pos >= m_line.size())
                throw BadRecord{QStringLiteral("a quoted text is not closed")};
            const char e = m_line[m_pos++];
            switch (e) {
            case 'n': raw += '\n'; break;
            case 'r': raw += '\r'; break;
            case 't': raw += '\t'; break;
            case '"':
            case '\\': raw += e; break;
            case 'x': {
                bool ok = false;
                // When fewer than two bytes remain, ok stays false and the escape is refused;
                // "\x01" gives the byte 1.
                const int code = m_pos + 2 <= m_line.size() ? m_line.sliced(m_pos, 2).toByteArray().toInt(&ok, 16) : 0;
                if (!ok)
                    throw BadRecord{QStringLiteral("\\x needs two hexadecimal digits")};
                raw += char(code);
                m_pos += 2;
                break;
            }
            default: throw BadRecord{QStringLiteral("unknown escape \\%1").arg(QChar::fromLatin1(e))};
            }
        }
        // The bytes are gathered first and decoded once, so escaped bytes may form part of a UTF-8
        // sequence.
        return QString::fromUtf8(raw);
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    void skipBlanks()
    {
        while (m_pos < m_line.size() && isBlank(m_line[m_pos]))
            ++m_pos;
    }

    QByteArrayView m_line;
    qsizetype m_pos = 0;
};

// The box of the drawing read so far, as Drawing::extents() measures it. A
// view zooms to that box on opening the drawing, so its corners and its size
// must be finite numbers: a finite scale or position can still multiply or
// add past the largest one.
class Extents
{
public:
    // False, keeping the box as it was, when taking in `box` would make it
    // reach past the largest number.
    bool take(const QRectF &box)
    {
        // The right and bottom edges are formed as left plus width, the way a QRectF gives them.
        const double right = box.left() + box.width(), bottom = box.top() + box.height();
        if (!finite({box.left(), box.top(), box.width(), box.height(), right, bottom}))
            return false;
        // The first box is taken as it is; later ones widen the union. Boxes (0, 0, 10, 10) and
        // (5, -5, 10, 10) give x0 0, y0 -5, x1 15 and y1 10.
        const double x0 = m_set ? std::min(m_x0, box.left()) : box.left();
        const double y0 = m_set ? std::min(m_y0, box.top()) : box.top();
        const double x1 = m_set ? std::max(m_x1, right) : right;
        const double y1 = m_set ? std::max(m_y1, bottom) : bottom;
        // The right and bottom edges as a QRectF of that box gives them back.
        if (!finite({x1 - x0, y1 - y0, x0 + (x1 - x0), y0 + (y1 - y0)}))
            return false;
        m_x0 = x0, m_y0 = y0, m_x1 = x1, m_y1 = y1;
        m_set = true;
        return true;
    }

private:
    static bool finite(std::initializer_list<double> values)
    {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    }

    bool m_set = false;
    double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
};

// Builds its drawing record by record. It holds the block being defined (between BLOCK and
// ENDBLOCK), the running extents and the photos decoded so far.
class Reader
{
public:
    explicit Reader(const QString &folder)
        : m_folder(folder)
    {}

    Drawing drawing;

    // Returns false at the END record.
    bool take(QByteArrayView line)
    {
        Record r(line);
        const QByteArrayView keyword = r.word();
        // Blank lines and lines whose first word starts with '#' are skipped.
        if (keyword.isEmpty() || keyword.startsWith('#'))
            return true;
        if (keyword == "END") {
            if (m_block)
                throw BadRecord{QStringLiteral("block \"%1\" has no ENDBLOCK").arg(m_block->name)};
            return false;
        }
        if (keyword == "BLOCK") {
            if (m_block)
                throw BadRecord{QStringLiteral("a block inside block \"%1\"").arg(m_block->name)};
            Block b;
            b.name = r.text();
            b.base = r.point();
            if (b.name.isEmpty())
                throw BadRecord{QStringLiteral("a block without a name")};
            // A second definition could insert the first and so itself,
            // and no file the program writes has one.
            if (drawing.blockId(b.name))
                throw BadRecord{QStringLiteral("block \"%1\" is defined twice").arg(b.name)};
            // Entity records that follow go into this block until ENDBLOCK.
            m_block = std::make_unique<Block>(std::move(b));
        } else if (keyword == "ENDBLOCK") {
            if (!m_block)
                throw BadRecord{QStringLiteral("ENDBLOCK without BLOCK")};
            // blockProblem is asked first because defineBlock would only return 0; this way the
            // reason becomes the record's problem.
            if (const QString problem = drawing.blockProblem(*m_block); !problem.isEmpty())
                throw BadRecord{problem};
            drawing.defineBlock(*m_block);
            m_block.reset();
        } else if (keyword == "BACKGROUND") {
            // Red and green are read into variables so that the three fields are read in order,
            // since the order in which call arguments are evaluated is unspecified.
            const int red = r.integer(0, 255), green = r.integer(0, 255);
            drawing.setBackground(QColor(red, green, r.integer(0, 255)));
        } else if (keyword == "TEXTHEIGHT") {
            drawing.setDefaultTextHeight(r.number());
        } else if (keyword == "LAYER") {
            Layer l;
            l.name = r.text();
            l.colour = r.integer(0, 255);
            // The same range that vecBytes clamps to when writing.
            l.order = r.integer(-kMaxLayerOrder, kMaxLayerOrder);
            l.visible = r.flag();
            l.locked = r.flag();
            // A layer of no name is none: an entity naming no layer goes on
            // the current one.
            drawing.setLayer(l);
        } else if (keyword == "CURRENTLAYER") {
            // addLayer gives the existing layer of that name or makes one, so a current layer
            // named before its LAYER record still exists.
            drawing.setCurrentLayer(drawing.addLayer(r.text()));
        } else if (keyword == "TEXTSTYLE") {
            TextStyle t;
            t.name = r.text();
            t.fontFile = r.text();
            t.size = r.number();
            drawing.setTextStyle(t);
        } else if (keyword == "DIMSTYLE") {
            DimStyle d;
            d.name = r.text();
            // Six numbers, in the order of DimStyle::sizes.
            for (double &size : d.sizes)
                size = r.number();
            drawing.setDimStyle(d);
        } else if (auto e = entity(keyword, r)) {
            if (m_block) {
                // Measured where the block is inserted, at that scale.
                m_block->entities << *e;
            } else {
                // Added first: the expansion limit keeps the measuring of an
                // insert short.
                const Handle handle = drawing.add(std::move(*e));
                // add() gives 0 here only for an insert past kMaxExpandedEntities; entity() has
                // already refused an undefined block and a leader without points.
                if (!handle)
                    throw BadRecord{expansionLimitProblem()};
                const Entity &added = *drawing.entity(handle);
                // Only top-level entities widen the extents, and the first one that would make
                // them infinite stops the read.
                if (!m_extents.take(drawing.entityExtents(added)))
                    throw BadRecord{beyondTheExtents(added, keyword)};
            }
        }
        // Any other record is from a later version of the format: skipped.
        return true;
    }

    void finish()
    {
        if (m_block)
            throw BadRecord{QStringLiteral("block \"%1\" has no ENDBLOCK").arg(m_block->name)};
    }

private:
    static QString beyondTheExtents(const Entity &e, QByteArrayView keyword)
    {
        const QString what = e.kind == Kind::Insert ? QStringLiteral("the insert of block \"%1\"").arg(e.block)
                                                    : QStringLiteral("the %1").arg(QString::fromUtf8(keyword));
        return QStringLiteral("%1 would take the drawing beyond the largest coordinates it can measure").arg(what);
    }

    std::optional<Entity> entity(QByteArrayView keyword, Record &r)
    {
        // Maps each entity keyword vecBytes writes to its kind.
        static const QHash<QByteArray, Kind> kinds = {{"LINE", Kind::Line},       {"CIRCLE", Kind::Circle},
                                                      {"ELLIPSE", Kind::Ellipse}, {"POLYLINE", Kind::Polyline},
                                                      {"SPLINE", Kind::Spline},   {"TEXT", Kind::Text},
                                                      {"MTEXT", Kind::MultiText}, {"LEADER", Kind::Leader},
                                                      {"RASTER", Kind::Raster},   {"INSERT", Kind::Insert}};
        const auto kind = kinds.constFind(keyword.toByteArray());
        if (kind == kinds.constEnd())
            return std::nullopt;
        Entity e;
        e.kind = *kind;
        // The layer field is always read to keep the field order, but it is used only outside a
        // block. An empty name means the current layer; any other name is found or made.
        const QString layerName = r.text();
        if (!m_block)
            e.layer = layerName.isEmpty() ? drawing.currentLayer() : drawing.addLayer(layerName);
        // kByLayer is the highest colour accepted, as writeEntity writes it for any colour out of
        // range.
        e.colour = r.integer(0, kByLayer);
        switch (e.kind) {
        case Kind::Line:
            e.points << r.point();
            e.points << r.point();
            break;
        case Kind::Circle:
            e.points << r.point();
            e.radius = r.number();
            break;
        case Kind::Ellipse:
            e.points << r.point();
            e.radius = r.number();
            e.radiusY = r.number();
            e.angle = r.number();
            break;
        case Kind::Polyline:
        case Kind::Spline:
            e.closed = r.flag();
            e.points = r.points();
            break;
        case Kind::Text:
        case Kind::MultiText:
            e.points << r.point();
            e.height = r.number();
            e.angle = r.number();
            e.style = r.text();
            e.text = r.text();
            break;
        case Kind::Leader:
            e.arrowSize = r.number();
            e.height = r.number();
            e.style = r.text();
            e.points = r.points();
            e.text = r.text();
            // Refused here so that the problem names the leader, since add() would refuse it with
            // only 0.
            if (e.points.isEmpty())
                throw BadRecord{QStringLiteral("a leader without points")};
            break;
        case Kind::Raster: {
            e.points << r.point();
            e.scale = r.number();
            e.angle = r.number();
            e.mirrored = r.flag();
            // The stored size is kept for a photo that cannot be read; loadPixels replaces it with
            // the real size when it can.
            const int width = r.integer(0, std::numeric_limits<int>::max());
            e.imageSize = QSize(width, r.integer(0, std::numeric_limits<int>::max()));
            e.imagePath = r.text();
            loadPixels(e);
            break;
        }
        case Kind::Insert:
            e.block = r.text();
            e.points << r.point();
            e.scale = r.number();
            e.angle = r.number();
            e.mirrored = r.flag();
            // The block must be defined earlier in the file, which is why vecBytes writes blocks
            // in blocksInOrder() order.
            if (!drawing.blockId(e.block))
                throw BadRecord{QStringLiteral("no block named \"%1\" is defined before it").arg(e.block)};
            break;
        }
        return e;
    }

    // A photo that cannot be read keeps its place and size and shows as a
    // frame; the drawing itself still opens.
    void loadPixels(Entity &raster)
    {
        if (raster.imagePath.isEmpty())
            return;
        // A relative path is taken against the drawing's folder; an absolute path, or a read with
        // no folder, uses the path as it stands.
        const QString path = QDir::isRelativePath(raster.imagePath) && !m_folder.isEmpty()
                                 ? QDir(m_folder).filePath(raster.imagePath)
                                 : raster.imagePath;
        // A photo is decoded once however many rasters show it, and they
        // share its pixels.
        const QString key = QFileInfo(path).absoluteFilePath();
        auto picture = m_pictures.find(key);
        if (picture == m_pictures.end()) {
            // A failed read is also remembered, as nothing, so each unreadable file is tried only
            // once.
            std::optional<QImage> read;
            try {
                read = loadImageFile(path);
            } catch (const SolvaneError &) {}
            picture = m_pictures.insert(key, read);
        }
        if (*picture) {
            raster.image = **picture;
            raster.imageSize = raster.image.size();
        }
    }

    QString m_folder;
    std::unique_ptr<Block> m_block;
    Extents m_extents;
    QHash<QString, std::optional<QImage>> m_pictures; // by absolute path; none when it could not be read
};

[[noreturn]] void notADrawing(const QString &name, qsizetype line, const QString &problem)
{
    // Every reading problem ends here, with the file name and the 1-based line number.
    throw SolvaneError(ErrorNumber::BadFileFormat,
                       QStringLiteral("Cannot open the drawing %1: line %2: %3").arg(name).arg(line).arg(problem));
}

} // namespace

QByteArray vecBytes(const Drawing &drawing)
{
    Writer w;
    // The header line: the magic word, then the format version.
    w.word(kMagic).integer(kVersion).end();
    const QColor bg = drawing.background();
    w.word("BACKGROUND").integer(bg.red()).integer(bg.green()).integer(bg.blue()).end();
    w.word("TEXTHEIGHT").number(drawing.defaultTextHeight()).end();
    const DrawingData &data = drawing.data();
    for (const Layer &l : data.layers) {
        w.word("LAYER").text(l.name).integer(std::clamp(l.colour, 0, 255));
        w.integer(std::clamp(l.order, -kMaxLayerOrder, kMaxLayerOrder)).flag(l.visible).flag(l.locked).end();
    }
    // The layer is written by name, and the reader makes it if no LAYER record did.
    w.word("CURRENTLAYER").text(drawing.layer(drawing.currentLayer())->name).end();
    for (const TextStyle &t : data.textStyles)
        w.word("TEXTSTYLE").text(t.name).text(t.fontFile).number(t.size).end();
    for (const DimStyle &d : data.dimStyles) {
        w.word("DIMSTYLE").text(d.name);
        for (double size : d.sizes)
            w.number(size);
        w.end();
    }
    // A block replaced since may insert one defined after it: each is
    // written after the blocks it inserts, as the reader needs them.
    for (const int id : drawing.blocksInOrder()) {
        const Block *b = drawing.block(id);
        w.word("BLOCK").text(b->name).point(b->base).end();
        // Block entities are written with an empty layer name, which the reader does not use
        // inside a block.
        for (const Entity &e : b->entities)
            writeEntity(w, e, QString());
        w.word("ENDBLOCK").end();
    }
    for (const auto &e : data.entities) {
        // An entity whose layer was taken from it reads back on the current layer.
        const Layer *layer = drawing.layer(e->layer);
        writeEntity(w, *e, layer ? layer->name : QString());
    }
    w.word("END").end();
    return w.bytes;
}

Drawing parseVec(const QByteArray &bytes, const QString &name, const QString &folder)
{
    Reader reader(folder);
    qsizetype lineNumber = 0;
    // A leading byte order mark is skipped before the first line.
    qsizetype pos = textfile::byteOrderMarkLength(bytes);
    bool headerSeen = false;
    bool ended = false;
    while (pos < bytes.size() && !ended) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArrayView line = QByteArrayView(bytes).sliced(pos, end - pos);
        // CR LF, LF or CR ends a line.
        pos = end;
        if (pos < bytes.size())
            pos += bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n' ? 2 : 1;
        ++lineNumber;
        try {
            // Blank lines before the header are passed over; the first other line must hold the
            // magic word and a version.
            if (!headerSeen) {
                if (line.trimmed().isEmpty())
                    continue;
                Record r(line);
                if (r.word() != kMagic)
                    throw BadRecord{QStringLiteral("this is not a drawing file")};
                const int version = r.integer(0, 1000000);
                if (version > kVersion)
                    throw BadRecord{
                        QStringLiteral("the drawing was written in format %1, which this program does not know")
                            .arg(version)};
                headerSeen = true;
                continue;
            }
            // Reading stops at END; any bytes after it are not looked at.
            ended = !reader.take(line);
        } catch (const BadRecord &bad) {
            notADrawing(name, lineNumber, bad.problem);
        }
    }
    if (!headerSeen)
        notADrawing(name, lineNumber, QStringLiteral("this is not a drawing file"));
    if (!ended)
        notADrawing(name, lineNumber, QStringLiteral("the drawing ends before its END record"));
    try {
        reader.finish();
    } catch (const BadRecord &bad) {
        notADrawing(name, lineNumber, bad.problem);
    }
    // The history is emptied so that the drawing read starts with no undo steps.
    reader.drawing.clearHistory();
    return std::move(reader.drawing);
}

Drawing readVecFile(const QString &path)
{
    QFile file(path);
    // A missing file is told apart from one that exists but cannot be opened, and each gets its
    // own message.
    if (!QFileInfo(path).isFile())
        throw SolvaneError(ErrorNumber::FileNotFound,
                           QStringLiteral("Cannot open the drawing %1: the file does not exist").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw SolvaneError(ErrorNumber::FileNotFound,
                           QStringLiteral("Cannot open the drawing %1: %2").arg(path, file.errorString()));
    // The file's absolute folder is given so that relative raster paths resolve beside the
    // drawing.
    return parseVec(file.readAll(), path, QFileInfo(path).absolutePath());
}

void loadVecFile(Drawing &drawing, const QString &path)
{
    // readVecFile finishes, or throws, before replaceContent is called, so a failed read leaves
    // the drawing as it was.
    drawing.replaceContent(readVecFile(path));
}

void writeVecFile(const Drawing &drawing, const QString &path)
{
    textfile::writeBytes(path, vecBytes(drawing));
}

} // namespace cad
