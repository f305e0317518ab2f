/*
 * Filters Qt's child list of a container widget so that children whose widget carries the hidden
 * property are left out. visibleChildren rebuilds the filtered list on every query. childCount,
 * child and indexOfChild all index into that same list, so their indices agree with each other.
 * childAt checks the child it hits directly instead.
 */
#include "access/cAccessibleContainer.h"

#include <QWidget>

// A top-level widget reports the Window role, and any other widget reports Client.
cAccessibleContainer::cAccessibleContainer(QWidget* widget)
    : QAccessibleWidget(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Client)
{
}

QList<QAccessibleInterface*> cAccessibleContainer::visibleChildren() const
{
    QList<QAccessibleInterface*> children;
    const int all = QAccessibleWidget::childCount();
    children.reserve(all);
    for (int i = 0; i < all; ++i) {
        QAccessibleInterface* child = QAccessibleWidget::child(i);
        if (child == nullptr)
            continue;
        const QObject* object = child->object();
        if (object != nullptr && object->property(kHiddenProperty).toBool())
            continue;
        children.append(child);
    }
    return children;
}

int cAccessibleContainer::childCount() const
{
    return static_cast<int>(visibleChildren().size());
}

QAccessibleInterface* cAccessibleContainer::child(int index) const
{
    const QList<QAccessibleInterface*> children = visibleChildren();
    return index >= 0 && index < children.size() ? children[index] : nullptr;
}

int cAccessibleContainer::indexOfChild(const QAccessibleInterface* child) const
{
    return static_cast<int>(visibleChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}

QAccessibleInterface* cAccessibleContainer::childAt(int x, int y) const
{
    QAccessibleInterface* found = QAccessibleWidget::childAt(x, y);
    // A hit on a hidden child reports nothing and does not fall back to the container itself.
    if (found != nullptr && found->object() != nullptr && found->object()->property(kHiddenProperty).toBool())
        return nullptr;
    return found;
}
