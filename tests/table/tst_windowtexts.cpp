// Every caption, list entry and label text of the play table and its dialogs
// fits its designed box, measured with the font the control itself uses:
// the width with a margin on each side, the height of a line within the
// box's height. The fonts must be the DejaVu faces the game ships with.
#include "cTable.h"

#include "history/cHandAnalyst.h"
#include "history/cHistoryFeature.h"
#include "history/cStatisticsControl.h"
#include "evaluation/HandNames.h"
#include "multihandview/cDoubleUpFeature.h"
#include "multihandview/cHandsFeature.h"
#include "multihandview/cOtherHandsView.h"
#include "trainer/cTrainer.h"
#include "windows/frmAbout.h"
#include "windows/frmResetBalance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Free space kept between a text and each side of the box it is drawn in.
constexpr int kMargin = 2;

struct Fit {
    QString where;
    int needed = 0;    // the text's width with both margins
    int room = 0;      // the width the control gives its text
    int lineHeight = 0;
    int roomHeight = 0;
    QString face;

    bool fits() const { return needed <= room && lineHeight <= roomHeight; }
    QByteArray report() const
    {
        return QStringLiteral("%1: needs %2 x %3 px, has %4 x %5 px (%6)")
            .arg(where)
            .arg(needed)
            .arg(lineHeight)
            .arg(room)
            .arg(roomHeight)
            .arg(face)
            .toUtf8();
    }
};

QString faceOf(const QWidget* widget)
{
    const QFontInfo info(widget->font());
    return QStringLiteral("%1 %2 %3px").arg(info.family(), info.styleName()).arg(info.pixelSize());
}

int textWidth(const QFont& font, const QString& text)
{
    // Access-key ampersands are not drawn; blanks are, leading or trailing.
    QString shown = text;
    shown.replace(QLatin1String("&&"), QLatin1String("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(shown);
}

// The fit of text, with extra room taken before it, in the part of widget
// that draws it.
Fit fitIn(const QWidget* widget, const QString& text, const QRect& room, int extra = 0)
{
    return {widget->objectName() + QStringLiteral(" \"") + text + u'"',
            textWidth(widget->font(), text) + 2 * kMargin + extra,
            room.width(),
            QFontMetrics(widget->font()).height(),
            room.height(),
            faceOf(widget)};
}

Fit measureLabel(const QLabel* label, const QString& text)
{
    const QRect room = label->contentsRect();
    const int indent = std::max(label->indent(), 0);
    return fitIn(label, text, room, indent);
}

Fit measureButton(const QPushButton* button, const QString& text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return fitIn(button, text, room);
}

Fit measureCheckBox(const QCheckBox* box, const QString& text)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = text;
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return fitIn(box, text, room);
}

Fit measureListEntry(const QComboBox* list, const QString& text)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.currentText = text;
    option.subControls = QStyle::SC_All;
    const QRect room =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    return fitIn(list, text, room);
}

Fit measureTextBox(const QLineEdit* box, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return fitIn(box, text, room);
}

}  // namespace

class tst_WindowTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playTableTextsFit();
    void resetDialogTextsFit();
    void aboutBoxTextsFit();
    void featureControlsFit();
    void handsTextsFitAtBothSizes();

private:
    void check(const QList<Fit>& fits);
    QTemporaryDir m_settings;
};

void tst_WindowTexts::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
}

void tst_WindowTexts::check(const QList<Fit>& fits)
{
    QVERIFY(!fits.isEmpty());
    QStringList failures;
    for (const Fit& fit : fits) {
        qDebug("%s", fit.report().constData());
        // A face other than DejaVu means the shipped fonts were not found and
        // the measurement says nothing about what the player sees.
        if (!fit.face.startsWith(QLatin1String("DejaVu")))
            failures << QStringLiteral("not a DejaVu face: ") + QString::fromUtf8(fit.report());
        else if (!fit.fits())
            failures << QString::fromUtf8(fit.report());
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

void tst_WindowTexts::playTableTextsFit()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("1"));
    cTable table;
    QList<Fit> fits;

    // Every button of the table, the features' buttons on the felt included.
    const QList<QPushButton*> buttons = table.window().findChildren<QPushButton*>();
    QVERIFY(buttons.size() >= 9);
    for (const QPushButton* button : buttons)
        fits << measureButton(button, button->text());
    // Every label that shows a text now.
    for (const QLabel* label : table.window().findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            fits << measureLabel(label, label->text());
    }
    // The Speed button's caption as laid out, then each one it cycles through.
    QPushButton* speed = table.button("cmdSpeed");
    fits << measureButton(speed, QStringLiteral("&Speed >>>"));
    QStringList captions;
    for (int k = 0; k < 3; ++k) {
        table.click(speed);
        captions << speed->text();
        fits << measureButton(speed, speed->text());
    }
    captions.sort();
    QCOMPARE(captions.size(), 3);
    QVERIFY(captions[0] != captions[1] && captions[1] != captions[2]);

    // The number labels, with the widest numbers they can show.
    for (const char* name : {"lblBet", "lblLastWin", "lblCredits"}) {
        for (const QString& text : {QStringLiteral("-32768"), QStringLiteral("32767"), QStringLiteral(" - "),
                                    QStringLiteral("0000")})
            fits << measureLabel(table.label(name), text);
    }

    QComboBox* list = table.soundList();
    QCOMPARE(list->count(), 6);
    for (int i = 0; i < list->count(); ++i)
        fits << measureListEntry(list, list->itemText(i));

    check(fits);
}

