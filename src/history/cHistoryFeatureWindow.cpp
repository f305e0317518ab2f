// The part of cHistoryFeature that opens the Statistics window. It is built
// with the window (quintara_statistics): in the game it comes with the
// windows' module (Qt Charts), opened when the window is first asked for,
// while the rest of the feature records from the first hand on in the
// recorder's module, which maps no Qt Charts.
#include "history/cHistoryFeature.h"

#include "history/frmStatistics.h"
#include "table/cTableInterface.h"

void cHistoryFeature::showStatistics()
{
    if (!m_statistics) {
        // A window of its own that closes with the table.
        m_statistics = new frmStatistics(m_path, m_recorder.get(), m_analyst, m_table.controls().window);
        m_statistics->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_statistics->show();
    m_statistics->raise();
    m_statistics->activateWindow();
}
