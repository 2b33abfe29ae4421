#pragma once
// The 3D display of a foot view: holds the view's model, camera, grid,
// trimming plane and measuring overlays, draws them with OpenGL (shaded or
// wireframe, vertex colours, the texture photo, axes) and turns mouse work
// into camera moves and picks:
//   left drag: turn about the view's centre;
//   right drag: zoom about the point pressed (up brings the scene closer);
//   Shift + left drag, or a middle drag: slide;
//   wheel: zoom about the point under the pointer;
//   a click of any button (press and release without a drag): pick, see
//   clicked(); the measuring tool of the "m" key takes left clicks only.
// Keys, as the view's "Keyboard Help" gives them: "w" starts a window zoom
// (drag the rectangle to fill the view), "m" the measuring tool in the
// chosen display, "a" its angle mode; "s" then "2" the rectangle selection
// and "l" the outline cut (the 2D editing tools below), "e" leaves them;
// "v" then "g" asks for the grid window. Esc ends whatever runs.
// A line in the view's corner says what the running tool wants next.
// Where no OpenGL context can be had (the offscreen platform, a machine
// without a usable driver) the display is a plain widget that says
// "3D display unavailable"; the model, the camera, picking and every file
// command still work.

#include "camera.h"
#include "grid.h"
#include "measure_tool.h"
#include "mesh_model.h"
#include "plane_cut.h"
#include "screen_selection.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace view {

// "1 triangle", "2293 triangles": how the view counts what an edit touches.
QString count(std::size_t triangles);

class GlMeshView;

class FootViewport : public QWidget
{
    Q_OBJECT
public:
    explicit FootViewport(QWidget *parent = nullptr);
    ~FootViewport() override;

    // Whether this process can draw with OpenGL at all (checked once).
    static bool openGLAvailable();
    bool usesOpenGL() const { return m_gl != nullptr; }
    // The drawing surface: the OpenGL widget, or the fallback label.
    QWidget *display() const { return m_display; }

    const mesh::Model &model() const { return m_model; }
    // Edits go through here; call modelChanged() after changing geometry or colours.
    mesh::Model &model() { return m_model; }
    // Replaces what the view shows (the camera stays until fit()).
    void setModel(mesh::Model model);
    // Geometry or colours changed: the display rebuilds what it draws.
    void modelChanged();
    // Plain repaint.
    void redraw();

    // Folder against which a relative texture path is resolved.
    void setTextureFolder(const QString &folder) { m_textureFolder = folder; }
    QString textureFolder() const { return m_textureFolder; }

    bool shaded() const { return m_shaded; }
    void setShaded(bool shaded);
    bool axesShown() const { return m_axes; }
    void setAxesShown(bool shown);

    mesh::Camera &camera() { return m_camera; }
    const mesh::Camera &camera() const { return m_camera; }
    // Frames the whole model as the view now looks at it ("Reset").
    void fit();

    // The positionable grid ("3DGrid"); redraw() after changing it.
    mesh::SceneGrid &grid() { return m_grid; }
    const mesh::SceneGrid &grid() const { return m_grid; }

    // The trimming plane shown light grey and half transparent, or none.
    void setDisplayPlane(const std::optional<mesh::Plane> &plane);
    const std::optional<mesh::Plane> &displayPlane() const { return m_displayPlane; }

    // Window zoom: the next drag's rectangle fills the view.
    void startZoomWindow();
    bool zoomWindowActive() const { return m_zoomWindow; }
    // The rectangle being dragged, empty when none.
    QRectF rubberBand() const { return m_rubberBand; }

    // Which display the measuring key starts ("Dynamic Display" or "Static Display").
    void setMeasureDisplay(MeasureDisplay display) { m_measureDisplay = display; }
    MeasureDisplay measureDisplay() const { return m_measureDisplay; }
    const MeasureTool &measureTool() const { return m_measure; }
    // The measuring key and the angle key, as the menus send them.
    void startMeasuring();
    void measureAngles();

