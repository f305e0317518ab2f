#include "paytablewindow/frmPayTables.h"

#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "paytablewindow/cPayTablesFeature.h"
#include "paytablewindow/cReturnSurvey.h"
#include "paytablewindow/frmPayTableEditor.h"
#include "table/cPlayState.h"
#include "table/cTableInterface.h"
#include "windows/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum Column { NameColumn, PaysColumn, ReturnColumn, VarianceColumn, BelowFiveColumn, ColumnCount };

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString percentText(const analysis::GameReturn& figures, int decimals)
{
    const long double percent =
        100.0L * static_cast<long double>(figures.numerator) / static_cast<long double>(figures.denominator);
    return QStringLiteral("%1 %").arg(static_cast<double>(percent), 0, 'f', decimals);
}

QString paysText(std::int32_t code, const cPayTable& table)
{
    QStringList pays;
    for (std::int16_t pay : paytables::paysOf(code, table))
        pays << QString::number(pay);
    return pays.join(QStringLiteral(", "));
}

}  // namespace

frmPayTables::frmPayTables(cPayTablesFeature& feature, QWidget* parent)
    : QDialog(parent), m_feature(feature), m_survey(new cReturnSurvey(this))
{
    setObjectName(QStringLiteral("frmPayTables"));
    setWindowTitle(QStringLiteral("Pay Tables"));
    const std::int32_t code = feature.table().currentGame();

    QString games = fromView(constants::gameName(code));
    if (const std::vector<std::int32_t> played = cPayTablesFeature::gamesAt(code); played.size() > 1) {
        QStringList families;
        for (std::size_t i = 1; i < played.size(); ++i)
            families << fromView(constants::nameOfGame(played[i]));
        games += QStringLiteral(" and of the games played with its cards (%1)").arg(families.join(QStringLiteral(", ")));
    }
    lblTitle = new QLabel(QStringLiteral("Pay tables of %1: pays per credit from the top line down, and each "
                                         "table's return and variance with perfect play.")
                              .arg(games),
                          this);
    lblTitle->setWordWrap(true);

    lstTables = new QTableWidget(0, ColumnCount, this);
    lstTables->setObjectName(QStringLiteral("lstPayTables"));
    lstTables->setHorizontalHeaderLabels({QStringLiteral("Table"), QStringLiteral("Pays per credit"),
                                          QStringLiteral("Return"), QStringLiteral("Variance"),
                                          QStringLiteral("Return at 1–4 credits")});
    lstTables->horizontalHeaderItem(ReturnColumn)
        ->setToolTip(QStringLiteral("The return with perfect play at five credits"));
    lstTables->horizontalHeaderItem(BelowFiveColumn)
        ->setToolTip(QStringLiteral("The return with perfect play at one to four credits: a table whose royal "
                                    "flush pays 4000 only at five credits pays it 250 a credit below five"));
    // The column shows the variance itself: a number in squared credits, not
    // the standard deviation some call volatility.
    lstTables->horizontalHeaderItem(VarianceColumn)
        ->setToolTip(QStringLiteral("The variance of one hand's pay per credit bet, with perfect play: the higher, "
                                    "the wider the balance swings"));
    lstTables->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstTables->setSelectionMode(QAbstractItemView::SingleSelection);
    lstTables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstTables->verticalHeader()->hide();
    lstTables->horizontalHeader()->setSectionResizeMode(PaysColumn, QHeaderView::Stretch);
    lstTables->setAccessibleName(QStringLiteral("Pay tables"));

    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblPayTablesNote"));
    lblNote->setWordWrap(true);

    cmdPlay = new QPushButton(QStringLiteral("&Play this table"), this);
    cmdPlay->setObjectName(QStringLiteral("cmdPlayTable"));
    cmdNew = new QPushButton(QStringLiteral("&New table from this one..."), this);
    cmdNew->setObjectName(QStringLiteral("cmdNewTable"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlay);
    buttons->addWidget(cmdNew);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lstTables, 1);
    layout->addWidget(lblNote);
    layout->addLayout(buttons);
    resize(760, 460);

    connect(cmdPlay, &QPushButton::clicked, this, [this] {
        if (playSelected())
            accept();
    });
    connect(cmdNew, &QPushButton::clicked, this, &frmPayTables::newFromSelected);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstTables, &QTableWidget::itemSelectionChanged, this, &frmPayTables::updateButtons);
    connect(lstTables, &QTableWidget::cellDoubleClicked, this, [this] {
        if (playSelected())
            accept();
    });
    connect(m_survey, &cReturnSurvey::figured, this, &frmPayTables::showFigures);
    connect(m_survey, &cReturnSurvey::figuredBelowFive, this, &frmPayTables::showBelowFive);

    fill();
}

