#pragma once

#include <QAccessibleWidget>

// The accessibility interface of a plain container widget (the play table):
// Qt's own, except that the controls hidden from assistive technology
// (accessibility::hideFromAssistiveTechnology) are not among its children.
class cAccessibleContainer : public QAccessibleWidget {
public:
    static constexpr const char* kHiddenProperty = "quintaraHiddenFromAssistiveTechnology";

    explicit cAccessibleContainer(QWidget* widget);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QList<QAccessibleInterface*> visibleChildren() const;
};
