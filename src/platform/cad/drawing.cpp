/*
 * Keeps a drawing's entities, its tables of layers, text styles, dimension styles and blocks, and
 * an undo history. Entities live in a vector of shared pointers to const, sorted by handle, so
 * lookups use binary search. `modify` copies an entity before handing out a writable pointer
 * whenever another snapshot shares it. Tables are found by case-folded name through indexes built
 * on first lookup. Three lazy caches speed up bounds and limit checks: the total expanded entity
 * count, each block's expanded count, and block boxes by depth. `contentReplaced` resets all of
 * them whenever `m_data` is swapped wholesale.
 */
#include "drawing.h"

#include "errors.h"
#include "imagefile.h"
#include "vecfile.h"

#include <QFileInfo>
#include <QtMath>

#include <algorithm>

namespace cad {

namespace {

// The box of everything added, degenerate boxes (a point, a level line)
// included.
struct Box
{
    // False until the first point; until then the coordinates mean nothing, `rect()` gives an
    // empty QRectF and `bounds()` gives nullopt.
    bool set = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // The first point sets both corners. After that each point only widens the box: adding (3,1)
    // then (1,5) gives x0=1, x1=3, y0=1, y1=5.
    void add(QPointF p)
    {
        if (!set) {
            x0 = x1 = p.x();
            y0 = y1 = p.y();
            set = true;
            return;
        }
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    void add(const QVector<QPointF> &points)
    {
        for (const QPointF &p : points)
            add(p);
    }
    // Adds the other box's two corners; an unset box adds nothing.
    void add(const Box &other)
    {
        if (other.set) {
            add(QPointF(other.x0, other.y0));
            add(QPointF(other.x1, other.y1));
        }
    }
    // A nullopt rectangle adds nothing, so entities without a box leave this one unset.
    void add(const std::optional<QRectF> &rect)
    {
        if (rect) {
            add(rect->topLeft());
            add(rect->bottomRight());
        }
    }
    QRectF rect() const { return set ? QRectF(QPointF(x0, y0), QPointF(x1, y1)) : QRectF(); }
    // Unlike `rect()`, this keeps "nothing added" (nullopt) apart from a zero-size box at a single
    // point.
    std::optional<QRectF> bounds() const { return set ? std::optional<QRectF>(rect()) : std::nullopt; }
};

// Whether the box of anything placed by `t` is the placed box: a move and
// a scale above 0, without a turn or a mirror. Texts are kept readable under
// a mirror and a leader's label stays level under a turn, so their boxes do
// not follow those; a raster keeps its size at a scale of 0.
bool keepsBoxes(const Similarity &t)
{
    // fmod makes whole turns count as none: an angle of 360 or -720 passes, 90 fails. A scale of 0
    // or below also fails.
    return !t.mirrored && t.scale > 0 && std::fmod(t.angle, 360.0) == 0;
}

// Called only when `keepsBoxes` holds, so the four corners map to the corners of the moved and
// scaled box. A nullopt box stays nullopt.
std::optional<QRectF> placed(const std::optional<QRectF> &box, const Similarity &t)
{
    if (!box)
        return std::nullopt;
    Box out;
    for (const QPointF corner : {box->topLeft(), box->topRight(), box->bottomLeft(), box->bottomRight()})
        out.add(t.map(corner));
    return out.bounds();
}

// A vector of that length at that angle in degrees: along(0, 5) gives (5, 0) and along(90, 2)
// gives about (0, 2).
QPointF along(double degrees, double length)
{
    const double r = qDegreesToRadians(degrees);
    return {std::cos(r) * length, std::sin(r) * length};
}

// Corners of a text's box, its lines measured without a font.
QVector<QPointF> textCorners(const Entity &text)
{
    // Each line gives four corners. Its width is kCharWidth × height × character count, and it
    // spans from kDescent × height below its baseline to kAscent × height above.
    QVector<QPointF> corners;
    const QStringList lines = textLines(text);
    const QVector<QPointF> baselines = textBaselines(text);
    // Lines and baselines are indexed together, so textBaselines must give at least one point per
    // line of textLines.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double width = kCharWidth * text.height * double(lines[i].size());
        const QPointF right = along(text.angle, width);
        const QPointF up = along(text.angle + 90, text.height);
        const QPointF start = baselines[i];
        corners << start - up * kDescent << start + up * kAscent << start + right - up * kDescent
                << start + right + up * kAscent;
    }
    return corners;
}

QVector<QPointF> rasterCorners(const Entity &raster)
{
    // A raster of scale 0 or below has no size, so its box is just its anchor point.
    if (raster.scale <= 0)
        return {raster.anchor()};
    // Pixels divided by scale give drawing units: 400 pixels wide at scale 4 spans 100 units along
    // the raster's angle.
    const QPointF x = along(raster.angle, raster.imageSize.width() / raster.scale);
    // A mirrored raster grows its height to the other side of its bottom edge.
    const QPointF up = along(raster.angle + (raster.mirrored ? -90 : 90), raster.imageSize.height() / raster.scale);
    const QPointF c = raster.anchor();
    return {c, c + x, c + up, c + x + up};
}

// The box of an entity of any kind but an insert.
Box shapeBox(const Entity &e)
{
    Box box;
    // An insert leaves the box unset here; `boundsOf` measures inserts through their block.
    switch (e.kind) {
    case Kind::Line:
    case Kind::Polyline: box.add(e.points); break;
    case Kind::Spline: box.add(splineCurve(e.points, e.closed)); break;
    case Kind::Leader:
        box.add(e.points);
        // The label is measured only when there is text and a point to place it from.
        if (!e.text.isEmpty() && !e.points.isEmpty())
            box.add(textCorners(leaderLabel(e)));
        break;
    case Kind::Circle:
        // A circle's box is its centre plus or minus the radius on each axis.
        box.add(e.anchor() - QPointF(e.radius, e.radius));
        box.add(e.anchor() + QPointF(e.radius, e.radius));
        break;
    case Kind::Ellipse: {
        const double r = qDegreesToRadians(e.angle);
        // Half extents of a turned ellipse: with radius 4, radiusY 2 and angle 90, half is about
        // (hypot(0,2), hypot(4,0)) = (2, 4).
        const QPointF half(std::hypot(e.radius * std::cos(r), e.radiusY * std::sin(r)),
                           std::hypot(e.radius * std::sin(r), e.radiusY * std::cos(r)));
        box.add(e.anchor() - half);
        box.add(e.anchor() + half);
        break;
    }
    case Kind::Text:
    case Kind::MultiText: box.add(textCorners(e)); break;
    case Kind::Raster: box.add(rasterCorners(e)); break;
    case Kind::Insert: break;
    }
    return box;
}

// Layers, styles and blocks are tables found by name in any case: two names
// are the same when their case-folded forms are. An id is the index + 1, and
// 0 means none.
template <typename T>
const QString &nameOf(const T &item)
{
    // This overload and the next let one index routine read names from tables of values (layers,
    // styles) and from tables of shared pointers (blocks).
    return item.name;
}

template <typename T>
const QString &nameOf(const std::shared_ptr<const T> &item)
{
    return item->name;
}

// Every layer an entity of a file names is looked up, so a walk through the
// table for each would make reading a file of many layers take the square
// of its length.
template <typename Table>
int idByName(const Table &table, NameIndex &index, const QString &name, qint64 &examined)
{
    // The index is built on the first lookup after it was reset. `examined` counts table entries
    // scanned plus one per lookup, which measures the work the indexes save.
    if (!index.built) {
        index.ids.clear();
        index.ids.reserve(table.size());
        // From the back: of two names the same in any case, the first is
        // found, as a walk from the front finds it.
        for (qsizetype i = table.size(); i > 0; --i)
            index.ids.insert(nameOf(table[i - 1]).toCaseFolded(), int(i));
        examined += table.size();
        index.built = true;
    }
    ++examined;
    // An unknown name gives 0, meaning none.
    return index.ids.value(name.toCaseFolded(), 0);
}

// The item of that id; const for a const table, so looking never detaches a
// table shared with an undo step.
template <typename Table>
auto itemById(Table &table, int id)
{
    // Ids from 1 to size are valid; 0, negatives and larger ids give nullptr.
    return id >= 1 && id <= table.size() ? &table[id - 1] : nullptr;
}

// The id of the item of that name, made with `make` when there is none.
template <typename Table, typename Make>
int addByName(Table &table, NameIndex &index, const QString &name, Make make, qint64 &examined)
{
    // When the name exists, `make` is never called.
    if (const int id = idByName(table, index, name, examined))
        return id;
    table.append(make());
    // idByName has just built the index, so adding this one entry keeps it complete.
    index.ids.insert(name.toCaseFolded(), int(table.size()));
    return int(table.size());
}

// Item `id` (0: none) takes the values: a name the same as its own in any
// case, so the index stays as it is.
template <typename Table, typename Item>
int setByName(Table &table, int id, const Item &values)
{
    // An id of 0 changes nothing and returns 0. For an empty layer name, addLayer gives 0, so
    // setLayer does nothing.
    if (id)
        table[id - 1] = values;
    return id;
}

qint64 saturated(qint64 count)
{
    // Caps a count at one past the limit, so sums stay far from overflow while anything over the
    // limit still compares greater than it.
    return std::min(count, kMaxExpandedEntities + 1);
}

} // namespace

QString expansionLimitProblem()
{
    // The message used wherever an insert or block definition is refused for its expansion.
    return QStringLiteral("the drawing's inserts would expand to more than %1 entities").arg(kMaxExpandedEntities);
}

Drawing::Drawing()
{
    // A new drawing starts with layer "0" and a "Standard" text style and dimension style, each
    // with id 1.
    m_data.layers.append(Layer{QStringLiteral("0"), 7, 0, true, false});
    m_data.textStyles.append(TextStyle{QStringLiteral("Standard"), QStringLiteral("Simplex.Vcf"), 0});
    m_data.dimStyles.append(DimStyle{QStringLiteral("Standard"), kDefaultDimSizes});
}

// --- Entities -----------------------------------------------------------

Handle Drawing::store(Entity entity)
{
    // Handles come from a counter that only grows and entities are appended, so the vector stays
    // sorted by handle, as `find` and `next` require. A known total expansion (not -1) is kept
    // current by adding this entity's count.
    entity.handle = m_data.nextHandle++;
    if (m_expanded >= 0)
        m_expanded = saturated(m_expanded + expansionOf(entity));
    m_data.entities.push_back(std::make_shared<Entity>(std::move(entity)));
    return m_data.entities.back()->handle;
}

Handle Drawing::add(Entity entity)
{
    // An id naming no layer falls back to the current layer.
    if (!layer(entity.layer))
        entity.layer = m_data.currentLayer;
    // An insert is refused with handle 0 when its block is unknown or its expansion would pass the
    // limit.
    if (entity.kind == Kind::Insert && (blockId(entity.block) == 0 || !fitsExpansion(entity)))
        return 0;
    // Nothing could show, measure or pick it.
    if (entity.kind == Kind::Leader && entity.points.isEmpty())
        return 0;
    return store(std::move(entity));
}

bool Drawing::fitsExpansion(const Entity &entity) const
{
    // A plain entity adds 0. For example, an insert of a block of nine lines adds 10: itself plus
    // its nine parts.
    return expandedCount() + expansionOf(entity) <= kMaxExpandedEntities;
}

Handle Drawing::addLine(QPointF start, QPointF end)
{
    Entity e;
    e.kind = Kind::Line;
    e.points = {start, end};
    return add(std::move(e));
}

Handle Drawing::addCircle(QPointF centre, double radius)
{
    Entity e;
    e.kind = Kind::Circle;
    e.points = {centre};
    e.radius = radius;
    return add(std::move(e));
}

Handle Drawing::addEllipse(QPointF centre, double radius, double radiusY, double angle)
{
    Entity e;
    e.kind = Kind::Ellipse;
    e.points = {centre};
    e.radius = radius;
    e.radiusY = radiusY;
    e.angle = angle;
    return add(std::move(e));
}

Handle Drawing::addPolyline(const QVector<QPointF> &points, bool closed)
{
    Entity e;
    e.kind = Kind::Polyline;
    e.points = points;
    e.closed = closed;
    return add(std::move(e));
}

Handle Drawing::addSpline(const QVector<QPointF> &points, bool closed)
{
    Entity e;
    e.kind = Kind::Spline;
    e.points = points;
    e.closed = closed;
    return add(std::move(e));
}

Handle Drawing::addText(QPointF baselineStart, const QString &text, double angle)
{
    Entity e;
    e.kind = Kind::Text;
    e.points = {baselineStart};
    e.text = text;
    e.angle = angle;
    // The height is the drawing's text height at creation; changing that later leaves this text as
    // it is.
    e.height = m_data.textHeight;
    e.style = QStringLiteral("Standard");
    return add(std::move(e));
}

Handle Drawing::addMultiText(QPointF topLeft, const QString &text, double angle)
{
    Entity e;
    e.kind = Kind::MultiText;
    e.points = {topLeft};
    e.text = text;
    e.angle = angle;
    e.height = m_data.textHeight;
    e.style = QStringLiteral("Standard");
    return add(std::move(e));
}

Handle Drawing::addLeader(const QVector<QPointF> &points, const QString &text)
{
    Entity e;
    e.kind = Kind::Leader;
    e.points = points;
    e.text = text;
    e.height = m_data.textHeight;
    e.arrowSize = m_data.textHeight;
    e.style = QStringLiteral("Standard");
    return add(std::move(e));
}

Handle Drawing::addRaster(const QString &path, QPointF corner, double scale)
{
    return addRasterImage(loadImageFile(path), path, corner, scale);
}

Handle Drawing::addRasterImage(const QImage &image, const QString &path, QPointF corner, double scale)
{
    Entity e;
    e.kind = Kind::Raster;
    e.points = {corner};
    e.scale = scale;
    e.image = image;
    e.imageSize = image.size();
    e.imagePath = path;
    return add(std::move(e));
}

Handle Drawing::insertBlock(int id, QPointF at, double scale, double angle)
{
    // The insert stores the block's name, not its id, so every later use looks the block up by
    // name.
    const Block *b = block(id);
    if (!b)
        return 0;
    Entity e;
    e.kind = Kind::Insert;
    e.points = {at};
    e.block = b->name;
    e.scale = scale;
    e.angle = angle;
    return add(std::move(e));
}

std::vector<std::shared_ptr<const Entity>>::const_iterator Drawing::find(Handle handle) const
{
    // Binary search is valid only because the vector is sorted by handle.
    const auto it = std::lower_bound(m_data.entities.begin(), m_data.entities.end(), handle,
                                     [](const std::shared_ptr<const Entity> &e, Handle h) { return e->handle < h; });
    if (it != m_data.entities.end() && (*it)->handle == handle)
        return it;
    return m_data.entities.end();
}

Handle Drawing::first() const
{
    // 0 is the same "none" value that `add` returns when it refuses an entity.
    return m_data.entities.empty() ? 0 : m_data.entities.front()->handle;
}

Handle Drawing::next(Handle handle) const
{
    // Finds the first handle greater than the given one, so iteration continues even if that
    // handle was just erased.
    const auto it = std::upper_bound(m_data.entities.begin(), m_data.entities.end(), handle,
                                     [](Handle h, const std::shared_ptr<const Entity> &e) { return h < e->handle; });
    return it == m_data.entities.end() ? 0 : (*it)->handle;
}

QVector<Handle> Drawing::handles() const
{
    QVector<Handle> out;
    out.reserve(qsizetype(m_data.entities.size()));
    for (const auto &e : m_data.entities)
        out << e->handle;
    return out;
}

const Entity *Drawing::entity(Handle handle) const
{
    const auto it = find(handle);
    return it == m_data.entities.end() ? nullptr : it->get();
}

Entity *Drawing::modify(Handle handle)
{
    const auto found = find(handle);
    if (found == m_data.entities.end())
        return nullptr;
    // A changed entity may be an insert of another block now.
    entitiesChanged();
    // The const_iterator from `find` is turned into an index to reach a writable slot.
    auto &slot = m_data.entities[std::size_t(found - m_data.entities.begin())];
    // A slot shared with an undo snapshot or the saved state gets a private copy, so those keep
    // the old value. The new pointer also makes changedSinceSaved report a change.
    if (slot.use_count() > 1)
        slot = std::make_shared<Entity>(*slot);
    // Every entity is allocated as a non-const Entity and is shared only as
    // const; this one now has no other owner, so changing it is safe.
    return const_cast<Entity *>(slot.get());
}

bool Drawing::erase(Handle handle)
{
    const auto it = find(handle);
    if (it == m_data.entities.end())
        return false;
    // Erasing from the middle keeps the remaining handles sorted.
    m_data.entities.erase(it);
    entitiesChanged();
    return true;
}

void Drawing::eraseAll()
{
    m_data.entities.clear();
    entitiesChanged();
}

Handle Drawing::duplicate(Handle handle)
{
    const Entity *e = entity(handle);
    // `store` skips the checks in `add`, so the limit is checked here. The copy keeps every field
    // of the original but gets a new, higher handle.
    if (!e || !fitsExpansion(*e))
        return 0;
    return store(*e);
}

Handle Drawing::newestLine(int layerId) const
{
    // Walking from the back finds the highest handle first, which is the most recently stored.
    for (auto it = m_data.entities.rbegin(); it != m_data.entities.rend(); ++it)
        if ((*it)->kind == Kind::Line && (*it)->layer == layerId)
            return (*it)->handle;
    return 0;
}

std::optional<QLineF> Drawing::lineEnds(Handle handle) const
{
    const Entity *e = entity(handle);
    // Only a line with exactly two points gives ends.
    if (!e || e->kind != Kind::Line || e->points.size() != 2)
        return std::nullopt;
    return QLineF(e->points[0], e->points[1]);
}

// --- Geometry -----------------------------------------------------------

bool Drawing::transform(Handle handle, const Similarity &t)
{
    // Goes through `modify` so a shared entity is copied before it changes.
    Entity *e = modify(handle);
    if (!e)
        return false;
    transformEntity(*e, t);
    return true;
}

bool Drawing::scaleAbout(Handle handle, QPointF base, double factor)
{
    return transform(handle, Similarity::scaling(base, factor));
}

QVector<Handle> Drawing::explode(Handle handle)
{
    const Entity *found = entity(handle);
    if (!found)
        return {};
    // Copied because `erase` below frees the entity that `found` points to.
    const Entity whole = *found;
    QVector<Entity> parts;
    switch (whole.kind) {
    case Kind::Insert: {
        const Block *b = block(blockId(whole.block));
        if (!b)
            return {};
        const Similarity place = insertPlacement(whole, b->base);
        for (Entity part : b->entities) {
            transformEntity(part, place);
            // Block parts of colour kByLayer take the insert's colour.
            if (part.colour == kByLayer)
                part.colour = whole.colour;
            parts << part;
        }
        break;
    }
    case Kind::Polyline: {
        const qsizetype n = whole.points.size();
        // An open polyline of n points gives n-1 lines; a closed one with more than 2 points gives
        // n, the last joining the last point to the first. For a closed triangle that is 3 lines.
        // With no points, no lines are made.
        const qsizetype segments = whole.closed && n > 2 ? n : n - 1;
        for (qsizetype i = 0; i < segments; ++i) {
            Entity line;
            line.kind = Kind::Line;
            line.colour = whole.colour;
            line.points = {whole.points[i], whole.points[(i + 1) % n]};
            parts << line;
        }
        break;
    }
    case Kind::MultiText: {
        const QStringList lines = textLines(whole);
        const QVector<QPointF> baselines = textBaselines(whole);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Each line keeps the multi-text's height, angle, style and other fields.
            Entity text = whole;
            text.kind = Kind::Text;
            text.points = {baselines[i]};
            text.text = lines[i];
            parts << text;
        }
        break;
    }
    // Other kinds cannot be exploded; the entity stays and nothing is returned.
    default: return {};
    }
    // Erased before storing, so the parts get handles after every existing one.
    erase(handle);
    QVector<Handle> made;
    for (Entity &part : parts) {
        // Every part goes on the exploded entity's layer, replacing the layer 0 that defineBlock
        // gives block parts.
        part.layer = whole.layer;
        made << store(std::move(part));
    }
    return made;
}