frmPayTables::~frmPayTables() = default;

void frmPayTables::done(int result)
{
    // The survey stops with the window: cancelled, its thread joined.
    m_survey->cancel();
    QDialog::done(result);
}

void frmPayTables::fill()
{
    const std::int32_t code = m_feature.table().currentGame();
    const cGame& played = m_feature.table().game();
    const QString playing = cPayTablesFeature::listedName(played.rules.code, m_feature.table().payTableName());
    lstTables->clearSpans();
    lstTables->setRowCount(0);
    m_games.clear();
    m_rows.clear();
    auto addHeading = [&](std::int32_t game) {
        // A family's tables under its name, as a line of its own that is
        // not a table to choose.
        const int row = lstTables->rowCount();
        lstTables->insertRow(row);
        auto* heading = new QTableWidgetItem(fromView(constants::nameOfGame(game)));
        heading->setFlags(Qt::ItemIsEnabled);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setToolTip(QStringLiteral("Played with the cards of %1, by its own hands and pays")
                                .arg(fromView(constants::gameName(code))));
        lstTables->setItem(row, NameColumn, heading);
        lstTables->setSpan(row, 0, 1, ColumnCount);
    };
    auto addRow = [&](std::int32_t game, const QString& name, const cGame& value, const QString& tip) {
        const int row = lstTables->rowCount();
        lstTables->insertRow(row);
        const QString listed = cPayTablesFeature::listedName(game, name);
        const bool family = game != code;
        auto* nameItem = new QTableWidgetItem(family ? QStringLiteral("   ") + name : name);
        nameItem->setData(Qt::UserRole, listed);
        if (listed.compare(playing, Qt::CaseInsensitive) == 0 && value == played) {
            nameItem->setText(nameItem->text() + QStringLiteral("  (playing)"));
            QFont bold = nameItem->font();
            bold.setBold(true);
            nameItem->setFont(bold);
        }
        nameItem->setToolTip(tip);
        // Screen readers hear the family with a family's table.
        if (family)
            nameItem->setData(Qt::AccessibleTextRole, listed);
        lstTables->setItem(row, NameColumn, nameItem);
        lstTables->setItem(row, PaysColumn, new QTableWidgetItem(paysText(game, value.payTable)));
        for (int column : {ReturnColumn, VarianceColumn, BelowFiveColumn}) {
            auto* item = new QTableWidgetItem(QStringLiteral("…"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setToolTip(QStringLiteral("Being worked out"));
            lstTables->setItem(row, column, item);
        }
        m_games.push_back(value);
        m_rows.push_back(row);
    };
    for (std::int32_t game : cPayTablesFeature::gamesAt(code)) {
        if (game != code)
            addHeading(game);
        for (const paytables::PayVariant* variant : paytables::variantsOf(game))
            addRow(game, fromView(variant->name), paytables::gameOf(*variant),
                   variant->designed ? QStringLiteral("The game's own table") : fromView(variant->note));
        for (const paytables::PlayerTable& table : m_feature.playerTablesOf(game))
            addRow(game, QString::fromStdString(table.name), table.game(), QStringLiteral("Your own table"));
    }
    lstTables->resizeColumnToContents(NameColumn);

    lblNote->setText(m_feature.notes().join(QLatin1Char('\n')));
    lblNote->setVisible(!m_feature.notes().isEmpty());
    select(playing);
    updateButtons();
    m_survey->start(m_games);
}

void frmPayTables::showFigures(int index, const analysis::GameReturn& figures)
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    const int row = m_rows[static_cast<std::size_t>(index)];
    QTableWidgetItem* ret = lstTables->item(row, ReturnColumn);
    ret->setText(percentText(figures, 2));
    ret->setToolTip(QStringLiteral("%1 of the credits bet come back with perfect play").arg(percentText(figures, 4)));
    QTableWidgetItem* variance = lstTables->item(row, VarianceColumn);
    variance->setText(QString::number(figures.variance, 'f', 2));
    variance->setToolTip(QStringLiteral("Variance per credit bet %1 (standard deviation %2): the higher, the wider "
                                        "the swings of the balance")
                        .arg(figures.variance, 0, 'f', 4)
                        .arg(figures.standardDeviation, 0, 'f', 4));
    // A table that pays alike at every bet returns as much below five credits.
    if (!m_games[static_cast<std::size_t>(index)].payTable.fiveCreditRoyal()) {
        QTableWidgetItem* below = lstTables->item(row, BelowFiveColumn);
        below->setText(percentText(figures, 2));
        below->setToolTip(QStringLiteral("This table pays alike at every bet"));
    }
}

void frmPayTables::showBelowFive(int index, const analysis::GameReturn& figures)
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    QTableWidgetItem* below = lstTables->item(m_rows[static_cast<std::size_t>(index)], BelowFiveColumn);
    below->setText(percentText(figures, 2));
    below->setToolTip(QStringLiteral("%1 of the credits bet come back at one to four credits, where the royal "
                                     "flush pays 250 a credit")
                          .arg(percentText(figures, 4)));
}

