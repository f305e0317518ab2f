#pragma once

#include "multihand/cDoubleUp.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class cTableInterface;
class frmDoubleUp;

// Double-up at the table, off until the player ticks its switch (Alt+U; the
// choice is kept in its own settings group): after each winning hand or
// deal, single or on several hands, the win may be taken or doubled in the
// double-up window before it joins the balance. When the session ends
// during a double-up (see cTableInterface::sessionEnding), the win stands as
// it was offered.
class cDoubleUpFeature : public QObject {
    Q_OBJECT
public:
    explicit cDoubleUpFeature(cTableInterface& table);
    ~cDoubleUpFeature() override;

    QCheckBox* doubleUpSwitch() const { return chkDoubleUp; }
    bool isOn() const;

    static bool storedOn();
    static void storeOn(bool on);

    // Tests answer the window in place of the player; by default it is
    // shown modal over the table.
    using Player = std::function<void(frmDoubleUp& window)>;
    void setPlayer(Player player) { m_player = std::move(player); }

signals:
    // A double-up ended: every round played (none when the win was taken at once).
    void doubleUpPlayed(const std::vector<cDoubleUp::Round>& rounds, std::int32_t win, std::int32_t result);

private:
    std::int32_t offer(std::int32_t win);

    cTableInterface& m_table;
    QCheckBox* chkDoubleUp = nullptr;
    Player m_player;
    QPointer<frmDoubleUp> m_window;  // while a double-up is open
    bool m_sessionEnded = false;
};

Q_DECLARE_METATYPE(std::vector<cDoubleUp::Round>)