void tst_WindowTexts::featureControlsFit()
{
    // The trainer's and the history's controls on the felt.
    storeEntries(QStringLiteral("100"), QStringLiteral("1"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    cTable table;
    cHistoryFeature history(table.window().tableInterface(), folder.filePath(QStringLiteral("history.sqlite3")), nullptr);
    cStatisticsControl statistics(table.window().tableInterface());
    new cTrainer(table.window().tableInterface());
    QList<Fit> fits;
    QStringList names;
    for (const QPushButton* button : table.window().findChildren<QPushButton*>()) {
        if (button->objectName() == QLatin1String("cmdHint") || button == statistics.button()) {
            fits << measureButton(button, button->text());
            names << button->objectName();
        }
    }
    for (const QCheckBox* box : table.window().findChildren<QCheckBox*>()) {
        fits << measureCheckBox(box, box->text());
        names << box->objectName();
    }
    for (const QLabel* label : table.window().findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("lblBest_"))) {
            fits << measureLabel(label, label->text());
            names << label->objectName();
        }
    }
    // The hint line at its widest: a dealt royal flush at the maximum bet.
    fits << measureLabel(table.label("lblHint"),
                         QStringLiteral("Best hold 4000.00 credits \u00b7 your holds 4000.00 credits"));
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("chkTrainer"), QStringLiteral("cmdHint"), QStringLiteral("cmdStatistics"),
                                 QStringLiteral("lblBest_0"), QStringLiteral("lblBest_1"), QStringLiteral("lblBest_2"),
                                 QStringLiteral("lblBest_3"), QStringLiteral("lblBest_4")}));
    check(fits);
}

// The Hands control at every caption, on the designed window and on the
// larger one of several hands, and the result line of a small hand with
// every hand name at its largest win.
void tst_WindowTexts::handsTextsFitAtBothSizes()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("1"));
    cTable table;
    cHandsFeature hands(table.window().tableInterface());
    cDoubleUpFeature doubleUp(table.window().tableInterface());
    QList<Fit> fits;
    for (int count : {1, 3, 5, 10}) {
        QVERIFY(hands.choose(count));
        fits << measureButton(hands.handsButton(), hands.handsButton()->text());
        // The designed controls keep their room in the larger window.
        for (const QPushButton* button : {table.button("cmdDeal"), table.button("cmdBetOne")})
            fits << measureButton(button, button->text());
        fits << measureLabel(table.label("lblCredits"), QStringLiteral("-32768"));
        fits << measureCheckBox(doubleUp.doubleUpSwitch(), doubleUp.doubleUpSwitch()->text());
    }
    QVERIFY(hands.otherHands()->count() == 9);
    const cSmallHand* small = hands.otherHands()->hand(0);
    const QRect line(0, 0, small->width(), cSmallHand::kLineHeight);
    for (std::string_view name : handname::kAll) {
        if (name.empty())
            continue;
        const QString text = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral("  50000");
        fits.append({small->objectName() + QStringLiteral(" \"") + text + u'"',
                     QFontMetrics(cSmallHand::lineFont()).horizontalAdvance(text) + 2 * kMargin, line.width(),
                     QFontMetrics(cSmallHand::lineFont()).height(), line.height(),
                     QFontInfo(cSmallHand::lineFont()).family()});
    }
    check(fits);
}

void tst_WindowTexts::resetDialogTextsFit()
{
    frmResetBalance dialog;
    QList<Fit> fits;
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 1);
    fits << measureLabel(labels.front(), labels.front()->text());
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        fits << measureButton(button, button->text());
    // The widest balance a player can type that the game keeps as typed.
    const QLineEdit* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtCreds"));
    QVERIFY(box);
    fits << measureTextBox(box, QStringLiteral("32767"));
    check(fits);
}

void tst_WindowTexts::aboutBoxTextsFit()
{
    frmAbout about;
    QList<Fit> fits;
    const QList<QLabel*> labels = about.findChildren<QLabel*>();
    QVERIFY(labels.size() >= 14);
    for (const QLabel* label : labels) {
        QVERIFY2(!label->wordWrap(), qPrintable(label->objectName()));
        fits << measureLabel(label, label->text());
    }
    for (const QPushButton* button : about.findChildren<QPushButton*>())
        fits << measureButton(button, button->text());
    check(fits);
}

QTEST_MAIN(tst_WindowTexts)
#include "tst_windowtexts.moc"