    // --- The 2D editing tools ------------------------------------------
    // While one runs, the left button draws on the view instead of turning
    // it. Rectangle: a drag selects the triangles of the foot (item 0)
    // under its rectangle, shown highlighted; Delete removes them. Outline:
    // an outline drawn with the left button held shows in orange; "c" closes
    // it and highlights what "x" then removes: drawn clockwise, everything
    // inside it; anti-clockwise, everything outside. Each removal is one
    // edit: the guard runs first, and the view's signal edited() follows.
    enum class EditTool { None, Rectangle, Outline };
    EditTool editTool() const { return m_editTool; }
    void startRectangleSelection();
    void startOutlineCut();
    void leaveEditTool();
    // The triangles of item 0 the tool has marked (one flag each), or empty.
    const mesh::TriangleSelection &selection() const { return m_selection; }
    // Counts changes of selection(), so the display rebuilds its highlight only then.
    int selectionGeneration() const { return m_selectionGeneration; }
    // The outline as drawn, in pixels of this widget; closed after "c".
    std::vector<QPointF> outline() const;
    bool outlineClosed() const { return m_outlineClosed; }
    // Runs before a tool changes the model (the window saves its undo step);
    // false leaves the model as it is.
    void setEditGuard(std::function<bool()> guard) { m_editGuard = std::move(guard); }

    // The line in the view's corner: what the last edit did, else what the
    // running tool wants next, else the window's own hint.
    QString hint() const;
    // A hint of the window's own tools (the trimming panel); empty for none.
    void setWindowHint(const QString &text);

    // The model point under a pixel of this widget, none for a miss.
    std::optional<mesh::Vec3> pickAt(const QPointF &pixel) const;
    // Where a model point lands, in pixels of this widget.
    QPointF toPixel(const mesh::Vec3 &point) const;

    // What the display shows now, at its own size.
    QImage grabFrame();

signals:
    // A click without a drag: the point hit, or hit false for a miss.
    void clicked(const QPointF &pixel, bool hit, const mesh::Vec3 &point);
    // The OpenGL display put a new frame on the screen.
    void frameSwapped();
    // "v" then "g": the grid window of this view.
    void gridWindowRequested();
    // A 2D editing tool changed the model; the text says what it removed.
    void edited(const QString &what);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTracking();
    void startEditTool(EditTool tool);
    void setSelection(mesh::TriangleSelection selection);
    // Delete and "x": removes the triangles marked `chosen` from item 0.
    bool removeFromFoot(const mesh::TriangleSelection &chosen, const QString &nothingText);
    void closeOutline();
    void cutWithOutline();
    std::vector<mesh::PixelPoint> outlinePixels() const;
    void say(const QString &message);

    mesh::Model m_model;
    mesh::Camera m_camera;
    mesh::SceneGrid m_grid;
    std::optional<mesh::Plane> m_displayPlane;
    MeasureTool m_measure;
    MeasureDisplay m_measureDisplay = MeasureDisplay::Static;
    QString m_textureFolder;
    bool m_shaded = true;
    bool m_axes = true;

    GlMeshView *m_gl = nullptr;
    QWidget *m_display = nullptr;

    QPointF m_pressPos;
    QPointF m_lastPos;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    Qt::KeyboardModifiers m_pressModifiers;
    bool m_dragging = false;
    bool m_zoomWindow = false;
    QRectF m_rubberBand;

    EditTool m_editTool = EditTool::None;
    mesh::TriangleSelection m_selection;
    int m_selectionGeneration = 0;
    // Kept on the view's plane, so the outline stays on the scan while the
    // view slides or zooms.
    std::vector<mesh::Vec3> m_outline;
    bool m_outlineClosed = false;
    std::function<bool()> m_editGuard;
    QString m_message; // until the next key or press
    QString m_windowHint;
    int m_pendingKey = 0; // "s" or "v", waiting for the key that follows
};

} // namespace view
