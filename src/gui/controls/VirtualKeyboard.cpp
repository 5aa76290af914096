#include "gui/controls/VirtualKeyboard.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"

#include "foundation/TextUtilities.h"

#include <QFont>
#include <QKeyEvent>
#include <QPainter>

namespace {

using KeyboardRow = VirtualKeyboard::sKeyData;
const QColor kKeyboardGrey = Colors::KeyBoard::grayButton;
const QColor kKeyboardFunction = Colors::KeyBoard::functionButtonColor;
const QColor kKeyboardSubMenu = Colors::KeyBoard::subMenuButtonColor;

// A one-unit grey character key; its caption is what it types.
KeyboardRow charKey(const char* lower, const char* upper, bool namesExcluded = false) {
    return {
        QString::fromLatin1(lower), QString::fromLatin1(upper), kKeyboardGrey, 1, 0, false, 0, 0, false, namesExcluded};
}
KeyboardRow wordKey(const char* caption, QColor colour, double width, double gap, bool newRow) {
    const QString text = QString::fromLatin1(caption);
    return {text, text, colour, width, gap, newRow, 0, 0, true, false};
}
KeyboardRow blankKey(const char* caption, QColor colour, double width, bool newRow, bool namesExcluded) {
    const QString text = QString::fromLatin1(caption);
    return {text, text, colour, width, 0, newRow, 0, 0, false, namesExcluded};
}

const QChar kBackspaceArrow(0x2190);
// The arrow is drawn larger than the word keys' captions.
constexpr int kBackspaceArrowPixels = 18;
constexpr int kKeyboardDefaultLength = 64;
// The gradients leave out this many pixels on the right and at the bottom.
constexpr int kKeyboardGradientInset = 15;

} // namespace

const VirtualKeyboard::sKeyData VirtualKeyboard::keyData[kKeyCount] = {
    // Row 1, indexes 0-13.
    charKey(" ", " "),
    charKey("1", "1"),
    charKey("2", "2"),
    charKey("3", "3"),
    charKey("4", "4"),
    charKey("5", "5"),
    charKey("6", "6"),
    charKey("7", "7"),
    charKey("8", "8"),
    charKey("9", "9"),
    charKey("0", "0"),
    charKey("-", "-"),
    charKey("=", "="),
    wordKey("Backspace", kKeyboardSubMenu, 1.5, 0, false),
    // Row 2, indexes 14-27.
    blankKey(" ", kKeyboardFunction, 1.5, true, false),
    charKey("q", "Q"),
    charKey("w", "W"),
    charKey("e", "E"),
    charKey("r", "R"),
    charKey("t", "T"),
    charKey("y", "Y"),
    charKey("u", "U"),
    charKey("i", "I"),
    charKey("o", "O"),
    charKey("p", "P"),
    charKey("[", "{", true),
    charKey("]", "}", true),
    charKey(" ", " ", true),
    // Row 3, indexes 28-40.
    wordKey("Caps Lock", kKeyboardSubMenu, 2, 0, true),
    charKey("a", "A"),
    charKey("s", "S"),
    charKey("d", "D"),
    charKey("f", "F"),
    charKey("g", "G"),
    charKey("h", "H"),
    charKey("j", "J"),
    charKey("k", "K"),
    charKey("l", "L"),
    charKey(";", ":"),
    charKey("+", "*"),
    wordKey("Enter", kKeyboardFunction, 1.5, 0, false),
    // Row 4, indexes 41-52.
    blankKey("", kKeyboardFunction, 2.25, true, false),
    charKey("z", "Z"),
    charKey("x", "X"),
    charKey("c", "C"),
    charKey("v", "V"),
    charKey("b", "B"),
    charKey("n", "N"),
    charKey("m", "M"),
    charKey("<", "<", true),
    charKey(">", ">", true),
    charKey("?", "?"),
    blankKey(" ", kKeyboardFunction, 2.25, false, false),
    // Row 5, indexes 53-55.
    wordKey("Cancel", kKeyboardSubMenu, 1.5, 0.75, true),
    {QStringLiteral("space"), QStringLiteral("space"), kKeyboardFunction, 10, 0.75, false, ' ', ' ', false, false},
    wordKey("Cancel", kKeyboardSubMenu, 1.5, 1, false),
};