std::optional<QRectF> Drawing::boundsOf(const Entity &e, int depth) const
{
    if (e.kind != Kind::Insert)
        return shapeBox(e).bounds();
    Box box;
    const int id = blockId(e.block);
    const Block *b = block(id);
    // Past kMaxBlockDepth nested inserts add nothing, and the box falls back to the insert's
    // anchor.
    if (b && depth < kMaxBlockDepth) {
        const Similarity place = insertPlacement(e, b->base);
        // A box-keeping placement can reuse the cached block box. Otherwise each part is placed
        // and measured, because texts, leaders and rasters do not turn or mirror their boxes with
        // the placement.
        if (keepsBoxes(place)) {
            box.add(placed(blockBounds(id, depth + 1), place));
        } else {
            for (Entity part : b->entities) {
                transformEntity(part, place);
                box.add(boundsOf(part, depth + 1));
            }
        }
    }
    if (!box.set)
        box.add(e.anchor());
    return box.bounds();
}

std::optional<QRectF> Drawing::blockBounds(int id, int depth) const
{
    // Depth never exceeds kMaxBlockDepth, so id × (kMaxBlockDepth + 1) + depth is unique for each
    // pair of id and depth.
    const qint64 key = qint64(id) * (kMaxBlockDepth + 1) + depth;
    // Empty blocks are cached too, as nullopt. The cache is cleared when a block is redefined or
    // the content replaced.
    if (const auto kept = m_blockBoxes.constFind(key); kept != m_blockBoxes.constEnd())
        return *kept;
    Box box;
    // Parts are measured at the given depth; `boundsOf` adds one for each deeper insert.
    if (const Block *b = block(id))
        for (const Entity &part : b->entities)
            box.add(boundsOf(part, depth));
    m_blockBoxes.insert(key, box.bounds());
    return box.bounds();
}

