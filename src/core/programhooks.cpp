#include "programhooks.h"

#include "errors.h"

#include <QtGlobal>

#include <algorithm>

namespace {

constexpr int kMissingHook = 91; // an object that was never set

// Made by the first hook's constructor, so it outlives every hook (objects
// go in the reverse order of their making) and each can leave it.
std::vector<ProgramHookBase *> &hooks()
{
    static std::vector<ProgramHookBase *> all;
    return all;
}

} // namespace

void missingHook(const QString &hook)
{
    const QString description = QStringLiteral("A part of the program is missing: %1.").arg(hook);
    qCritical("%s", qUtf8Printable(description));
    throw SolvaneError(kMissingHook, description);
}

ProgramHookBase::ProgramHookBase(QString name)
    : m_name(std::move(name))
{
    hooks().push_back(this);
}

ProgramHookBase::~ProgramHookBase()
{
    std::vector<ProgramHookBase *> &all = hooks();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<ProgramHookBase *> &programHooks()
{
    return hooks();
}