VirtualKeyboard* VirtualKeyboard::_instance = nullptr;

const QString VirtualKeyboard::sksEmptyNameMessage =
    QStringLiteral("Name cannot be empty. Please enter at least 1 character");
const QString VirtualKeyboard::sksEmptyNameTitle = QStringLiteral("Keyboard: Cannot be empty");
const QString VirtualKeyboard::sksFieldSeparators = QStringLiteral(",|");

VirtualKeyboard* VirtualKeyboard::instance() {
    if (!_instance)
        new VirtualKeyboard(DUZUtilities::GetTouchScreenWindowObj());
    return _instance;
}

VirtualKeyboard::VirtualKeyboard(QWidget* parent) : TouchControl(parent) {
    setDropShadow(Settings().value(QStringLiteral("KeyBoard/Shadow")).toBool());
    setFocusPolicy(Qt::StrongFocus);
    setWindowFlags(Qt::Popup);
    hide();
    _instance = this;
    resize(_width, _height);
    createControls();
    doLayout();
    setButtonsText();
}

VirtualKeyboard::~VirtualKeyboard() {
    // A later instance() builds a new keyboard rather than handing out this one.
    if (_instance == this)
        _instance = nullptr;
}

void VirtualKeyboard::createControls() {
    if (m_pTitle)
        return;
    m_pTitle = new TitleBar(this);
    m_pTitle->setBackgroundBrush(QBrush(Colors::lightGray));
    m_pTitle->setTextColor(Colors::black);
    m_pTitle->setAlignment(Qt::AlignCenter);
    m_pTitle->setFont(AppSettings::fontValue(QStringLiteral("KeyBoard/TitleFont")));
    m_pText = new TitleBar(this);
    m_pText->setBackgroundBrush(QBrush(Colors::black));
    m_pText->setTextColor(Colors::green);
    m_pText->setAlignment(Qt::AlignCenter);
    m_pText->setFont(AppSettings::fontValue(QStringLiteral("KeyBoard/IndicatorFont")));
    m_pClearText = new TouchButton(this);
    m_pClearText->setText(QStringLiteral("Clear\nText"));
    m_pClearText->setBackColor(Colors::KeyBoard::subMenuButtonColor);
    m_pClearText->titleBar()->setFont(AppSettings::fontValue(QStringLiteral("KeyBoard/TextButtonFont")));
    connect(m_pClearText, &TouchButton::clicked, this, &VirtualKeyboard::onClearTextButtonClicked);
    const QFont textFont = AppSettings::fontValue(QStringLiteral("KeyBoard/TextButtonFont"));
    const QFont characterFont = AppSettings::fontValue(QStringLiteral("KeyBoard/CharacterButtonFont"));
    for (int index = 0; index < kKeyCount; ++index) {
        const sKeyData& row = keyData[index];
        auto* key = new TouchButton(this);
        key->setBackColor(row.color);
        key->setTag(index);
        key->titleBar()->setFont(row.textKey ? textFont : characterFont);
        connect(key, &TouchButton::clicked, this, &VirtualKeyboard::onButtonClicked);
        m_keys.append(key);
    }
}

void VirtualKeyboard::doLayout() {
    if (m_keys.size() != kKeyCount)
        return;
    resize(_width, _height);
    // Centred on the touch-screen window; before there is one, on the parent's window.
    QWidget* screen = DUZUtilities::GetTouchScreenWindowObj();
    if (!screen && parentWidget())
        screen = parentWidget()->window();
    if (screen)
        move(screen->mapToGlobal(QPoint((screen->width() - _width) / 2, (screen->height() - _height) / 2)));
    const int w = clientRect().width();
    const int left = (w - 15) / 4 - 46;
    const int right = left + (w - 15) / 2 + 91;
    m_pTitle->setGeometry(QRect(QPoint(left, 44), QPoint(right, 44 + 31)));
    m_pText->setGeometry(
        QRect(QPoint(left, m_pTitle->geometry().bottom() + 8), QPoint(right, m_pTitle->geometry().bottom() + 8 + 31)));
    m_pClearText->setGeometry(right + 44, 44, 67, 60);
    int x = kFirstKeyX;
    int y = kFirstKeyY;
    for (int index = 0; index < kKeyCount; ++index) {
        const sKeyData& row = keyData[index];
        if (row.newRow) {
            y += kKeyUnit;
            x = kFirstKeyX;
        }
        const int keyWidth = static_cast<int>(kKeyUnit * row.width);
        m_keys.at(index)->setGeometry(x, y, keyWidth, kKeyUnit);
        x = static_cast<int>(x + keyWidth + row.gap * kKeyUnit);
    }
}