QRectF Drawing::entityExtents(const Entity &entity) const
{
    return boundsOf(entity, 0).value_or(QRectF());
}

std::optional<QRectF> Drawing::quickExtents(const Entity &entity, int depth) const
{
    // Returns nullopt only for an insert whose placement turns, mirrors or has no positive scale,
    // which signals that the slower full walk is needed. Every other case yields a rectangle,
    // possibly an empty QRectF, through value_or.
    if (entity.kind == Kind::Insert && depth < kMaxBlockDepth) {
        const Block *b = block(blockId(entity.block));
        if (b && !keepsBoxes(insertPlacement(entity, b->base)))
            return std::nullopt;
    }
    return boundsOf(entity, depth).value_or(QRectF());
}

QRectF Drawing::extents() const
{
    // With no entities the result is an empty QRectF.
    Box box;
    for (const auto &e : m_data.entities)
        box.add(boundsOf(*e, 0));
    return box.rect();
}

qint64 Drawing::expandedCount() const
{
    // A negative value means unknown; it is recounted here and then kept.
    if (m_expanded < 0) {
        qint64 count = 0;
        for (const auto &e : m_data.entities)
            count = saturated(count + expansionOf(*e));
        m_expanded = count;
    }
    return m_expanded;
}

qint64 Drawing::expansionOf(const Entity &entity) const
{
    if (entity.kind != Kind::Insert)
        return 0;
    // An insert counts itself plus everything its block expands to.
    return saturated(1 + blockExpansion(blockId(entity.block)));
}

