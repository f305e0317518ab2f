/*
 * Gives a picture box or number label the role, checked state and value stored as dynamic
 * properties on its widget. When no role property is set, it uses the role passed to the
 * constructor. The value interface is offered only while a value property is set, and its range is
 * the game's balance limits. A picture box that takes focus gets a press action. doAction clicks
 * the box for press or toggle, so assistive technology goes through the same click path as the
 * mouse.
 */
#include "access/cAccessibleControl.h"

#include "payouts/BalanceLimits.h"
#include "windows/cPictureBox.h"

#include <QWidget>

cAccessibleControl::cAccessibleControl(QWidget* widget, QAccessible::Role fallbackRole)
    : QAccessibleWidget(widget, fallbackRole), m_fallbackRole(fallbackRole)
{
}

QAccessible::Role cAccessibleControl::role() const
{
    const QVariant role = widget()->property(kRoleProperty);
    // The property holds the role as an int, so any value set through the access module must be a
    // QAccessible::Role cast to int.
    return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : m_fallbackRole;
}

QAccessible::State cAccessibleControl::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const QVariant checked = widget()->property(kCheckedProperty);
    // Only a set checked property makes the control checkable; without it, Qt's state is returned
    // untouched.
    if (checked.isValid()) {
        state.checkable = true;
        state.checked = checked.toBool();
    }
    return state;
}

void* cAccessibleControl::interface_cast(QAccessible::InterfaceType type)
{
    // Without a value property, the value interface is refused and Qt's own answer is given.
    if (type == QAccessible::ValueInterface && widget()->property(kValueProperty).isValid())
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

bool cAccessibleControl::pressable() const
{
    // Boxes the player can click are the ones that take the keyboard focus.
    return qobject_cast<cPictureBox*>(widget()) != nullptr && widget()->focusPolicy() != Qt::NoFocus;
}

QStringList cAccessibleControl::actionNames() const
{
    QStringList names;
    if (pressable() && widget()->isEnabled())
        names << pressAction();
    names << QAccessibleWidget::actionNames();
    return names;
}

void cAccessibleControl::doAction(const QString& actionName)
{
    // Toggle is accepted as well as press, though only press is listed. A disabled or
    // non-pressable box ignores both, and neither reaches Qt's handler.
    if (actionName == pressAction() || actionName == toggleAction()) {
        if (pressable() && widget()->isEnabled())
            static_cast<cPictureBox*>(widget())->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList cAccessibleControl::keyBindingsForAction(const QString& actionName) const
{
    // Space is reported only for boxes that take focus, even when they are disabled.
    if (actionName == pressAction() && pressable())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

QVariant cAccessibleControl::currentValue() const
{
    return widget()->property(kValueProperty);
}

void cAccessibleControl::setCurrentValue(const QVariant&)
{
    // Shown values change only through play.
}

QVariant cAccessibleControl::maximumValue() const
{
    return QVariant(payouts::kHighestBalance);
}

QVariant cAccessibleControl::minimumValue() const
{
    return QVariant(payouts::kLowestBalance);
}

QVariant cAccessibleControl::minimumStepSize() const
{
    return QVariant(1);
}