QStringList frmPayTables::names() const
{
    QStringList all;
    for (int row : m_rows)
        all << lstTables->item(row, NameColumn)->data(Qt::UserRole).toString();
    return all;
}

int frmPayTables::selectedTable() const
{
    const QList<QTableWidgetItem*> selected = lstTables->selectedItems();
    if (selected.isEmpty())
        return -1;
    const auto at = std::find(m_rows.begin(), m_rows.end(), selected.first()->row());
    return at == m_rows.end() ? -1 : static_cast<int>(at - m_rows.begin());
}

bool frmPayTables::select(const QString& name)
{
    const int index = static_cast<int>(names().indexOf(name));
    if (index < 0)
        return false;
    lstTables->selectRow(m_rows[static_cast<std::size_t>(index)]);
    return true;
}

void frmPayTables::updateButtons()
{
    const bool chosen = selectedTable() >= 0;
    const bool between = m_feature.table().playState().betweenHands();
    cmdPlay->setEnabled(chosen && between);
    cmdPlay->setToolTip(between ? QString() : QStringLiteral("A table is chosen between hands"));
    cmdNew->setEnabled(chosen);
}

bool frmPayTables::playSelected()
{
    const int index = selectedTable();
    if (index < 0)
        return false;
    const QString name = names().at(index);
    if (!m_feature.table().playState().betweenHands()) {
        lblNote->setText(QStringLiteral("Finish the hand first: a table is chosen between hands."));
        lblNote->show();
        return false;
    }
    return m_feature.play(name);
}

void frmPayTables::newFromSelected()
{
    const int selected = selectedTable();
    const int index = selected < 0 ? 0 : selected;
    if (index >= static_cast<int>(m_games.size()))
        return;
    const cGame start = m_games[static_cast<std::size_t>(index)];
    frmPayTableEditor editor(m_feature, start, this);
    emit editorOpening(&editor);
    if (editor.exec() == QDialog::Accepted) {
        m_survey->cancel();
        fill();
        select(cPayTablesFeature::listedName(start.rules.code, editor.savedName()));
    }
}
