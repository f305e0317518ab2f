#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

// Answers the modal windows a command opens, one queued step per window, in
// order: a step receives the window now on top and acts on it. Steps act
// through queued calls, so that a window opened by the answer itself (a
// message box over the Reset Balance dialog) gets its own turn. A modal
// window that finds no step left is closed and recorded as unexpected, so a
// test fails instead of hanging.
class cModalAnswerer : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(QWidget*)>;

    cModalAnswerer();

    void expect(Step step) { m_steps.push_back(std::move(step)); }
    bool allAnswered() const { return m_steps.empty(); }
    // Texts of the message boxes answered, in order.
    const QStringList& messages() const { return m_messages; }
    const QStringList& problems() const { return m_problems; }

    // A message box: records its text and caption and presses OK.
    void expectMessage();
    // The Reset Balance dialog: types text and presses OK (Enter when
    // useEnter is set).
    void expectReset(const QString& typed, bool useEnter = false);
    // The Reset Balance dialog: presses Cancel.
    void expectResetCancel();
    // A dialog of the given object name: presses Enter in it.
    void expectEnterIn(const QString& objectName);
    // The question asked when the table closes with its balance not saved:
    // records its text and presses the button of the given object name
    // ("cmdLeaveCashOut", "cmdQuitWithoutSaving", "cmdLeaveCancel"), or Enter
    // for an empty name (the default button).
    void expectLeaveQuestion(const QString& buttonName);

    QStringList m_captions;

private:
    void poll();
    void note(const QString& problem) { m_problems << problem; }

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_answered;
    QStringList m_messages;
    QStringList m_problems;
};
