/*
 * Builds the dialog that makes a player's own pay table for the one game code taken from the
 * starting table. The start list holds that game's catalogue variants and then the player's tables
 * of the game, kept in step with m_starts so that a list index picks a cGame. Every edit to a pay
 * or to the name reruns check, which reads each line's pay, checks the whole table (or only the
 * name while a pay is refused) and shows refusals and notes in the message label. save runs check
 * once more to collect the pays, hands a PlayerTable to the feature to store, and keeps the saved
 * name for the caller.
 */
#include "paytablewindow/frmPayTableEditor.h"

#include "evaluation/GameCatalogue.h"
#include "paytables/PayTableCheck.h"
#include "paytables/PayVariants.h"
#include "paytablewindow/cPayTablesFeature.h"
#include "table/cTableInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace {

// Reads exactly text.size() bytes as UTF-8, so the view need not end in a null character.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// m_code fixes the game: the start list, the pay lines, the checks and the saved table all use
// this one code.
frmPayTableEditor::frmPayTableEditor(cPayTablesFeature& feature, const cGame& start, QWidget* parent)
    : QDialog(parent), m_feature(feature), m_code(start.rules.code)
{
    setObjectName(QStringLiteral("frmPayTableEditor"));
    setWindowTitle(QStringLiteral("New Pay Table"));

    cboStart = new QComboBox(this);
    cboStart->setObjectName(QStringLiteral("cboStartFrom"));
    // Catalogue variants first, then the player's tables, each pushed into m_starts in the same
    // order as the list, so list entry i is m_starts[i]; the activated handler depends on that.
    for (const paytables::PayVariant* variant : paytables::variantsOf(m_code)) {
        cboStart->addItem(fromView(variant->name));
        m_starts.push_back(paytables::gameOf(*variant));
    }
    for (const paytables::PlayerTable& table : feature.playerTablesOf(m_code)) {
        cboStart->addItem(QString::fromStdString(table.name));
        m_starts.push_back(table.game());
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Start from"), cboStart);
    const std::vector<std::string_view> lines = paytables::payLines(m_code);
    for (std::string_view line : lines) {
        auto* field = new QLineEdit(this);
        // txtPays.size() before the push numbers the fields 0, 1, 2…, so field i is named txtPay_i
        // and stands for lines[i] in check.
        field->setObjectName(QStringLiteral("txtPay_%1").arg(txtPays.size()));
        field->setAccessibleName(fromView(line));
        field->setMaxLength(12);
        form->addRow(fromView(line), field);
        txtPays.push_back(field);
        // Passing nullptr only refreshes the message as the player types; the pays are collected
        // only when saving.
        connect(field, &QLineEdit::textChanged, this, [this] { check(nullptr); });
    }
    // As casinos pay: a royal flush of 800 a credit pays 4000 at five
    // credits, and 250 a credit below five.
    chkFiveCreditRoyal = new QCheckBox(QStringLiteral("Royal flush paid in &full only at five credits "
                                                      "(250 a credit at one to four)"),
                                       this);
    chkFiveCreditRoyal->setObjectName(QStringLiteral("chkFiveCreditRoyal"));
    chkFiveCreditRoyal->setToolTip(QStringLiteral("As on casino machines: bet five credits to be paid the royal "
                                                  "flush in full. Unticked, it pays alike at every bet."));
    form->addRow(QString(), chkFiveCreditRoyal);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtTableName"));
    txtName->setMaxLength(80);
    form->addRow(QStringLiteral("&Name"), txtName);
    connect(txtName, &QLineEdit::textChanged, this, [this] { check(nullptr); });

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblEditorMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setTextFormat(Qt::PlainText);

    cmdSave = new QPushButton(QStringLiteral("Sa&ve"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSaveTable"));
    cmdSave->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Pays per credit for %1, from the top line down (whole numbers, "
                                                "0 to 10,000).")
                                     .arg(fromView(constants::nameOfGame(m_code))),
                                 this));
    layout->addLayout(form);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);

    // activated fires only on the user's choice, not on setCurrentIndex, so selecting the start
    // entry below does not load it twice.
    connect(cboStart, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(m_starts.size()))
            startFrom(m_starts[static_cast<std::size_t>(index)]);
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Shows the entry equal to the starting table; when several are equal the last one wins, and
    // when none is, the list stays where adding the items left it.
    for (std::size_t i = 0; i < m_starts.size(); ++i) {
        if (m_starts[i] == start)
            cboStart->setCurrentIndex(static_cast<int>(i));
    }
    // Called directly because setting the index in code does not emit activated.
    startFrom(start);
}

