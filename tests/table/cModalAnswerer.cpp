/*
 * Polls for the active modal widget every 5 ms and hands each new one to the next queued step. The
 * expect helpers build those steps: each checks the window's kind or object name, records texts
 * where asked, and answers through calls posted to the event loop. A mismatch, or a window with no
 * step left, goes to the problem list and the window is rejected.
 */
#include "cModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

void clickLater(QAbstractButton* button)
{
    // Queued so the click runs from the event loop after the step returns, instead of blocking
    // inside poll when it opens another modal window.
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

void enterLater(QWidget* widget)
{
    // The widget is the timer's context, so the key press is dropped if the widget is destroyed
    // first.
    QTimer::singleShot(0, widget, [widget] { QTest::keyClick(widget, Qt::Key_Return); });
}

}  // namespace

cModalAnswerer::cModalAnswerer()
{
    // Nested event loops service timers too, so poll keeps running while a command waits on a
    // modal window.
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &cModalAnswerer::poll);
    m_timer.start();
}

void cModalAnswerer::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A window stays on top until its posted answer runs, so m_answered keeps it from taking a
    // second step; as a QPointer it clears itself when that window is deleted.
    if (!modal || !modal->isVisible() || modal == m_answered)
        return;
    m_answered = modal;
    if (m_steps.empty()) {
        note(QStringLiteral("unexpected modal window %1").arg(modal->objectName()));
        // Only a QDialog can be rejected; another kind of modal widget is just noted.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // Popped before running, so a window the answer opens meets the following step.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(modal);
}

void cModalAnswerer::expectMessage()
{
    expect([this](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            note(QStringLiteral("expected a message box, found %1").arg(modal->objectName()));
            QMetaObject::invokeMethod(qobject_cast<QDialog*>(modal), &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        m_messages << box->text();
        m_captions << box->windowTitle();
        // Extra buttons or an icon are noted, but OK is still pressed.
        if (box->buttons().size() != 1 || box->icon() != QMessageBox::NoIcon)
            note(QStringLiteral("the message box has more than an OK button, or an icon"));
        clickLater(box->button(QMessageBox::Ok));
    });
}

void cModalAnswerer::expectReset(const QString& typed, bool useEnter)
{
    expect([this, typed, useEnter](QWidget* modal) {
        if (modal->objectName() != QLatin1String("frmResetBalance")) {
            note(QStringLiteral("expected the Reset Balance dialog, found %1").arg(modal->objectName()));
            QMetaObject::invokeMethod(qobject_cast<QDialog*>(modal), &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        // With useEnter the Return key goes to the line edit instead of a click on cmdOK.
        auto* text = modal->findChild<QLineEdit*>(QStringLiteral("txtCreds"));
        text->setText(typed);
        if (useEnter)
            enterLater(text);
        else
            clickLater(modal->findChild<QPushButton*>(QStringLiteral("cmdOK")));
    });
}

void cModalAnswerer::expectResetCancel()
{
    expect([this](QWidget* modal) {
        if (modal->objectName() != QLatin1String("frmResetBalance")) {
            note(QStringLiteral("expected the Reset Balance dialog, found %1").arg(modal->objectName()));
            QMetaObject::invokeMethod(qobject_cast<QDialog*>(modal), &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        clickLater(modal->findChild<QPushButton*>(QStringLiteral("cmdCancel")));
    });
}

void cModalAnswerer::expectEnterIn(const QString& objectName)
{
    expect([this, objectName](QWidget* modal) {
        if (modal->objectName() != objectName) {
            note(QStringLiteral("expected %1, found %2").arg(objectName, modal->objectName()));
            QMetaObject::invokeMethod(qobject_cast<QDialog*>(modal), &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        // Falls back to the dialog itself when nothing inside has focus.
        enterLater(modal->focusWidget() ? modal->focusWidget() : modal);
    });
}

void cModalAnswerer::expectLeaveQuestion(const QString& buttonName)
{
    expect([this, buttonName](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || box->objectName() != QLatin1String("leaveQuestion")) {
            note(QStringLiteral("expected the question before leaving, found %1").arg(modal->objectName()));
            QMetaObject::invokeMethod(qobject_cast<QDialog*>(modal), &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        m_messages << box->text();
        m_captions << box->windowTitle();
        if (buttonName.isEmpty()) {
            // Return presses the box's default button.
            enterLater(box);
            return;
        }
        auto* button = box->findChild<QPushButton*>(buttonName);
        // A missing button is noted and the box rejected rather than left open.
        if (!button) {
            note(QStringLiteral("the question before leaving has no button %1").arg(buttonName));
            QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        clickLater(button);
    });
}
