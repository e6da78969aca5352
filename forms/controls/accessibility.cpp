#include "forms/controls/accessibility.h"

#include "forms/controls/form_label.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace {

bool paintsAllOfItself(const QWidget& widget)
{
    return (widget.testAttribute(Qt::WA_OpaquePaintEvent) || widget.autoFillBackground()) &&
           widget.mask().isEmpty();
}

// Nothing of `widget` can be seen: a control that paints all of itself lies over the whole of
// it. Qt's own state tells only whether a widget itself is visible.
bool isCovered(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    if (!parent || widget.isWindow())
        return false;
    bool above = false; // the children after the widget lie above it
    for (QObject* object : parent->children()) {
        if (object == &widget) {
            above = true;
            continue;
        }
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (above && sibling && !sibling->isWindow() && sibling->isVisibleTo(parent) &&
            paintsAllOfItself(*sibling) && sibling->geometry().contains(widget.geometry()))
            return true;
    }
    return false;
}

// A form's own control, and the controls it holds in the order they are seen: by their top edge,
// then their left. Qt lists a widget's children in their stacking order (raise() moves a child
// to the end), which the form builder sets back to front, so a screen reader would read them in
// an order nobody sees.
class FormAccessible : public QAccessibleWidget {
public:
    FormAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {}

    // A control beneath another is not showing (the menu page's under the show's display area).
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (isCovered(*widget()))
            state.invisible = true;
        return state;
    }

    int childCount() const override { return static_cast<int>(seenOrder().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = seenOrder();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(seenOrder().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> seenOrder() const
    {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow())
                children.append(child);
        }
        // Stable: of two controls at the same place, the one beneath comes first.
        std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return children;
    }
};

class LabelAccessible : public FormAccessible {
public:
    explicit LabelAccessible(FormLabel* label)
        : FormAccessible(label, QAccessible::StaticText)
    {}

    // Asked each time: a label may be made clickable after it was first asked about. One that
    // acts when clicked ("<< zurück") is pressed like a button, so it is one.
    QAccessible::Role role() const override
    {
        return label()->isClickable() ? QAccessible::Button : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? spokenText(label()->caption()) : name;
    }

    QStringList actionNames() const override
    {
        if (!label()->isClickable())
            return QAccessibleWidget::actionNames();
        return {pressAction()};
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && label()->isClickable())
            emit label()->clicked();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    FormLabel* label() const { return static_cast<FormLabel*>(widget()); }
};

// The program's windows, named by their titles as spoken: the blanks that spread a title over
// the title bar are not read. The main window is one as a window manager sees it, not a plain
// widget ("filler" to a screen reader).
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* window, QAccessible::Role role)
        : QAccessibleWidget(window, role)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        return spokenText(widget()->windowTitle());
    }
};

QAccessibleInterface* formAccessible(const QString& className, QObject* object)
{
    // Asked for every object screen readers come across, also ones that are no widget (a
    // QWindow) or not yet one (while their constructor runs): cast only the classes named.
    if (!object->isWidgetType())
        return nullptr;
    const auto widget = [object] {
        return static_cast<QWidget*>(object);
    };
    if (className == u"FormLabel")
        return new LabelAccessible(static_cast<FormLabel*>(object));
    if (className == u"ImageControl" || className == u"PictureBox")
        return new FormAccessible(widget(), QAccessible::Graphic);
    // The form and the frames hold controls: as Qt's own plain widgets, but in the order seen.
    if (className == u"FormSurface" || className == u"FrameControl" || className == u"ShapeControl")
        return new FormAccessible(widget(), QAccessible::Client);
    if (className == u"MainWindow")
        return new WindowAccessible(widget(), QAccessible::Window);
    if (className == u"OrderingWindow")
        return new WindowAccessible(widget(), QAccessible::Dialog);
    if (className == u"Announcer")
        return new QAccessibleWidget(widget(), QAccessible::Notification);
    return nullptr;
}

bool isArrow(const QString& word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c == u'<' || c == u'>'; });
}

} // namespace

void installFormAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void tellCoveredControls(const QWidget& cover)
{
    const QWidget* parent = cover.parentWidget();
    if (!parent)
        return;
    const bool covered = cover.isVisibleTo(parent);
    for (QObject* object : parent->children()) {
        if (object == &cover)
            break; // the children before it lie beneath it
        auto* control = qobject_cast<QWidget*>(object);
        if (!control || control->isWindow() || !control->isVisibleTo(parent) ||
            !cover.geometry().contains(control->geometry()))
            continue;
        QAccessibleEvent event(control,
                               covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
}

void describe(QWidget& control, const QString& description)
{
    if (control.accessibleDescription() != description)
        control.setAccessibleDescription(description);
}

QString spokenText(const QString& caption)
{
    QStringList words = caption.simplified().split(u' ', Qt::SkipEmptyParts);
    while (!words.isEmpty() && isArrow(words.first()))
        words.removeFirst();
    while (!words.isEmpty() && isArrow(words.last()))
        words.removeLast();
    return words.join(u' ');
}

Announcer::Announcer(QWidget* subject)
    : QWidget(subject->parentWidget())
    , subject_(subject)
{
    setObjectName(subject->objectName() + QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(QRect(subject->pos(), QSize(0, 0)));
    setVisible(false);
}

void Announcer::announce(const QString& text)
{
    // Hidden first, so that showing it again tells the new text even where it was showing.
    setVisible(false);
    move(subject_->pos()); // the form may have been drawn at another scale since
    setAccessibleName(spokenText(text));
    setVisible(true);
}

void Announcer::withdraw()
{
    setVisible(false);
}