void frmPayTableEditor::startFrom(const cGame& game)
{
    // Fills the fields up to the shorter of the two lists; a field without a pay keeps its text.
    const std::vector<std::int16_t> pays = paytables::paysOf(m_code, game.payTable);
    for (std::size_t i = 0; i < txtPays.size() && i < pays.size(); ++i)
        txtPays[i]->setText(QString::number(pays[i]));
    chkFiveCreditRoyal->setChecked(game.payTable.fiveCreditRoyal());
    check(nullptr);
}

// Reads each field against its line name; a refused pay is kept as 0 in typed so typed still has
// one entry per line for the table check. The names of the player's other tables of this game go
// to the checks for name clashes.
bool frmPayTableEditor::check(std::vector<std::int16_t>* pays)
{
    const std::vector<std::string_view> lines = paytables::payLines(m_code);
    QStringList refusals;
    QStringList warnings;
    std::vector<std::int64_t> typed;
    for (std::size_t i = 0; i < txtPays.size(); ++i) {
        const paytables::PayReading reading = paytables::readPay(lines[i], txtPays[i]->text().toStdString());
        if (!reading.pay)
            refusals << QString::fromStdString(reading.message);
        typed.push_back(reading.pay.value_or(0));
    }
    std::vector<std::string> others;
    for (const paytables::PlayerTable& table : m_feature.playerTablesOf(m_code))
        others.push_back(table.name);
    // The order is checked once every pay reads as a number.
    const std::vector<paytables::TableMessage> messages =
        refusals.isEmpty() ? paytables::checkTable(m_code, txtName->text().toStdString(), typed, others)
                           : paytables::checkName(m_code, txtName->text().toStdString(), others);
    // Sorts each message by severity; refusals are shown first, then each warning prefixed "Note:
    // ".
    for (const paytables::TableMessage& m : messages)
        (m.severity == paytables::Severity::Refusal ? refusals : warnings) << QString::fromStdString(m.text);
    QStringList shown = refusals;
    for (const QString& w : warnings)
        shown << QStringLiteral("Note: ") + w;
    lblMessage->setText(shown.join(QLatin1Char('\n')));
    // The pays are handed out only when nothing is refused and a vector was asked for, narrowed to
    // the stored int16_t.
    if (refusals.isEmpty() && pays) {
        pays->clear();
        for (std::int64_t p : typed)
            pays->push_back(static_cast<std::int16_t>(p));
    }
    return refusals.isEmpty();
}

// Runs the checks once more rather than trusting the last message, so a refusal still stops the
// save.
bool frmPayTableEditor::save()
{
    std::vector<std::int16_t> pays;
    if (!check(&pays))
        return false;
    paytables::PlayerTable table;
    table.gameCode = m_code;
    // The stored name is trimmed, and that trimmed name becomes savedName.
    table.name = paytables::trimmedName(txtName->text().toStdString());
    table.pays = pays;
    table.fiveCreditRoyal = chkFiveCreditRoyal->isChecked();
    // A store that cannot be written leaves the dialog open with the reason shown and m_saved
    // unchanged.
    try {
        m_feature.addPlayerTable(table);
    } catch (const std::exception& e) {
        lblMessage->setText(QStringLiteral("The table could not be saved: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    m_saved = QString::fromStdString(table.name);
    return true;
}
