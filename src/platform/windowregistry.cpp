/*
 * Keeps the program's windows by name. A factory registered for a name makes the window on first
 * request, and the registry then holds it through a guarded pointer, so a window deleted elsewhere
 * reads as not loaded. show requires a factory and fits the window on screen before raising it.
 * unload closes and deletes a single window, Unload_All walks a fixed list of names, and reset
 * drops every loaded window and every factory. ProgramWindows objects declare further names, which
 * programWindowNames adds after the fixed list.
 */
#include "windowregistry.h"

#include "programhooks.h"
#include "screenfit.h"

#include <algorithm>
#include <vector>

namespace {

// Made by the first declaration, so it outlives every one of them.
std::vector<const ProgramWindows *> &declaredWindows()
{
    static std::vector<const ProgramWindows *> all;
    return all;
}

} // namespace

ProgramWindows::ProgramWindows(std::function<QStringList()> names)
    : m_names(std::move(names))
{
    // Each declaration adds itself here and removes itself in its destructor, so the list holds
    // only live declarations.
    declaredWindows().push_back(this);
}

ProgramWindows::~ProgramWindows()
{
    std::vector<const ProgramWindows *> &all = declaredWindows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

QStringList programWindowNames()
{
    QStringList names = WindowRegistry::unloadOrder();
    for (const ProgramWindows *declared : declaredWindows())
        names << declared->names();
    // A name found both in the fixed list and in a declaration stays only at its first place.
    names.removeDuplicates();
    return names;
}

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerFactory(const QString &name, Factory factory)
{
    // An empty factory removes the name's factory; a window already loaded under that name stays
    // loaded.
    if (factory)
        m_factories.insert(name, std::move(factory));
    else
        m_factories.remove(name);
}

bool WindowRegistry::hasFactory(const QString &name) const
{
    return m_factories.contains(name);
}

QWidget *WindowRegistry::loaded(const QString &name) const
{
    // An unknown name, or a window already deleted, gives nullptr.
    return m_windows.value(name).data();
}

QList<QWidget *> WindowRegistry::loadedWindows() const
{
    QStringList names = m_windows.keys();
    // Sorted by name, so the order does not depend on how the container orders its keys.
    names.sort();
    QList<QWidget *> windows;
    for (const QString &name : std::as_const(names))
        if (QWidget *window = loaded(name))
            windows << window;
    return windows;
}

QWidget *WindowRegistry::window(const QString &name)
{
    const auto factory = m_factories.constFind(name);
    // Without a factory only an already loaded window is returned; nothing is made.
    if (factory == m_factories.constEnd())
        return loaded(name);
    return loadedOrMade(name, *factory);
}

QWidget *WindowRegistry::loadedOrMade(const QString &name, const Factory &make)
{
    if (QWidget *existing = loaded(name))
        return existing;
    // Record the window before its load finishes is impossible here: the
    // factory runs the whole load, so a window that asks for itself while
    // loading would be created twice. Windows must not do that.
    QWidget *created = make();
    if (created) {
        // An unnamed window takes its registry name, e.g. "FootSize", as its object name.
        if (created->objectName().isEmpty())
            created->setObjectName(name);
        // A factory that returns nullptr records nothing, so the next request calls it again.
        m_windows.insert(name, created);
    }
    return created;
}

QWidget *WindowRegistry::show(const QString &name)
{
    const auto factory = m_factories.constFind(name);
    return show(name, factory == m_factories.constEnd() ? Factory() : *factory);
}

QWidget *WindowRegistry::show(const QString &name, const Factory &make)
{
    if (!hasFactory(name))
        missingHook(QStringLiteral("the window \"%1\"").arg(name));
    // A factory may decline (a tool window whose drawing is not open says
    // so itself and makes nothing).
    QWidget *shown = loadedOrMade(name, make);
    // bringToFront ignores a null window, so a factory that declined shows nothing.
    bringToFront(shown);
    return shown;
}

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    // Fitted before show, so the window never appears partly off screen.
    fitOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void WindowRegistry::unload(const QString &name)
{
    QPointer<QWidget> window = m_windows.take(name);
    if (!window)
        return;
    // Closed before deletion so its close handling runs; if closing already deleted it, the
    // guarded pointer is null and the delete does nothing.
    window->close();
    delete window.data();
}

const QStringList &WindowRegistry::unloadOrder()
{
    static const QStringList order = {
        QStringLiteral("AboutForm"),   QStringLiteral("BlockForm1"),   QStringLiteral("BlockForm2"),
        QStringLiteral("Brighten"),    QStringLiteral("Browser"),      QStringLiteral("DepthForm"),
        QStringLiteral("DistForm"),    QStringLiteral("dlgNumInput"),  QStringLiteral("dlgStdInput"),
        QStringLiteral("FootSize"),    QStringLiteral("Form1"),        QStringLiteral("Form2"),
        QStringLiteral("GraphicForm"), QStringLiteral("GraphicForm2"), QStringLiteral("GridForm1"),
        QStringLiteral("GridForm2"),   QStringLiteral("Help1"),        QStringLiteral("OptionForm"),
        QStringLiteral("PdfForm"),     QStringLiteral("ScaleForm"),    QStringLiteral("ScaleForm2"),
        QStringLiteral("ScanForm"),    QStringLiteral("ScriptForm1"),  QStringLiteral("VecOption"),
        QStringLiteral("VCdrawForm"),  QStringLiteral("VCeditForm"),   QStringLiteral("VCfilesForm"),
        QStringLiteral("VCinfoForm"),  QStringLiteral("VCsizeForm"),   QStringLiteral("VCutilForm"),
        QStringLiteral("VCviewForm"),
    };
    return order;
}

void WindowRegistry::Unload_All()
{
    // Names that are not loaded are skipped; windows loaded under names outside this list stay.
    for (const QString &name : unloadOrder())
        unload(name);
}

void WindowRegistry::reset()
{
    // The keys are copied first, because unload takes entries out of the map during the loop.
    const auto names = m_windows.keys();
    for (const QString &name : names)
        unload(name);
    m_factories.clear();
}