qint64 Drawing::blockExpansion(int id) const
{
    // The cache is rebuilt when its size differs from the block count. After clear() that is
    // always the case unless there are no blocks at all.
    if (m_blockExpansions.size() != m_data.blocks.size()) {
        // In dependency order, so each block's inserts are counted before it.
        m_blockExpansions = QVector<qint64>(m_data.blocks.size(), 0);
        // Inner blocks come before the blocks that insert them, so each inner count is final when
        // read. For example, block A with 2 lines counts 2; block B with 3 lines and an insert of
        // A counts 3 + 1 + 2 = 6; an insert of B in the drawing counts 7.
        for (const int each : blocksInOrder()) {
            qint64 count = 0;
            for (const Entity &e : m_data.blocks[each - 1]->entities) {
                const int inner = e.kind == Kind::Insert ? blockId(e.block) : 0;
                count = saturated(count + 1 + (inner ? m_blockExpansions[inner - 1] : 0));
            }
            m_blockExpansions[each - 1] = count;
        }
    }
    // Unknown ids, including 0, expand to nothing.
    return id >= 1 && id <= m_blockExpansions.size() ? m_blockExpansions[id - 1] : 0;
}

double Drawing::rasterScale(Handle handle) const
{
    const Entity *e = entity(handle);
    // Anything other than a raster gives 0.
    return e && e->kind == Kind::Raster ? e->scale : 0.0;
}

