#pragma once

#include <QString>

#include <utility>
#include <vector>

// The hooks through which one part of the program calls another are
// installed when the parts are joined at start-up. Reaching one that nobody
// installed is a fault of the program, never of what the user did: it is
// logged as critical and raised as a SolvaneError, so the command's handler
// shows "Error: ..." and a test that reaches it sees the failure.
// `hook` names what is missing: "the soft job commands".
[[noreturn]] void missingHook(const QString &hook);

// One hook, as the part that calls it holds it. Every hook is listed in
// programHooks() for as long as it exists, so the program's check of its
// joined parts finds each one without a list kept beside them: a hook is
// one object at namespace scope in the part that calls it.
class ProgramHookBase
{
public:
    ProgramHookBase(const ProgramHookBase &) = delete;
    ProgramHookBase &operator=(const ProgramHookBase &) = delete;

    // What the hook is, as missingHook names it: "the soft job commands".
    const QString &name() const { return m_name; }
    virtual bool installed() const = 0;
    // Empties the hook, as it is until something installs it (tests).
    virtual void uninstall() = 0;

protected:
    explicit ProgramHookBase(QString name);
    ~ProgramHookBase();

private:
    QString m_name;
};

// Every hook of the program, in the order they were made.
const std::vector<ProgramHookBase *> &programHooks();

// A hook holding a T that tests true once installed: a std::function or a
// smart pointer.
template <typename T>
class ProgramHook final : public ProgramHookBase
{
public:
    explicit ProgramHook(QString name)
        : ProgramHookBase(std::move(name))
    {}

    bool installed() const override { return static_cast<bool>(m_value); }
    void uninstall() override { m_value = T(); }
    void install(T value) { m_value = std::move(value); }

    // missingHook when nothing was installed: a command that needs the
    // hook asks before it changes anything.
    void require() const
    {
        if (!installed())
            missingHook(name());
    }

    // What was installed; missingHook when nothing was.
    const T &get() const
    {
        require();
        return m_value;
    }

private:
    T m_value{};
};
