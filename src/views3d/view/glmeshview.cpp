/*
 * Draws the viewport's model in OpenGL. rebuild uploads each mesh's positions, and its normals,
 * colours and texture coordinates when it has them, into per-object buffers; paintGL calls it only
 * when the view is marked dirty. Each draw picks one of sixteen shader programs by a bitmask of
 * features. program builds each one on first use from one vertex and one fragment source plus
 * #defines, and useProgram loads the matrices paintGL computed for the frame. The objects are
 * drawn first, then axes, grid, marked triangles and the blended trimming plane, and last the
 * QPainter overlays. The owning viewport supplies the model, camera and switches; this class keeps
 * only GPU state and the bounds the buffers were built from.
 */
#include "glmeshview.h"

#include "footviewport.h"
#include "mesh_draw.h"
#include "paths.h"
#include "vec_math.h"

#include <QDir>
#include <QImageReader>
#include <QMatrix4x4>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace view {

namespace {

// Attribute locations, fixed so the buffers bind without lookups.
enum Attribute { Position = 0, Normal = 1, Colour = 2, TexCoord = 3 };

// One source, compiled once per combination of the features below, so that a
// draw carries only the inputs it uses: every varying costs llvmpipe set-up
// work and memory for each of the scan's triangles.
const char *const kVertexShader = R"(
attribute vec3 aPosition;
uniform mat4 uMvp;
#ifdef LIT
uniform mat4 uModelView;
varying vec3 vEyePosition;
#endif
#ifdef SMOOTH
attribute vec3 aNormal;
varying vec3 vNormal;
#endif
#ifdef VERTEX_COLOUR
attribute vec4 aColour;
varying vec4 vColour;
#endif
#ifdef TEXTURED
attribute vec2 aTexCoord;
varying vec2 vTexCoord;
#endif
void main()
{
#ifdef LIT
    vEyePosition = (uModelView * vec4(aPosition, 1.0)).xyz;
#endif
#ifdef SMOOTH
    vNormal = mat3(uModelView) * aNormal;
#endif
#ifdef VERTEX_COLOUR
    vColour = aColour;
#endif
#ifdef TEXTURED
    vTexCoord = aTexCoord;
#endif
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Faceted shading takes the face normal from the screen-space slopes of the
// position, so shared vertices need no per-corner normals; a smoothed mesh
// uses its vertex normal wherever it lies within the crease angle of the face.
const char *const kFragmentShader = R"(
#ifdef LIT
varying vec3 vEyePosition;
#endif
#ifdef SMOOTH
uniform float uCreaseCos;
varying vec3 vNormal;
#endif
#ifdef VERTEX_COLOUR
varying vec4 vColour;
#else
uniform vec4 uColour;
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
varying vec2 vTexCoord;
#endif
void main()
{
#ifdef VERTEX_COLOUR
    vec4 base = vColour;
#else
    vec4 base = uColour;
#endif
#ifdef TEXTURED
    base *= texture2D(uTexture, vTexCoord);
#endif
#ifdef LIT
    vec3 n = normalize(cross(dFdx(vEyePosition), dFdy(vEyePosition)));
#ifdef SMOOTH
    vec3 smoothN = normalize(vNormal);
    if (abs(dot(smoothN, n)) >= uCreaseCos)
        n = smoothN;
#endif
    // The view is orthographic: the light comes from the viewer, along z.
    float light = abs(n.z);
    gl_FragColor = vec4(base.rgb * (0.3 + 0.7 * light), base.a);
#else
    gl_FragColor = base;
#endif
}
)";

// Clear colour for paintGL, which adds an opaque alpha.
constexpr float kBackground[3] = {0.26f, 0.30f, 0.38f};
// Opaque, drawn unlit by drawPlain over the whole grid.
constexpr float kGridColour[4] = {0.95f, 0.85f, 0.35f, 1.f};
// The trimming plane: light grey, half transparent.
constexpr float kPlaneColour[4] = {0.9f, 0.9f, 0.9f, 0.5f};
// Triangles a 2D editing tool marked for removal.
constexpr float kSelectedColour[4] = {0.9f, 0.1f, 0.6f, 1.f};
// The outline cut's line.
const QColor kOutlineInk(255, 140, 0);

// Index column * 4 + row holds element (row, column), and QMatrix4x4's call operator takes the row
// first. So a translation stored at indices 12, 13 and 14 lands in m(0,3), m(1,3) and m(2,3).
QMatrix4x4 toQt(const std::array<double, 16> &columnMajor)
{
    QMatrix4x4 m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m(row, column) = float(columnMajor[column * 4 + row]);
    return m;
}

// Scene to eye: x right, y up, z towards the viewer, origin at the view's centre.
QMatrix4x4 eyeMatrix(const mesh::Camera &camera)
{
    // The camera's three axes become the rotation rows. Each row's translation is minus the axis
    // dotted with the visible centre, so that centre maps to the eye origin. Example: right
    // (1,0,0) and centre (10,0,0) give x = 10 - 10 = 0.
    const mesh::Vec3 rows[3] = {camera.right(), camera.up(), camera.towardsViewer()};
    const mesh::Vec3 centre = camera.visibleCentre();
    // Starts as identity, so the fourth row stays 0,0,0,1 and only the top three rows are written.
    QMatrix4x4 m;
    for (int row = 0; row < 3; ++row) {
        m(row, 0) = float(rows[row].x);
        m(row, 1) = float(rows[row].y);
        m(row, 2) = float(rows[row].z);
        m(row, 3) = float(-mesh::dot(rows[row], centre));
    }
    return m;
}

// The corners of the square that shows a plane across the model.
std::array<mesh::Vec3, 4> planeSquare(const mesh::Plane &plane, const mesh::Bounds &model)
{
    using namespace mesh;
    // The normal is normalised so the projection below and the side lengths do not scale with its
    // length.
    const Vec3 n = normalized(plane.normal);
    const Vec3 centre0 = model.empty ? plane.origin : model.centre();
    // Projects the model centre onto the plane along the normal. Example: origin (0,0,10), normal
    // (0,0,1), model centre (5,5,30) gives (5,5,10).
    const Vec3 centre = centre0 - n * dot(centre0 - plane.origin, n);
    // Half the side is 0.75 of the model's diagonal, 50 with no model, and never below 1. Example:
    // size (200,100,80) has a diagonal of about 237.5, so half is about 178.1.
    const double half = std::max(model.empty ? 50.0 : 0.75 * length(model.size()), 1.0);
    // The helper must not lie near the normal, or the cross product would be close to zero and
    // normalising it unstable.
    const Vec3 helper = std::abs(n.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 u = normalized(cross(n, helper)) * half;
    const Vec3 v = normalized(cross(n, u)) * half;
    // The corners go round the square in order, so a triangle fan of the four corners covers it.
    return {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
}

} // namespace

GlMeshView::GlMeshView(FootViewport *owner)
    : QOpenGLWidget(owner),
      m_owner(owner)
{
    setObjectName(QStringLiteral("ViewportDisplay"));
    // Each swapped frame is passed on to the owning viewport.
    connect(this, &QOpenGLWidget::frameSwapped, owner, &FootViewport::frameSwapped);
}

GlMeshView::~GlMeshView()
{
    // Buffers, textures and programs were made in this widget's context, so it is made current
    // while they are freed.
    makeCurrent();
    releaseBuffers();
    for (auto &program : m_programs)
        program.reset();
    doneCurrent();
}

void GlMeshView::initializeGL()
{
    initializeOpenGLFunctions();
    // A new context holds none of the old one's programs or buffers.
    for (auto &program : m_programs)
        program.reset();
    // The plainest and the most used programs show at once whether the shaders build at all.
    m_programOk = program(0) && program(Lit | Textured);
    // Buffers from an earlier context are no use in this one, so the next paint uploads the model
    // again.
    m_dirty = true;
}

GlMeshView::Program *GlMeshView::program(unsigned features)
{
    // The features are ORs of the four bits, at most 15, so they always index the sixteen slots.
    std::unique_ptr<Program> &slot = m_programs.at(features);
    if (!slot) {
        slot = std::make_unique<Program>();
        // The version line must come first in each source, so it heads the defines that are
        // prepended to both shaders.
        QByteArray defines = "#version 120\n";
        const std::pair<Feature, const char *> names[] = {
            {Lit, "LIT"}, {Smooth, "SMOOTH"}, {VertexColour, "VERTEX_COLOUR"}, {Textured, "TEXTURED"}};
        for (const auto &[feature, name] : names)
            if (features & feature)
                defines += QByteArray("#define ") + name + '\n';
        QOpenGLShaderProgram &p = slot->program;
        // Locations are fixed before linking so they match the Attribute enum that the draw code
        // uses directly.
        p.bindAttributeLocation("aPosition", Position);
        p.bindAttributeLocation("aNormal", Normal);
        p.bindAttributeLocation("aColour", Colour);
        p.bindAttributeLocation("aTexCoord", TexCoord);
        // The link is tried only when both shaders compiled. A failed slot stays in place with
        // linked false, so it is not rebuilt on every call.
        slot->linked = p.addShaderFromSourceCode(QOpenGLShader::Vertex, defines + kVertexShader)
                       && p.addShaderFromSourceCode(QOpenGLShader::Fragment, defines + kFragmentShader) && p.link();
        if (!slot->linked) {
            qWarning("3D view: the shaders did not build: %s", qPrintable(p.log()));
        } else {
            // Uniforms a variant leaves out get location -1. GL ignores a value set at -1, which
            // lets callers set the colour or crease without checking the variant.
            slot->mvp = p.uniformLocation("uMvp");
            slot->modelView = p.uniformLocation("uModelView");
            slot->creaseCos = p.uniformLocation("uCreaseCos");
            slot->colour = p.uniformLocation("uColour");
            slot->texture = p.uniformLocation("uTexture");
        }
    }
    return slot->linked ? slot.get() : nullptr;
}

GlMeshView::Program *GlMeshView::useProgram(unsigned features)
{
    // Matrices come from m_mvp and m_modelView, so paintGL must set them before any draw.
    Program *p = program(features);
    if (!p)
        return nullptr;
    p->program.bind();
    p->program.setUniformValue(p->mvp, m_mvp);
    if (p->modelView >= 0)
        p->program.setUniformValue(p->modelView, m_modelView);
    // The sampler reads unit 0, where drawObject binds the texture.
    if (p->texture >= 0)
        p->program.setUniformValue(p->texture, 0);
    return p;
}

void GlMeshView::releaseBuffers()
{
    // Destroys every object's buffers and textures, so a context must be current; the destructor
    // and paintGL provide one.
    m_objects.clear();
    m_selected.destroy();
    m_selectedIndexCount = 0;
    // Marks the selection indices as unbuilt so that drawSelection's generation check rebuilds
    // them.
    m_selectionBuilt = -1;
}

std::unique_ptr<QOpenGLTexture> GlMeshView::loadTexture(const QString &path)
{
    // Returning null means the mesh is drawn without its picture, in the colour set in drawObject.
    if (path.isEmpty())
        return nullptr;
    QString full = path;
    if (QDir::isRelativePath(full) && !m_owner->textureFolder().isEmpty())
        full = joinPath(m_owner->textureFolder(), full);
    // An empty result means no file was found for the name.
    const QString found = resolveFileNocase(full);
    if (found.isEmpty())
        return nullptr;
    QImageReader reader(found);
    reader.setAutoTransform(false); // photos are shown as stored
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    // Texture coordinates count v upwards from the picture's bottom edge.
    auto texture = std::make_unique<QOpenGLTexture>(image.mirrored());
    // The QImage constructor generates mip levels by default, which this filter samples. Repeat
    // tiles coordinates that fall outside 0 to 1.
    texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::Repeat);
    return texture;
}

void GlMeshView::rebuild()
{
    // Everything is uploaded again from the owner's model, in the model's own object order.
    // drawObject and drawSelection index the model by that same order.
    releaseBuffers();
    const mesh::Model &model = m_owner->model();
    for (const mesh::Mesh &m : model.objects) {
        auto b = std::make_unique<ObjectBuffers>();
        // Three tightly packed floats per vertex, matching the stride of 0 given to
        // setAttributeBuffer.
        std::vector<float> positions(m.positions.size() * 3);
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            positions[3 * i] = float(m.positions[i].x);
            positions[3 * i + 1] = float(m.positions[i].y);
            positions[3 * i + 2] = float(m.positions[i].z);
        }
        auto upload = [](QOpenGLBuffer &buffer, const void *data, std::size_t bytes) {
            buffer.create();
            buffer.bind();
            buffer.allocate(data, int(bytes));
            buffer.release();
        };
        upload(b->positions, positions.data(), positions.size() * sizeof(float));
        // Only meshes with a crease angle get normals; the others keep creaseCos at 1 and are
        // drawn faceted.
        if (m.creaseAngle > 0) {
            const std::vector<float> normals = vertexNormals(m);
            upload(b->normals, normals.data(), normals.size() * sizeof(float));
            // The angle is capped at 180 degrees. Example: 30 degrees gives about 0.866, so the
            // shader uses the smooth normal within 30 degrees of the face. 180 degrees gives -1,
            // which always picks it.
            b->creaseCos = float(std::cos(std::min(m.creaseAngle, 180.0) * M_PI / 180.0));
        }
        if (m.hasColours()) {
            // Uploaded as stored; drawObject reads four normalised unsigned bytes per vertex.
            upload(b->colours, m.colours.data(), m.colours.size() * sizeof(mesh::Rgba));
            b->hasColours = true;
        }
        if (m.hasTexCoords()) {
            std::vector<float> uv(m.texCoords.size() * 2);
            for (std::size_t i = 0; i < m.texCoords.size(); ++i) {
                uv[2 * i] = float(m.texCoords[i].u);
                uv[2 * i + 1] = float(m.texCoords[i].v);
            }
            upload(b->texCoords, uv.data(), uv.size() * sizeof(float));
            b->hasTexCoords = true;
            // A texture that fails to load leaves this null, and the mesh draws untextured even
            // though it has coordinates.
            b->texture = loadTexture(QString::fromStdString(m.texturePath));
        }
        b->triangles.create();
        b->triangles.bind();
        b->triangles.allocate(m.triangles.data(), int(m.triangles.size() * sizeof(mesh::Triangle)));
        b->triangles.release();
        // Three indices per triangle, drawn as GL_UNSIGNED_INT.
        b->triangleIndexCount = int(m.triangles.size() * 3);
        m_objects.push_back(std::move(b));
    }
    // Every change of the model comes through here, so the bounds hold until the next one.
    m_modelBounds = model.bounds();
    m_dirty = false;
}