QSize Drawing::rasterPixelSize(Handle handle) const
{
    const Entity *e = entity(handle);
    return e && e->kind == Kind::Raster ? e->imageSize : QSize();
}

// --- Layers -------------------------------------------------------------

int Drawing::addLayer(const QString &name, int colour)
{
    // An entity naming no layer is put on the current one, so a layer of no
    // name could not keep its entities in a file.
    if (name.isEmpty())
        return 0;
    return addByName(
        m_data.layers, m_layerIndex, name,
        [&] {
            return Layer{name, colour, 0, true, false};
        },
        m_namesExamined);
}

int Drawing::setLayer(const Layer &values)
{
    // Adds the layer if missing, then overwrites all its values, so the stored name takes the case
    // of values.name.
    return setByName(m_data.layers, addLayer(values.name), values);
}

int Drawing::layerId(const QString &name) const
{
    return idByName(m_data.layers, m_layerIndex, name, m_namesExamined);
}

const Layer *Drawing::layer(int id) const
{
    return itemById(m_data.layers, id);
}

Layer *Drawing::modifyLayer(int id)
{
    // The caller may rename it.
    m_layerIndex.built = false;
    return itemById(m_data.layers, id);
}

bool Drawing::setCurrentLayer(int id)
{
    if (!layer(id))
        return false;
    // The current layer is only ever set to an id that exists.
    m_data.currentLayer = id;
    return true;
}

