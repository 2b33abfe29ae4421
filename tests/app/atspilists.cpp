// Reads the drop-down lists of one window of a running program over the
// accessibility bus, as a screen reader finds them: without opening any.
//
//   solvane_atspi_lists <bus address> <process id> <window name>
//
// Prints a JSON array with one object per list: its name, whether it is
// editable and expanded, the text it gives (its own text, else its edit
// box's) and the entries of its popup list that are selected. Exit code 0
// when the window was read, 1 with a reason on stderr otherwise.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <cstdio>
#include <stdexcept>

namespace {

// Accessible states, by their bit in the state set.
constexpr int kEditable = 7;
constexpr int kExpanded = 10;
constexpr int kSelected = 23;

// Role names compared verbatim with the reply of GetRoleName. walk neither records nor descends
// into an object with one of these roles, so a large table or menu costs one call instead of one
// per cell or item.
const QStringList kHoldsNoList = {
    QStringLiteral("table"),       QStringLiteral("tree table"),   QStringLiteral("tree"),
    QStringLiteral("list"),        QStringLiteral("menu bar"),     QStringLiteral("menu"),
    QStringLiteral("push button"), QStringLiteral("label"),        QStringLiteral("text"),
    QStringLiteral("check box"),   QStringLiteral("radio button"), QStringLiteral("spin button"),
    QStringLiteral("scroll bar"),  QStringLiteral("slider"),       QStringLiteral("progress bar"),
    QStringLiteral("separator"),
};

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kText = QStringLiteral("org.a11y.atspi.Text");

// One accessible object as the bus addresses it: the bus name of the connection that owns it and
// its object path. Every Reader query is sent to this pair.
struct Node
{
    QString service;
    QString path;
};

// Each query is one blocking D-Bus call on a private connection. A reply that is not a normal
// reply throws with the method, path and error text, so callers get either a value or an exception
// that main turns into exit code 1.
class Reader
{
public:
    // The connection is opened under the name "reader" and closed by that name in the destructor;
    // copying is deleted so only one object ever closes it.
    explicit Reader(const QString &address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("reader")))
    {
        if (!m_bus.isConnected())
            throw std::runtime_error("cannot connect to the accessibility bus at " + address.toStdString());
    }
    ~Reader() { QDBusConnection::disconnectFromBus(m_bus.name()); }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // The program's root on the bus, once its accessibility has joined the
    // registry; it joins a little after the program starts.
    Node application(uint pid)
    {
        // Polls for up to 20 seconds, sleeping 50 ms between passes. Each pass rereads the
        // registry's children, since the list grows as programs join, and asks the bus which
        // process owns each one. The deadline is tested after a full pass, so at least one pass
        // always runs.
        const QDeadlineTimer deadline(20000);
        for (;;) {
            const Node root{QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/accessible/root")};
            for (const Node &app : children(root))
                if (processOf(app.service) == pid)
                    return app;
            if (deadline.hasExpired())
                throw std::runtime_error("the program (process " + std::to_string(pid)
                                         + ") did not join the accessibility registry");
            QThread::msleep(50);
        }
    }

    QList<Node> children(const Node &node)
    {
        const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetChildren"));
        QList<Node> out;
        const QDBusArgument array = reply.arguments().value(0).value<QDBusArgument>();
        array.beginArray();
        while (!array.atEnd()) {
            QString service;
            QDBusObjectPath path;
            array.beginStructure();
            array >> service >> path;
            array.endStructure();
            out.append({service, path.path()});
        }
        array.endArray();
        return out;
    }

    QString name(const Node &node)
    {
        // Name is a property rather than a method, so it is read through the standard Properties
        // interface, whose reply wraps the value in a variant.
        const QDBusMessage reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {kAccessible, QStringLiteral("Name")});
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    QString role(const Node &node)
    {
        return call(node, kAccessible, QStringLiteral("GetRoleName")).arguments().value(0).toString();
    }

    bool has(const Node &node, int state)
    {
        const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetState"));
        // GetState returns the state set as 32-bit words; state n is bit n % 32 of word n / 32.
        // For kSelected (23) that is word 0, mask 1u << 23. A word beyond the reply's length reads
        // as unset.
        const QList<uint> words = qdbus_cast<QList<uint>>(reply.arguments().value(0));
        const int word = state / 32;
        return word < words.size() && (words[word] & (1u << (state % 32)));
    }

    // The whole text of an object with a text, null for one without.
    QJsonValue text(const Node &node)
    {
        // GetInterfaces is asked first because GetText on an object without the Text interface
        // gets an error reply, which call would turn into an exception.
        const QStringList interfaces =
            call(node, kAccessible, QStringLiteral("GetInterfaces")).arguments().value(0).toStringList();
        if (!interfaces.contains(kText))
            return QJsonValue::Null;
        return call(node, kText, QStringLiteral("GetText"), {0, -1}).arguments().value(0).toString();
    }

private:
    uint processOf(const QString &service)
    {
        // Asks the bus daemon for the process id behind a connection. An error reply gives 0
        // instead of throwing, so one entry that cannot be looked up does not end the search in
        // application.
        const QDBusMessage reply =
            m_bus.call(QDBusMessage::createMethodCall(
                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"))
                       << service);
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
    }

    QDBusMessage call(const Node &node, const QString &interface, const QString &method,
                      const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        message.setArguments(arguments);
        // Blocks for at most 10 seconds; a timeout also comes back as a non-reply message and so
        // throws below.
        const QDBusMessage reply = m_bus.call(message, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage)
            throw std::runtime_error(
                (method + QStringLiteral(" on ") + node.path + QStringLiteral(": ") + reply.errorMessage())
                    .toStdString());
        return reply;
    }

    QDBusConnection m_bus;
};

// Walks an accessible tree depth first and keeps one JSON object per combo box, in the order the
// walk meets them; one collector can walk several windows into the same array.
class ListCollector
{
public:
    explicit ListCollector(Reader &reader)
        : m_reader(reader)
    {}

    // A combo box is recorded and not descended into, because read already handles its popup list
    // and edit box.
    void walk(const Node &node)
    {
        const QString role = m_reader.role(node);
        if (role == QLatin1String("combo box")) {
            m_lists.append(read(node));
            return;
        }
        // Controls that hold no list: what they hold is theirs (a table's
        // cells, a menu's items, a button's face).
        if (kHoldsNoList.contains(role))
            return;
        for (const Node &child : m_reader.children(node))
            walk(child);
    }

    QJsonArray lists() const { return m_lists; }

private:
    // Fills name, editable, expanded and text, then scans the children: entries of a child with
    // role list add their names when selected, and while text is still null any other child's text
    // is tried. Example: an editable box without its own Text interface starts with text null, its
    // edit box child then supplies the typed text, and later children are skipped.
    QJsonObject read(const Node &combo)
    {
        QJsonObject out{{QStringLiteral("name"), m_reader.name(combo)},
                        {QStringLiteral("editable"), m_reader.has(combo, kEditable)},
                        {QStringLiteral("expanded"), m_reader.has(combo, kExpanded)},
                        {QStringLiteral("text"), m_reader.text(combo)}};
        QJsonArray selected;
        for (const Node &child : m_reader.children(combo)) {
            const QString role = m_reader.role(child);
            if (role == QLatin1String("list")) {
                for (const Node &entry : m_reader.children(child))
                    if (m_reader.has(entry, kSelected))
                        selected.append(m_reader.name(entry));
            } else if (out.value(QStringLiteral("text")).isNull()) {
                // An editable list tells its entry through its edit box.
                out.insert(QStringLiteral("text"), m_reader.text(child));
            }
        }
        out.insert(QStringLiteral("selected"), selected);
        return out;
    }

    // Held by reference: main declares the Reader before the collector, so the reader outlives it.
    Reader &m_reader;
    QJsonArray m_lists;
};

} // namespace

// Finds the program by process id, then walks every top-level child whose name equals the third
// argument; several windows of that name all go into one array, and no match at all is an error.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: solvane_atspi_lists <bus address> <process id> <window name>\n", stderr);
        return 1;
    }
    try {
        Reader reader(args[1]);
        const Node program = reader.application(args[2].toUInt());
        bool found = false;
        ListCollector collector(reader);
        for (const Node &window : reader.children(program)) {
            if (reader.name(window) != args[3])
                continue;
            found = true;
            collector.walk(window);
        }
        if (!found)
            throw std::runtime_error("no window named \"" + args[3].toStdString() + "\" on the bus");
        // Compact JSON with no trailing newline.
        std::fputs(QJsonDocument(collector.lists()).toJson(QJsonDocument::Compact).constData(), stdout);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "solvane_atspi_lists: %s\n", e.what());
        return 1;
    }
}
