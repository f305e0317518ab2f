#pragma once

#include <QAccessible>
#include <QVariant>

class QWidget;

// How the game's own controls appear to assistive technology. Qt describes
// its standard widgets itself; the picture boxes that act as cards, buttons
// and selectors, and the labels that show numbers, get their role, state,
// actions and value from the settings below. Names and descriptions are the
// widgets' own accessibleName and accessibleDescription.
namespace accessibility {

// Puts the game's accessibility interfaces in front of Qt's own. Call once
// before the first window is built (calling again does nothing).
void installFactory();

// The role a picture box or a number label plays: Button, CheckBox,
// RadioButton, StaticText, Graphic ... (default Graphic for a picture box,
// StaticText for a label).
void setRole(QWidget* widget, QAccessible::Role role);

// Makes the control checkable and sets whether it is checked; a change is
// announced as a state change.
void setChecked(QWidget* widget, bool checked);

// The control's current value (a number); a change is announced as a value
// change. An invalid value takes the value away.
void setValue(QWidget* widget, const QVariant& value);

// Sets the accessible name; does nothing (and announces nothing) when it is
// already that name.
void setName(QWidget* widget, const QString& name);

// Leaves a control out of what assistive technology sees (it can neither be
// found nor pressed) and out of the keyboard focus chain.
void hideFromAssistiveTechnology(QWidget* widget);
bool hiddenFromAssistiveTechnology(const QWidget* widget);

}  // namespace accessibility