void VirtualKeyboard::render(QPainter& painter, QRect rect) {
    const QRect area = rect.adjusted(0, 0, -kKeyboardGradientInset, -kKeyboardGradientInset);
    const QRect titleBand(area.left(), area.top(), area.width(), _titleHeight);
    const QRect bodyBand(area.left(), area.top() + _titleHeight, area.width(), area.height() - _titleHeight);
    m_titleBrush = Utils::createGradientBrush(Colors::lightestGray, titleBand, Utils::Vertical, 0.32083333333333336);
    m_bodyBrush = Utils::createGradientBrush(Colors::white, bodyBand, Utils::Vertical, 0.30196078431372547);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), _titleHeight), m_titleBrush);
    painter.fillRect(QRect(rect.left(), rect.top() + _titleHeight, rect.width(), rect.height() - _titleHeight),
                     m_bodyBrush);
    setFocus();
}

void VirtualKeyboard::setButtonsText() {
    for (int index = 0; index < m_keys.size(); ++index) {
        const sKeyData& row = keyData[index];
        TouchButton* key = m_keys.at(index);
        const QString caption = m_bShifted ? row.upper : row.lower;
        bool enabled = true;
        if (caption == QLatin1String(" ") || (row.namesExcluded && m_bNameOnly))
            enabled = false;
        else if (row.lower == QLatin1String("Caps Lock") && m_bCapsOnly)
            enabled = false;
        key->setEnabled(enabled);
        if (row.lower == QLatin1String("Backspace")) {
            QFont arrowFont = key->titleBar()->font();
            arrowFont.setFamily(QStringLiteral("Dingbats"));
            arrowFont.setPixelSize(kBackspaceArrowPixels);
            key->titleBar()->setFont(arrowFont);
            key->setText(QString(kBackspaceArrow));
        } else {
            key->setText(enabled ? caption : QString());
        }
    }
}

void VirtualKeyboard::setTitleAndShow(QString title, QString caller, int maxLength, bool nameOnly,
                                      const QString& separators, Carried carried) {
    m_bNameOnly = nameOnly;
    m_sSeparators = separators;
    m_eCarried = carried;
    m_bTextTyped = false;
    if (maxLength == -1) {
        m_uMaxLength = kKeyboardDefaultLength;
        m_pTitle->setText(title);
    } else {
        m_uMaxLength = static_cast<quint16>(maxLength);
        m_pTitle->setText(title + QStringLiteral(".  ") + QString::number(maxLength) +
                          QStringLiteral(" characters max"));
    }
    m_sCaller = caller;
    m_itemValue = openedFor().read().value_or(QVariant());
    // A name longer than the entry keeps shows as Enter will send it, not as a text Enter would cut unseen.
    m_pText->setText(leftCharacters(text(), m_uMaxLength));
    doLayout();
    raise();
    show();
    setButtonsText();
}

void VirtualKeyboard::setCapsOnly(bool on) {
    const bool capsChanged = on != m_bCapsOnly;
    const bool shiftedOn = on && !m_bShifted;
    m_bCapsOnly = on;
    if (on)
        m_bShifted = true;
    if (capsChanged || shiftedOn)
        setButtonsText();
}

QString VirtualKeyboard::text() const {
    return m_pText->text();
}

QString VirtualKeyboard::title() const {
    return m_pTitle->text();
}

void VirtualKeyboard::followOpenedItem(const std::optional<QVariant>& shown) {
    if (!shown) {
        hide();
        return;
    }
    // Renamed elsewhere before the operator typed: Enter would name it back.
    if (*shown != m_itemValue && !m_bTextTyped)
        m_pText->setText(leftCharacters(shown->toString(), m_uMaxLength));
    m_itemValue = *shown;
}