bool Drawing::setCurrentLayer(const QString &name)
{
    return setCurrentLayer(layerId(name));
}

QVector<int> Drawing::drawingOrder() const
{
    QVector<int> ids;
    for (int id = 1; id <= m_data.layers.size(); ++id)
        ids << id;
    // Higher order comes first. The sort is stable, so equal orders keep id order: orders 0, 2, 0
    // for ids 1, 2, 3 give 2, 1, 3.
    std::stable_sort(ids.begin(), ids.end(),
                     [this](int a, int b) { return m_data.layers[a - 1].order > m_data.layers[b - 1].order; });
    return ids;
}

// --- Styles -------------------------------------------------------------

int Drawing::addTextStyle(const QString &name)
{
    return addByName(
        m_data.textStyles, m_textStyleIndex, name,
        [&] {
            return TextStyle{name, QStringLiteral("Simplex.Vcf"), 0};
        },
        m_namesExamined);
}

int Drawing::setTextStyle(const TextStyle &values)
{
    return setByName(m_data.textStyles, addTextStyle(values.name), values);
}

int Drawing::textStyleId(const QString &name) const
{
    return idByName(m_data.textStyles, m_textStyleIndex, name, m_namesExamined);
}

const TextStyle *Drawing::textStyle(int id) const
{
    return itemById(m_data.textStyles, id);
}