void GlMeshView::drawObject(std::size_t index, ObjectBuffers &b, bool wire)
{
    // Wireframe turns off lighting, normals and the texture, but keeps vertex colours. Example: a
    // shaded textured mesh asks for Lit | Textured, program 9; the same mesh in wireframe asks for
    // program 0.
    const bool smooth = b.normals.isCreated() && !wire;
    const bool textured = b.hasTexCoords && b.texture && !wire;
    const unsigned features = (wire ? 0u : unsigned(Lit)) | (smooth ? unsigned(Smooth) : 0u)
                              | (b.hasColours ? unsigned(VertexColour) : 0u) | (textured ? unsigned(Textured) : 0u);
    Program *p = useProgram(features);
    if (!p)
        return;
    QOpenGLShaderProgram &program = p->program;
    b.positions.bind();
    program.enableAttributeArray(Position);
    program.setAttributeBuffer(Position, GL_FLOAT, 0, 3);
    if (smooth) {
        b.normals.bind();
        program.enableAttributeArray(Normal);
        program.setAttributeBuffer(Normal, GL_FLOAT, 0, 3);
        program.setUniformValue(p->creaseCos, b.creaseCos);
    }
    if (b.hasColours) {
        b.colours.bind();
        program.enableAttributeArray(Colour);
        // Raw GL is used here because the colours are normalised bytes: GL_TRUE maps 0 to 255 onto
        // 0 to 1.
        glVertexAttribPointer(Colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
    } else {
        // A textured mesh shows its photo's own colours, in its wireframe too.
        const mesh::Rgba c = b.texture ? mesh::Rgba{255, 255, 255, 255} : kPlainMeshColour;
        // Alpha is always 1 for a plain mesh.
        program.setUniformValue(p->colour, c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
    }
    if (textured) {
        b.texCoords.bind();
        program.enableAttributeArray(TexCoord);
        program.setAttributeBuffer(TexCoord, GL_FLOAT, 0, 2);
        b.texture->bind(0);
    }

    if (wire) {
        // Edge indices are built on the first wireframe draw from the model object at the same
        // index and reused afterwards.
        if (b.edgeIndexCount < 0) {
            const std::vector<std::uint32_t> edges = wireframeIndices(m_owner->model().objects[index]);
            b.edges.create();
            b.edges.bind();
            b.edges.allocate(edges.data(), int(edges.size() * sizeof(std::uint32_t)));
            b.edgeIndexCount = int(edges.size());
        } else {
            b.edges.bind();
        }
        glDrawElements(GL_LINES, b.edgeIndexCount, GL_UNSIGNED_INT, nullptr);
        b.edges.release();
    } else {
        b.triangles.bind();
        glDrawElements(GL_TRIANGLES, b.triangleIndexCount, GL_UNSIGNED_INT, nullptr);
        b.triangles.release();
    }
    if (textured)
        b.texture->release(0);
    // Releasing the vertex buffer lets later client-array draws such as drawAxes read from memory.
    // All four arrays are disabled, enabled or not, so the next program reads no leftover array.
    QOpenGLBuffer::release(QOpenGLBuffer::VertexBuffer);
    program.disableAttributeArray(Position);
    program.disableAttributeArray(Normal);
    program.disableAttributeArray(Colour);
    program.disableAttributeArray(TexCoord);
}

void GlMeshView::drawAxes(float len)
{
    // Three lines from the origin, each len long along x, y and z. Both ends of a line share one
    // colour: red, green and blue.
    const float lines[] = {0, 0, 0, len, 0, 0, 0, 0, 0, 0, len, 0, 0, 0, 0, 0, 0, len};
    const float colours[] = {1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    // Only vertex colour is needed, with no lighting.
    Program *p = useProgram(VertexColour);
    if (!p)
        return;
    p->program.enableAttributeArray(Position);
    p->program.enableAttributeArray(Colour);
    // Client-side arrays, read only while no vertex buffer is bound.
    p->program.setAttributeArray(Position, lines, 3);
    p->program.setAttributeArray(Colour, colours, 4);
    glDrawArrays(GL_LINES, 0, 6);
    p->program.disableAttributeArray(Position);
    p->program.disableAttributeArray(Colour);
}

// count is in vertices, three floats each. Example: 10 grid lines are 60 floats, so count is 20.
void GlMeshView::drawPlain(GLenum mode, const float *positions, int count, const float colour[4])
{
    Program *p = useProgram(0);
    if (!p)
        return;
    p->program.setUniformValue(p->colour, colour[0], colour[1], colour[2], colour[3]);
    p->program.enableAttributeArray(Position);
    p->program.setAttributeArray(Position, positions, 3);
    glDrawArrays(mode, 0, count);
    p->program.disableAttributeArray(Position);
}

void GlMeshView::drawDisplayPlane()
{
    const auto corners = planeSquare(*m_owner->displayPlane(), m_modelBounds);
    float quad[12];
    for (int i = 0; i < 4; ++i) {
        quad[3 * i] = float(corners[i].x);
        quad[3 * i + 1] = float(corners[i].y);
        quad[3 * i + 2] = float(corners[i].z);
    }
    // Drawn last and without writing depth, so the mesh shows through it.
    glEnable(GL_BLEND);
    // The plane's alpha of 0.5 mixes its grey evenly with what lies behind it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawPlain(GL_TRIANGLE_FAN, quad, 4, kPlaneColour);
    // Depth writes are restored so the next frame's clear and draws behave normally.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlMeshView::drawSelection()
{
    const mesh::TriangleSelection &chosen = m_owner->selection();
    // The index list is rebuilt only when the viewport's selection generation changes.
    if (m_selectionBuilt != m_owner->selectionGeneration()) {
        std::vector<std::uint32_t> indices;
        const mesh::Model &model = m_owner->model();
        // The selection applies only when its size equals the first object's triangle count;
        // otherwise the buffer ends up empty and nothing is drawn.
        if (!model.empty() && chosen.size() == model.objects.front().triangles.size()) {
            const auto &triangles = model.objects.front().triangles;
            for (std::size_t t = 0; t < chosen.size(); ++t)
                if (chosen[t])
                    indices.insert(indices.end(), triangles[t].begin(), triangles[t].end());
        }
        if (!m_selected.isCreated())
            m_selected.create();
        m_selected.bind();
        m_selected.allocate(indices.data(), int(indices.size() * sizeof(std::uint32_t)));
        m_selected.release();
        m_selectedIndexCount = int(indices.size());
        m_selectionBuilt = m_owner->selectionGeneration();
    }
    if (m_selectedIndexCount == 0 || m_objects.empty())
        return;
    // Drawn unlit in one flat colour.
    Program *p = useProgram(0);
    if (!p)
        return;
    p->program.setUniformValue(p->colour, kSelectedColour[0], kSelectedColour[1], kSelectedColour[2],
                               kSelectedColour[3]);
    // The indices refer to the first object's vertices, so they reuse its position buffer.
    m_objects.front()->positions.bind();
    p->program.enableAttributeArray(Position);
    p->program.setAttributeBuffer(Position, GL_FLOAT, 0, 3);
    m_selected.bind();
    // Over the foot's own triangles at the same depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A negative offset pulls the fill towards the viewer, and LEQUAL lets equal depths pass. Both
    // are undone right after the draw.
    glPolygonOffset(-1.f, -1.f);
    glDepthFunc(GL_LEQUAL);
    glDrawElements(GL_TRIANGLES, m_selectedIndexCount, GL_UNSIGNED_INT, nullptr);
    glDepthFunc(GL_LESS);
    glDisable(GL_POLYGON_OFFSET_FILL);
    m_selected.release();
    QOpenGLBuffer::release(QOpenGLBuffer::VertexBuffer);
    p->program.disableAttributeArray(Position);
}

void GlMeshView::paintOverlays()
{
    const MeasureTool::Overlay measure = m_owner->measureTool().overlay();
    const QRectF band = m_owner->rubberBand();
    const std::vector<QPointF> outline = m_owner->outline();
    const QString hint = m_owner->hint();
    // When there is nothing to show, no QPainter is opened at all.
    if (measure.points.empty() && hint.isEmpty() && band.isEmpty() && outline.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!band.isEmpty()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band);
    }
    if (!outline.empty()) {
        painter.setPen(QPen(kOutlineInk, 2));
        painter.setBrush(Qt::NoBrush);
        // A closed outline is drawn with its last point joined back to its first.
        if (m_owner->outlineClosed())
            painter.drawPolygon(outline.data(), int(outline.size()));
        else
            painter.drawPolyline(outline.data(), int(outline.size()));
    }
    const QColor ink(255, 255, 0);
    std::vector<QPointF> points;
    for (const mesh::Vec3 &p : measure.points)
        points.push_back(m_owner->toPixel(p));
    painter.setPen(QPen(ink, 2));
    if (measure.line && points.size() == 2)
        painter.drawLine(points[0], points[1]);
    painter.setBrush(ink);
    for (const QPointF &p : points)
        painter.drawEllipse(p, 3, 3);
    // Each label is drawn as a path, first with a dark translucent 3-pixel outline and then
    // filled, so it stays readable on any background.
    auto label = [&](const QPointF &at, const QString &text) {
        QPainterPath path;
        path.addText(at, painter.font(), text);
        painter.setPen(QPen(QColor(0, 0, 0, 200), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(path);
    };
    if (!measure.label.empty() && points.size() == 2)
        label((points[0] + points[1]) / 2 + QPointF(6, -6), QString::fromStdString(measure.label));
    if (!hint.isEmpty())
        label(QPointF(8, height() - 8), hint);
}

void GlMeshView::paintGL()
{
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 1.f);
    // The clear happens even when the programs failed, so the view then shows only the background.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_programOk)
        return;
    if (m_dirty)
        rebuild();
    glEnable(GL_DEPTH_TEST);
    // Both sides of every triangle are drawn; the shader's abs(n.z) lights back faces as well.
    glDisable(GL_CULL_FACE);

    const mesh::Camera &camera = m_owner->camera();
    const mesh::Vec3 size = m_modelBounds.empty ? mesh::Vec3{100, 100, 100} : m_modelBounds.size();
    // 0.6 of the largest extent. Example: size (250,100,80) gives axes 150 long; with no model the
    // length is 60.
    const float axisLength = float(std::max({size.x, size.y, size.z}) * 0.6);

    // The depth range holds everything drawn: model, axes, grid and plane.
    mesh::Bounds scene = m_modelBounds;
    if (m_owner->axesShown()) {
        scene.include(mesh::Vec3{0, 0, 0});
        scene.include(mesh::Vec3{axisLength, axisLength, axisLength});
    }
    std::vector<float> gridLines;
    if (m_owner->grid().visible()) {
        for (const auto &[a, b] : m_owner->grid().lines()) {
            scene.include(a);
            scene.include(b);
            gridLines.insert(gridLines.end(), {float(a.x), float(a.y), float(a.z), float(b.x), float(b.y), float(b.z)});
        }
    }
    if (m_owner->displayPlane())
        for (const mesh::Vec3 &corner : planeSquare(*m_owner->displayPlane(), m_modelBounds))
            scene.include(corner);

    // The scene bounds are passed so the projection's depth range covers all of them.
    m_mvp = toQt(camera.viewProjection(scene));
    m_modelView = eyeMatrix(camera);
    const bool wire = !m_owner->shaded();
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        drawObject(i, *m_objects[i], wire);
    if (m_owner->axesShown())
        drawAxes(axisLength);
    if (!gridLines.empty())
        drawPlain(GL_LINES, gridLines.data(), int(gridLines.size() / 3), kGridColour);
    drawSelection();
    // The plane comes last because it is blended and writes no depth.
    if (m_owner->displayPlane())
        drawDisplayPlane();
    // No program is left bound for QPainter's own drawing.
    glUseProgram(0);
    paintOverlays();
}

} // namespace view
