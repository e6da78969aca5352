// GLib's headers use "signals" as a name, which Qt's keywords make a macro: they come first.
// clang-format off
#include <atspi/atspi.h>
// clang-format on

#include "e2e/screen_reader.h"

#include <QTest>

#include <array>

namespace {

// Each of these four types is registered in the constructor and deregistered in the destructor.
const std::array<const char*, 4> eventTypes = {
    "object:state-changed:showing", "object:state-changed:focused",
    "object:property-change:accessible-name", "object:property-change:accessible-description"};

// A string the library hands over, freed here.
QString taken(gchar* text)
{
    // When the library returns null, the result is an empty string; g_free is then called with
    // null.
    const QString s = QString::fromUtf8(text ? text : "");
    g_free(text);
    return s;
}

QString nameOf(AtspiAccessible* a)
{
    return taken(atspi_accessible_get_name(a, nullptr));
}

QString roleOf(AtspiAccessible* a)
{
    return taken(atspi_accessible_get_role_name(a, nullptr));
}

QString descriptionOf(AtspiAccessible* a)
{
    return taken(atspi_accessible_get_description(a, nullptr));
}

// Copies the object and, recursively, its whole subtree depth first into plain values. Each state
// set, interface, extents rectangle and child reference is released once read, so the returned
// Node holds no AT-SPI object. Where an interface is missing, the fields keep their defaults: not
// showing, not focused, an empty rectangle, no actions.
ScreenReader::Node snapshot(AtspiAccessible* a)
{
    ScreenReader::Node node;
    node.path = QString::fromUtf8(ATSPI_OBJECT(a)->path);
    node.role = roleOf(a);
    node.name = nameOf(a);
    node.description = descriptionOf(a);
    if (AtspiStateSet* states = atspi_accessible_get_state_set(a)) {
        node.showing = atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
        node.focused = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
        g_object_unref(states);
    }
    if (AtspiComponent* component = atspi_accessible_get_component_iface(a)) {
        if (AtspiRect* r =
                atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
            node.extents = QRect(r->x, r->y, r->width, r->height);
            g_free(r);
        }
        g_object_unref(component);
    }
    if (AtspiAction* action = atspi_accessible_get_action_iface(a)) {
        const gint count = atspi_action_get_n_actions(action, nullptr);
        for (gint i = 0; i < count; ++i)
            node.actions << taken(atspi_action_get_action_name(action, i, nullptr));
        g_object_unref(action);
    }
    const gint count = atspi_accessible_get_child_count(a, nullptr);
    for (gint i = 0; i < count; ++i) {
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(a, i, nullptr)) {
            node.children << snapshot(child);
            g_object_unref(child);
        }
    }
    return node;
}

} // namespace

// Pre-order: each node comes before its children. The list is built anew on every call, so each
// call walks the whole subtree.
QList<const ScreenReader::Node*> ScreenReader::Node::all() const
{
    QList<const Node*> nodes{this};
    for (const Node& child : children)
        nodes << child.all();
    return nodes;
}

const ScreenReader::Node* ScreenReader::Node::find(const QString& wanted) const
{
    // find() scans all() in order, so the first match in reading order wins.
    for (const Node* node : all())
        if (node->name == wanted)
            return node;
    return nullptr;
}

ScreenReader::ScreenReader()
{
    // When the library cannot start, listener_ stays null and isListening() reports false.
    if (atspi_init() < 0)
        return;
    // The lambda captures nothing, so it can convert to the plain function pointer the library
    // expects; `this` is passed along as its user data.
    AtspiEventListener* listener = atspi_event_listener_new(
        [](AtspiEvent* event, void* self) { receive(event, self); }, this, nullptr);
    for (const char* type : eventTypes) {
        // If any registration fails, the listener is released and listener_ stays null, so the
        // destructor does nothing.
        if (!atspi_event_listener_register(listener, type, nullptr)) {
            g_object_unref(listener);
            return;
        }
    }
    listener_ = listener;
}

ScreenReader::~ScreenReader()
{
    // Without a listener there is nothing to deregister, and atspi_exit() is left out as well.
    if (!listener_)
        return;
    auto* listener = static_cast<AtspiEventListener*>(listener_);
    for (const char* type : eventTypes)
        atspi_event_listener_deregister(listener, type, nullptr);
    g_object_unref(listener);
    atspi_exit();
}

void ScreenReader::receive(void* data, void* self)
{
    auto* event = static_cast<AtspiEvent*>(data);
    // detail1 carries 1 or 0 for state changes. Role, name and description are read from the
    // source right away, because the object may change or disappear later.
    Heard heard{.type = QString::fromUtf8(event->type), .detail = event->detail1};
    if (event->source) {
        heard.role = roleOf(event->source);
        heard.name = nameOf(event->source);
        heard.description = descriptionOf(event->source);
    }
    static_cast<ScreenReader*>(self)->heard_.append(heard);
    // The event is freed once its fields have been copied.
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

qsizetype ScreenReader::waitFor(const std::function<bool(const Heard&)>& wanted, qsizetype from,
                                int timeoutMs)
{
    qsizetype found = -1;
    (void)QTest::qWaitFor(
        [&] {
            for (qsizetype i = from; i < heard_.size(); ++i) {
                if (wanted(heard_.at(i))) {
                    found = i;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

QList<ScreenReader::Node> ScreenReader::windows(const QString& application) const
{
    QList<Node> found;
    // Only desktop 0 is searched. Applications are matched by their exact name, and the children
    // of a matching application are its windows.
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop)
        return found;
    const gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!app)
            continue;
        if (nameOf(app) == application)
            found << snapshot(app).children;
        g_object_unref(app);
    }
    g_object_unref(desktop);
    return found;
}
