#pragma once

#include "analysis/HoldAdvice.h"
#include "snapshots/cHandSnapshot.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;
class cChartWorker;
class cKeyboardPlay;
class cReturnWorker;
class cTableInterface;
class frmAbout;

// The strategy trainer beside the play table, wired to it by its signals:
//  - Hint (the "Hint" button or the H key, while a hand is dealt) marks the
//    cards of the best hold without holding them and shows what the best
//    hold and the player's holds are worth;
//  - Trainer mode (a switch kept in the settings store under "Trainer")
//    stops a draw that gives up expected return and offers to draw anyway
//    or to go back to the holds;
//    and, once the game's strategy charts are known, says by the full chart
//    which line the player's hold follows and which line the chart plays;
//  - the current game's exact return, worked out once in the background,
//    shows in the pay table's tool tip and in the About box;
//  - keyboard play (cKeyboardPlay).
// Its controls sit in the table's areas for them (cTableArea); the table's
// own controls keep their places, captions, keys and keyboard order.
class cTrainer : public QObject {
    Q_OBJECT
public:
    // The settings key of Trainer mode.
    static constexpr const char* kTrainerKey = "Trainer";

    // Becomes a child of the table's window.
    explicit cTrainer(cTableInterface& table);
    ~cTrainer() override;

    // How the trainer asks whether to draw anyway: true to draw. By default
    // a message box with "Draw anyway" and "Change holds".
    using DrawQuestion = std::function<bool(const QString& text)>;
    void setDrawQuestion(DrawQuestion question);

    bool trainerMode() const;
    void setTrainerMode(bool on);

    // Shows the hint for the dealt hand; false when no hand is dealt.
    bool showHint();
    bool hintShown() const { return m_hintShown; }

    // True once the strategy charts of the game in play are known: a
    // warning then also says which chart lines the holds follow.
    bool chartsKnown() const;

    // The sentence about the current game's exact return, as the pay
    // table's tool tip shows it, and the shorter line of the About box.
    QString playedName() const;
    QString returnSentence() const;
    QString returnLine() const;

private:
    // The current game's exact return in percent with four decimals, once known.
    std::optional<QString> knownReturnPercent() const;
    void placeControls();
    void onDealt(const cHandSnapshot& hand);
    void onHoldsChanged(const cHandSnapshot& hand);
    void onSettled(const cHandSnapshot& hand);
    void onGameChanged(std::int32_t code);
    void onReturnFinished();
    void onAboutOpening(frmAbout* about);
    void hideHint();
    void refreshHintText();
    void startReturn();
    void showReturn();
    bool allowDraw(const cHandSnapshot& hand);
    // The full chart's word on a costly hold, once the game's charts are
    // known; asks for them (on the chart worker) otherwise.
    std::optional<QString> chartWord(const cHandSnapshot& hand, std::uint8_t held);
    void requestCharts();
    bool eventFilter(QObject* watched, QEvent* event) override;

    cTableInterface& m_table;
    QWidget& m_window;
    cHandSnapshot m_hand;
    bool m_handOut = false;
    bool m_hintShown = false;
    std::optional<analysis::HoldAdvice> m_advice;
    bool m_painted = false;
    std::int32_t m_gameCode;

    QPushButton* m_hintButton = nullptr;
    QCheckBox* m_trainerSwitch = nullptr;
    QLabel* m_hintText = nullptr;
    std::array<QLabel*, 5> m_marks{};
    cReturnWorker* m_worker = nullptr;
    cChartWorker* m_charts = nullptr;
    cKeyboardPlay* m_keyboard = nullptr;
    DrawQuestion m_question;
};
