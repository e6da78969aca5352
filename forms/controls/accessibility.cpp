#include "forms/controls/accessibility.h"

#include "forms/controls/form_label.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"

#include <QAccessibleWidget>

namespace {

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(FormLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {}

    // Asked each time: a label may be made clickable after it was first asked about.
    QAccessible::Role role() const override
    {
        return label()->isClickable() ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString name = widget()->accessibleName();
        // Line breaks and the blanks that lay the caption out read as single blanks.
        return name.isEmpty() ? label()->caption().simplified() : name;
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

QAccessibleInterface* formAccessible(const QString& className, QObject* object)
{
    if (className == u"FormLabel")
        return new LabelAccessible(static_cast<FormLabel*>(object));
    if (className == u"ImageControl" || className == u"PictureBox")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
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