void VirtualKeyboard::setTypedText(const QString& text) {
    // A key that changes nothing (the blank key, Backspace on nothing) has typed nothing: a rename is still followed.
    if (text == this->text())
        return;
    m_bTextTyped = true;
    m_pText->setText(text);
}

void VirtualKeyboard::appendText(const QString& typed) {
    // Counted as shown: a key whose capital is two letters ("ß") does not fit in the last place.
    const QString longer = text() + typed;
    if (characterCount(longer) <= m_uMaxLength)
        setTypedText(longer);
}

void VirtualKeyboard::removeLastCharacter() {
    setTypedText(withoutLastCharacter(text()));
}

void VirtualKeyboard::onButtonClicked() {
    auto* key = qobject_cast<TouchButton*>(sender());
    if (!key)
        return;
    const int index = key->tag().toInt();
    if (index < 0 || index >= kKeyCount)
        return;
    const sKeyData& row = keyData[index];
    if (row.lower == QLatin1String("Cancel")) {
        hide();
    } else if (row.lower == QLatin1String("Enter")) {
        HandleENTERBtn();
    } else if (row.lower == QLatin1String("Caps Lock")) {
        m_bShifted = !m_bShifted;
        setButtonsText();
    } else if (row.lower == QLatin1String("Backspace")) {
        removeLastCharacter();
    } else {
        const char typed = m_bShifted ? row.insertUpper : row.insertLower;
        appendText(typed != 0 ? QString(QLatin1Char(typed)) : (m_bShifted ? row.upper : row.lower));
    }
}

void VirtualKeyboard::HandleENTERBtn() {
    // Closed (its item went), it has nothing to enter.
    if (!isVisible() || !stillOpenedFor())
        return;
    const QString entered = text().trimmed();
    if (!entered.isEmpty()) {
        // Opened on an item and left as that item reads now: nothing was changed, so nothing is sent. Sent trimmed, a
        // name beginning with a blank (the panel's " ALLTRAN") would come back renamed.
        if (!openedFor().isSet() || text() != m_itemValue.toString())
            emit valueReady(m_sCaller, entered);
        hide();
        return;
    }
    hide();
    DUZUtilities::ShowGlobalMessage(sksEmptyNameMessage, sksEmptyNameTitle, 13, true);
}

void VirtualKeyboard::onClearTextButtonClicked(bool) {
    setTypedText(QString());
}

void VirtualKeyboard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        removeLastCharacter();
        return;
    case Qt::Key_Delete:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        HandleENTERBtn();
        return;
    case Qt::Key_Escape:
        // As either Cancel key: closed, nothing sent.
        hide();
        return;
    default:
        break;
    }
    QString typed = event->key() == Qt::Key_Space ? event->text() : event->text().trimmed();
    // Checked as it would be shown: a capital may lie beyond 8 bits where its small letter does not ("µ", "ÿ").
    if (m_bCapsOnly)
        typed = typed.toUpper();
    if (typed.isEmpty() || refusesTyped(typed))
        return;
    appendText(typed);
}

bool VirtualKeyboard::refusesTyped(const QString& typed) const {
    // A key that types no printable character (a control key, Ctrl+V) types nothing: it would go out unseen.
    for (char32_t c : typed.toUcs4())
        if (!QChar::isPrint(c))
            return true;
    // The message that carries the text joins its fields with these: a text holding one would be cut or misrouted.
    // No on-screen key types them.
    for (QChar separator : m_sSeparators)
        if (typed.contains(separator))
            return true;
    // A character the message cannot hold would be sent as another one ("?"), not as shown.
    if (m_eCarried == Carried::Latin1) {
        for (QChar c : typed)
            if (c.unicode() > 0xFF)
                return true;
    }
    if (!m_bNameOnly)
        return false;
    // A name takes from a physical keyboard only what the name keys could type.
    for (const sKeyData& row : keyData) {
        if (!row.namesExcluded)
            continue;
        for (const QString& caption : {row.lower, row.upper}) {
            if (caption != QLatin1String(" ") && typed.contains(caption))
                return true;
        }
    }
    return false;
}

void VirtualKeyboard::onShow() {}

void VirtualKeyboard::onHide() {
    m_bTextTyped = false;
    m_itemValue = QVariant();
    m_pTitle->setText(QString());
    m_pText->setText(QString());
}
