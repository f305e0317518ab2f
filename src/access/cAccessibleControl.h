#pragma once

#include <QAccessibleWidget>

// The accessibility interface of the game's picture boxes and number labels:
// a role, a checked state and a value set by the access module (see
// accessibility::setRole, setChecked and setValue), and for a picture box that acts
// as a button a press action that clicks it as the mouse or the keyboard
// would.
class cAccessibleControl : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    static constexpr const char* kRoleProperty = "quintaraAccessibleRole";
    static constexpr const char* kCheckedProperty = "quintaraAccessibleChecked";
    static constexpr const char* kValueProperty = "quintaraAccessibleValue";

    cAccessibleControl(QWidget* widget, QAccessible::Role fallbackRole);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    bool pressable() const;

    QAccessible::Role m_fallbackRole;
};