TextStyle *Drawing::modifyTextStyle(int id)
{
    m_textStyleIndex.built = false;
    return itemById(m_data.textStyles, id);
}

int Drawing::addDimStyle(const QString &name)
{
    return addByName(
        m_data.dimStyles, m_dimStyleIndex, name,
        [&] {
            return DimStyle{name, kDefaultDimSizes};
        },
        m_namesExamined);
}

int Drawing::setDimStyle(const DimStyle &values)
{
    return setByName(m_data.dimStyles, addDimStyle(values.name), values);
}

int Drawing::dimStyleId(const QString &name) const
{
    return idByName(m_data.dimStyles, m_dimStyleIndex, name, m_namesExamined);
}

const DimStyle *Drawing::dimStyle(int id) const
{
    return itemById(m_data.dimStyles, id);
}

DimStyle *Drawing::modifyDimStyle(int id)
{
    m_dimStyleIndex.built = false;
    return itemById(m_data.dimStyles, id);
}

// --- Blocks -------------------------------------------------------------

QString Drawing::blockProblem(const Block &candidate) const
{
    // Returns an empty string when the block can be defined, otherwise the reason in words.
    const QString &name = candidate.name;
    if (name.isEmpty())
        return QStringLiteral("a block without a name");
    const int replaced = blockId(name);
    auto named = [](const QString &n) { return QStringLiteral("\"%1\"").arg(n); };
    // The blocks held never reach themselves, so a ring has to pass through
    // the new one: found by following its inserts back to its name.
    QHash<int, int> cameFrom; // block id -> the id it was reached from, 0 for the new block
    QVector<int> queue;
    for (const Entity &e : candidate.entities) {
        if (e.kind != Kind::Insert)
            continue;
        // A direct self insert is found by a case-insensitive name comparison.
        if (e.block.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("block %1 inserts itself").arg(named(name));
        const int inner = blockId(e.block);
        // Every insert inside the candidate must name a block already defined.
        if (!inner)
            return QStringLiteral("block %1 inserts block %2, which is not defined").arg(named(name), named(e.block));
        if (!cameFrom.contains(inner)) {
            cameFrom.insert(inner, 0);
            queue << inner;
        }
    }
    // Only a replaced block can already be inserted by held blocks, so the search for a ring is
    // needed only then.
    if (replaced) {
        // A breadth-first walk; the queue grows while it is read, and cameFrom records how each
        // block was reached.
        for (qsizetype i = 0; i < queue.size(); ++i) {
            const int id = queue[i];
            for (const Entity &e : m_data.blocks[id - 1]->entities) {
                const int inner = e.kind == Kind::Insert ? blockId(e.block) : 0;
                if (inner == replaced) {
                    QStringList ring{named(name)};
                    // Walking cameFrom back to 0 rebuilds the chain in order. If X inserts Y, Y
                    // inserts Z and Z inserts X, the ring becomes X, Y, Z and the message reads
                    // "X" inserts itself through "Y" and "Z".
                    for (int at = id; at; at = cameFrom.value(at))
                        ring.insert(1, named(block(at)->name));
                    return QStringLiteral("block %1 inserts itself through %2")
                        .arg(named(name), ring.mid(1).join(QStringLiteral(" and ")));
                }
                if (inner && !cameFrom.contains(inner)) {
                    cameFrom.insert(inner, id);
                    queue << inner;
                }
            }
        }
        // Nothing inserts a new block yet; a replaced one may be inserted
        // many times over.
        Drawing probe;
        probe.m_data.blocks = m_data.blocks;
        probe.m_data.blocks[replaced - 1] = std::make_shared<const Block>(candidate);
        probe.m_data.entities = m_data.entities;
        if (probe.expandedCount() > kMaxExpandedEntities)
            return expansionLimitProblem();
    }
    return QString();
}

int Drawing::defineBlock(const Block &definition)
{
    // A refused block gives id 0.
    if (!blockProblem(definition).isEmpty())
        return 0;
    Block b = definition;
    for (Entity &e : b.entities) {
        // Block parts carry no layer and no handle; explode gives them the insert's layer and new
        // handles.
        e.layer = 0;
        e.handle = 0;
    }
    auto shared = std::make_shared<const Block>(std::move(b));
    if (const int id = blockId(definition.name)) {
        // Its name is the same in any case, so the index stays.
        m_data.blocks[id - 1] = std::move(shared);
        // Anything that inserts the block may now expand and measure differently, so every cache
        // is dropped.
        m_blockExpansions.clear();
        m_blockBoxes.clear();
        m_expanded = -1;
        return id;
    }
    // A new block changes nothing kept: nothing inserts it yet. Its own
    // count is added while the others' are known, so a file of many blocks
    // is not counted over and over.
    const bool counted = m_blockExpansions.size() == m_data.blocks.size();
    qint64 count = 0;
    if (counted)
        for (const Entity &e : shared->entities)
            count = saturated(count + 1 + (e.kind == Kind::Insert ? blockExpansion(blockId(e.block)) : 0));
    m_data.blocks.append(std::move(shared));
    const int id = int(m_data.blocks.size());
    // An index not yet built will include this block when it is next built.
    if (m_blockIndex.built)
        m_blockIndex.ids.insert(definition.name.toCaseFolded(), id);
    if (counted)
        m_blockExpansions.append(count);
    return id;
}

int Drawing::blockId(const QString &name) const
{
    return idByName(m_data.blocks, m_blockIndex, name, m_namesExamined);
}

const Block *Drawing::block(int id) const
{
    const auto found = itemById(m_data.blocks, id);
    return found ? found->get() : nullptr;
}

QVector<int> Drawing::blocksInOrder() const
{
    const qsizetype n = m_data.blocks.size();
    QVector<int> order;
    order.reserve(n);
    // Indexed by block id; index 0 is unused.
    QVector<char> seen(n + 1, 0);
    // Depth first without recursion: a long chain of blocks must not
    // exhaust the stack.
    std::vector<std::pair<int, qsizetype>> path; // block id, its next entity
    for (int root = 1; root <= n; ++root) {
        if (seen[root])
            continue;
        seen[root] = 1;
        path.emplace_back(root, 0);
        while (!path.empty()) {
            const int id = path.back().first;
            const QVector<Entity> &entities = m_data.blocks[id - 1]->entities;
            int inner = 0;
            // Scans on until an unseen inserted block is found or the block's entities run out.
            while (!inner && path.back().second < entities.size()) {
                const Entity &e = entities[path.back().second++];
                if (e.kind == Kind::Insert)
                    if (const int next = blockId(e.block); next && !seen[next])
                        inner = next;
            }
            if (inner) {
                seen[inner] = 1;
                path.emplace_back(inner, 0);
            } else {
                // A block is placed only after every block it inserts, which gives the dependency
                // order that blockExpansion needs.
                order << id;
                path.pop_back();
            }
        }
    }
    return order;
}

int Drawing::loadBlockFile(const QString &path)
{
    const Drawing file = readVecFile(path);
    // Defined on a copy, taken in only when every block could be.
    Drawing next;
    // `m_data` stays untouched if any definition throws.
    next.m_data = m_data;
    auto define = [&](const Block &b) {
        const QString problem = next.blockProblem(b);
        if (!problem.isEmpty())
            throw SolvaneError(ErrorNumber::BadFileFormat,
                               QStringLiteral("Cannot open the drawing %1: %2").arg(path, problem));
        return next.defineBlock(b);
    };
    // The file's own blocks are defined first, so the block made from its entities can insert
    // them.
    for (const auto &inner : file.m_data.blocks)
        define(*inner);
    Block b;
    // QFileInfo::completeBaseName drops the path and the last suffix, so "bolt.v2.vec" gives
    // "bolt.v2".
    b.name = QFileInfo(path).completeBaseName();
    for (const auto &e : file.m_data.entities)
        b.entities << *e;
    const int id = define(b);
    // The indexes and caches belonged to the old data, so they are reset next.
    m_data = std::move(next.m_data);
    contentReplaced();
    return id;
}

void Drawing::contentReplaced()
{
    for (NameIndex *index : {&m_layerIndex, &m_textStyleIndex, &m_dimStyleIndex, &m_blockIndex})
        *index = NameIndex{};
    m_blockExpansions.clear();
    m_blockBoxes.clear();
    m_expanded = -1;
}

// --- Undo ---------------------------------------------------------------

void Drawing::checkpoint()
{
    // Snapshots share entity pointers with the live data; `modify` copies before changing one, so
    // snapshots keep their values.
    m_history.record(m_data);
    m_history.keepAtMost(kMaxUndoSteps);
}

bool Drawing::undo()
{
    if (!m_history.undo(m_data))
        return false;
    contentReplaced();
    return true;
}

bool Drawing::redo()
{
    if (!m_history.redo(m_data))
        return false;
    contentReplaced();
    return true;
}

void Drawing::clearHistory()
{
    m_history.clear();
}

void Drawing::markSaved()
{
    // Only the pointers are kept. changedSinceSaved compares them, so any added, erased or
    // modified entity counts as a change, even when its values match.
    m_savedEntities = m_data.entities;
}

bool Drawing::changedSinceSaved() const
{
    return m_data.entities != m_savedEntities;
}

void Drawing::replaceContent(Drawing &&other)
{
    m_data = std::move(other.m_data);
    contentReplaced();
}

} // namespace cad
