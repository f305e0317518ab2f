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

namespace {

enum Column { NameColumn, PaysColumn, ReturnColumn, VarianceColumn, ColumnCount };

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

    lblTitle = new QLabel(QStringLiteral("Pay tables of %1: pays per credit from the top line down, and each "
                                         "table's return and variance with perfect play.")
                              .arg(fromView(constants::gameName(code))),
                          this);
    lblTitle->setWordWrap(true);

    lstTables = new QTableWidget(0, ColumnCount, this);
    lstTables->setObjectName(QStringLiteral("lstPayTables"));
    lstTables->setHorizontalHeaderLabels(
        {QStringLiteral("Table"), QStringLiteral("Pays per credit"), QStringLiteral("Return"), QStringLiteral("Variance")});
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
    resize(640, 420);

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
    const QString playing = m_feature.table().payTableName();
    lstTables->setRowCount(0);
    m_games.clear();
    auto addRow = [&](const QString& name, const cGame& game, const QString& tip) {
        const int row = lstTables->rowCount();
        lstTables->insertRow(row);
        auto* nameItem = new QTableWidgetItem(name);
        nameItem->setData(Qt::UserRole, name);
        if (name.compare(playing, Qt::CaseInsensitive) == 0 && game == m_feature.table().game()) {
            nameItem->setText(name + QStringLiteral("  (playing)"));
            QFont bold = nameItem->font();
            bold.setBold(true);
            nameItem->setFont(bold);
        }
        nameItem->setToolTip(tip);
        lstTables->setItem(row, NameColumn, nameItem);
        lstTables->setItem(row, PaysColumn, new QTableWidgetItem(paysText(code, game.payTable)));
        for (int column : {ReturnColumn, VarianceColumn}) {
            auto* item = new QTableWidgetItem(QStringLiteral("…"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setToolTip(QStringLiteral("Being worked out"));
            lstTables->setItem(row, column, item);
        }
        m_games.push_back(game);
    };
    for (const paytables::PayVariant* variant : paytables::variantsOf(code))
        addRow(fromView(variant->name), paytables::gameOf(*variant),
               variant->designed ? QStringLiteral("The game's own table") : fromView(variant->note));
    for (const paytables::PlayerTable& table : m_feature.playerTablesOf(code))
        addRow(QString::fromStdString(table.name), table.game(), QStringLiteral("Your own table"));
    lstTables->resizeColumnToContents(NameColumn);

    lblNote->setText(m_feature.notes().join(QLatin1Char('\n')));
    lblNote->setVisible(!m_feature.notes().isEmpty());
    select(playing);
    updateButtons();
    m_survey->start(m_games);
}

void frmPayTables::showFigures(int index, const analysis::GameReturn& figures)
{
    if (index < 0 || index >= lstTables->rowCount())
        return;
    const long double percent =
        100.0L * static_cast<long double>(figures.numerator) / static_cast<long double>(figures.denominator);
    QTableWidgetItem* ret = lstTables->item(index, ReturnColumn);
    ret->setText(QStringLiteral("%1 %").arg(static_cast<double>(percent), 0, 'f', 2));
    ret->setToolTip(QStringLiteral("%1 % of the credits bet come back with perfect play")
                        .arg(static_cast<double>(percent), 0, 'f', 4));
    QTableWidgetItem* variance = lstTables->item(index, VarianceColumn);
    variance->setText(QString::number(figures.variance, 'f', 2));
    variance->setToolTip(QStringLiteral("Variance per credit bet %1 (standard deviation %2): the higher, the wider "
                                        "the swings of the balance")
                        .arg(figures.variance, 0, 'f', 4)
                        .arg(figures.standardDeviation, 0, 'f', 4));
}

QStringList frmPayTables::names() const
{
    QStringList all;
    for (int row = 0; row < lstTables->rowCount(); ++row)
        all << lstTables->item(row, NameColumn)->data(Qt::UserRole).toString();
    return all;
}

bool frmPayTables::select(const QString& name)
{
    const int row = static_cast<int>(names().indexOf(name));
    if (row < 0)
        return false;
    lstTables->selectRow(row);
    return true;
}

void frmPayTables::updateButtons()
{
    const bool chosen = !lstTables->selectedItems().isEmpty();
    const bool between = m_feature.table().playState().betweenHands();
    cmdPlay->setEnabled(chosen && between);
    cmdPlay->setToolTip(between ? QString() : QStringLiteral("A table is chosen between hands"));
    cmdNew->setEnabled(chosen);
}

bool frmPayTables::playSelected()
{
    const QList<QTableWidgetItem*> selected = lstTables->selectedItems();
    if (selected.isEmpty())
        return false;
    const QString name = lstTables->item(selected.first()->row(), NameColumn)->data(Qt::UserRole).toString();
    if (!m_feature.table().playState().betweenHands()) {
        lblNote->setText(QStringLiteral("Finish the hand first: a table is chosen between hands."));
        lblNote->show();
        return false;
    }
    return m_feature.play(name);
}

void frmPayTables::newFromSelected()
{
    const QList<QTableWidgetItem*> selected = lstTables->selectedItems();
    const int row = selected.isEmpty() ? 0 : selected.first()->row();
    if (row < 0 || row >= static_cast<int>(m_games.size()))
        return;
    frmPayTableEditor editor(m_feature, m_games[static_cast<std::size_t>(row)], this);
    emit editorOpening(&editor);
    if (editor.exec() == QDialog::Accepted) {
        m_survey->cancel();
        fill();
        select(editor.savedName());
    }
}
