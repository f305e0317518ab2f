#include "access/Accessibility.h"

#include "access/cAccessibleContainer.h"
#include "access/cAccessibleControl.h"

#include <QLabel>
#include <QWidget>

#include "windows/cPictureBox.h"

namespace accessibility {

namespace {

QAccessibleInterface* gameInterfaces(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (auto* box = qobject_cast<cPictureBox*>(widget))
        return new cAccessibleControl(box, QAccessible::Graphic);
    if (qobject_cast<QLabel*>(widget) && widget->property(cAccessibleControl::kRoleProperty).isValid())
        return new cAccessibleControl(widget, QAccessible::StaticText);
    // Plain container widgets (the table itself) leave out the controls
    // hidden from assistive technology. Qt asks for the most derived class
    // first, so only widgets without an interface of their own get here.
    if (className == QLatin1String("QWidget"))
        return new cAccessibleContainer(widget);
    return nullptr;
}

}  // namespace

void installFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(gameInterfaces);
}

void setRole(QWidget* widget, QAccessible::Role role)
{
    widget->setProperty(cAccessibleControl::kRoleProperty, static_cast<int>(role));
    // A label described before it was given a role keeps Qt's own interface
    // until that is let go; the next request then makes the game's.
    if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(widget)) {
        if (dynamic_cast<cAccessibleControl*>(existing) == nullptr)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

void setChecked(QWidget* widget, bool checked)
{
    const QVariant before = widget->property(cAccessibleControl::kCheckedProperty);
    if (before.isValid() && before.toBool() == checked)
        return;
    widget->setProperty(cAccessibleControl::kCheckedProperty, checked);
    QAccessible::State changed;
    changed.checked = true;
    if (!before.isValid())
        changed.checkable = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void setValue(QWidget* widget, const QVariant& value)
{
    if (widget->property(cAccessibleControl::kValueProperty) == value)
        return;
    widget->setProperty(cAccessibleControl::kValueProperty, value);
    if (value.isValid()) {
        QAccessibleValueChangeEvent event(widget, value);
        QAccessible::updateAccessibility(&event);
    }
}

void setName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void hideFromAssistiveTechnology(QWidget* widget)
{
    widget->setProperty(cAccessibleContainer::kHiddenProperty, true);
    widget->setFocusPolicy(Qt::NoFocus);
    // The parent leaves it out of its children only through the game's
    // container interface; one Qt made before is let go.
    if (QWidget* parent = widget->parentWidget()) {
        QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(parent);
        if (existing != nullptr && dynamic_cast<cAccessibleContainer*>(existing) == nullptr
            && existing->object() == parent)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

bool hiddenFromAssistiveTechnology(const QWidget* widget)
{
    return widget->property(cAccessibleContainer::kHiddenProperty).toBool();
}

}  // namespace accessibility
