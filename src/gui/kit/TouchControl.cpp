/*
 * Gives touch screen widgets their painting, layout and show/hide plumbing, and closes controls
 * whose item has gone. A paint event draws the shared drop shadow and passes the remaining
 * rectangle to render(), while a resize ends in doLayout(). One process-wide list holds the shown
 * pop-ups and the controls opened for an item: event() and setOpenedFor() add to it, hiding or
 * destruction removes. After each mouse release followOpenedItems() reads those items again, and a
 * control whose item reads as nothing hides by default, which also clears its item and its list
 * entry.
 */
#include "gui/kit/TouchControl.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Utils.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTextStream>

// The style belongs to the whole application, so only the first control constructed sets it.
bool TouchControl::s_styleSet = false;
int TouchControl::_shadowSize = 0;
QColor TouchControl::_shadowColor;

TouchControl::TouchControl(QWidget* parent) : QWidget(parent) {
    if (!s_styleSet) {
        s_styleSet = true;
        // "Cleanlooks" is gone from Qt 6; Fusion is its plain, flat successor.
        QApplication::setStyle(QStringLiteral("Fusion"));
    }
    // A size of 0 means the settings were not read (or held no number): every new control tries again.
    if (_shadowSize == 0) {
        _shadowColor = AppSettings::colorValue(QStringLiteral("TouchControl/ShadowColor"));
        _shadowSize = Settings().value(QStringLiteral("TouchControl/ShadowSize")).toInt();
    }
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_LayoutOnEntireRect);
    setAutoFillBackground(false);
    Utils::setWidgetBackColor(this, _shadowColor);
    // The child is built only as far as TouchControl here, so childAdded() must not cast it to its
    // subclass or rely on its overrides.
    if (auto* touchParent = qobject_cast<TouchControl*>(parent))
        touchParent->childAdded(this);
}

void TouchControl::setBackColor(QColor colour) {
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    update();
}

void TouchControl::setBackImage(const QImage& image) {
    m_backImage = image;
    doLayout();
    update();
}

void TouchControl::setNoBackground(bool on) {
    if (on == m_noBackground)
        return;
    m_noBackground = on;
    update();
}

void TouchControl::setDropShadow(bool on) {
    if (on == m_dropShadow)
        return;
    m_dropShadow = on;
    update();
}

// Storing 0 makes the next control constructed read colour and size from the settings again.
void TouchControl::setShadowSize(int size) {
    if (size == _shadowSize)
        return;
    _shadowSize = size;
    update();
}

QRect TouchControl::clientRect() const {
    if (!m_dropShadow)
        return fullRect();
    // With a shadow of 4, a 100 x 60 widget leaves 96 x 56 for the face.
    return QRect(0, 0, width() - _shadowSize, height() - _shadowSize);
}

QRect TouchControl::fullRect() const {
    return QRect(0, 0, width(), height());
}

TouchControl::~TouchControl() {
    // A later hide from the QWidget destructor no longer reaches this class's event(), so the
    // entry must go here or the list would keep a dangling pointer.
    shownPopUpList().removeAll(this);
}

QList<TouchControl*>& TouchControl::shownPopUpList() {
    static QList<TouchControl*> shown;
    return shown;
}

const QList<TouchControl*>& TouchControl::shownPopUps() {
    return shownPopUpList();
}

// A control's own show and hide, whatever its parent does: the list holds what would come back with its parent.
bool TouchControl::event(QEvent* event) {
    // ShowToParent and HideToParent report the control's own state, so hiding a page leaves its
    // open pop-ups listed. The contains() check keeps one entry per control, as setOpenedFor() may
    // have added it already.
    if (event->type() == QEvent::ShowToParent && (closesWithPage() || m_openedFor.isSet())) {
        if (!shownPopUpList().contains(this))
            shownPopUpList().append(this);
    } else if (event->type() == QEvent::HideToParent) {
        shownPopUpList().removeAll(this);
        // The next opening says what it is for.
        m_openedFor = OpenedFor();
    }
    const QEvent::Type type = event->type();
    const bool handled = QWidget::event(event);
    // A touch may have moved the page's selection or taken away an item a shown control is open for. Read when it
    // ends, so that a control closed by it is not pressed by its release. The control may be gone now: nothing of
    // it is used.
    if (type == QEvent::MouseButtonRelease)
        followOpenedItems();
    return handled;
}

void TouchControl::setOpenedFor(OpenedFor item) {
    m_openedFor = std::move(item);
    // isHidden() is false for a control shown inside a hidden parent, so that one is listed too. A
    // hidden control only stores the item, and event() lists it once it is shown.
    if (m_openedFor.isSet() && !isHidden() && !shownPopUpList().contains(this))
        shownPopUpList().append(this);
}

void TouchControl::followOpenedItems() {
    // Taken first: following one item may close other controls or open new ones.
    QList<QPointer<TouchControl>> open;
    for (TouchControl* control : shownPopUpList()) {
        if (control->m_openedFor.isSet())
            open.append(control);
    }
    for (const QPointer<TouchControl>& control : std::as_const(open)) {
        // Checked again for each control, because following an earlier one may have deleted this
        // one (the QPointer is then null), hidden it or cleared its item.
        if (control != nullptr && control->isVisible() && control->m_openedFor.isSet())
            control->followOpenedItem(control->m_openedFor.read());
    }
}

bool TouchControl::stillOpenedFor() {
    if (!m_openedFor.isSet())
        return true;
    const std::optional<QVariant> shown = m_openedFor.read();
    followOpenedItem(shown);
    // Visibility counts as well, since an override of followOpenedItem() may hide the control even
    // though the item still has a value.
    return shown.has_value() && isVisible();
}

void TouchControl::followOpenedItem(const std::optional<QVariant>& shown) {
    if (!shown)
        hide();
}

void TouchControl::showPopUp() {
    // The flags must come before show(): changing them hides the widget, and event() looks at the
    // window type while it is being shown to decide whether to list it.
    setWindowFlags(Qt::Popup | Qt::CustomizeWindowHint);
    show();
}

TouchControl* TouchControl::getChild(const char* name) {
    return getChild(this, name);
}

// Depth first, testing each control before its descendants. Only touch controls are descended
// into, so one sitting inside a plain widget is not found. The name must start at the topmost
// touch ancestor, not at the control searched from.
TouchControl* TouchControl::getChild(TouchControl* control, const char* name) {
    const QString wanted = QString::fromUtf8(name);
    for (QObject* child : control->children()) {
        auto* touch = qobject_cast<TouchControl*>(child);
        if (!touch)
            continue;
        if (touch->fullName() == wanted)
            return touch;
        if (TouchControl* found = getChild(touch, name))
            return found;
    }
    return nullptr;
}

void TouchControl::Bind(QObject*, QString, TouchControl*, QString) {}

QSize TouchControl::preferredSize(QSize) {
    return QSize(100, 100);
}

void TouchControl::getLayout(QTextStream& stream, int depth) {
    const QString indent(depth * 4, QLatin1Char(' '));
    const double w = width();
    const auto attribute = [&stream](const char* name, auto value) { stream << ' ' << name << "=\"" << value << '"'; };
    for (QObject* object : children()) {
        auto* child = qobject_cast<TouchControl*>(object);
        if (!child)
            continue;
        const QString className = QString::fromLatin1(child->metaObject()->className());
        stream << indent << '<' << className;
        if (child->instance() != 0)
            attribute("instance", child->instance());
        attribute("left", 100.0 * child->x() / w);
        attribute("top", 100.0 * child->y() / w);
        attribute("width", 100.0 * child->width() / w);
        // Height and top are divided by the width too, which keeps proportions: in a control 800
        // wide, a child 200 high gives 25. Each nested level uses its own parent's width.
        attribute("height", 100.0 * child->height() / w);
        stream << ">\n";
        child->getLayout(stream, depth + 1);
        stream << indent << "</" << className << ">\n\n";
    }
    stream.flush();
}

QString TouchControl::type() const {
    return m_type;
}

// Builds names such as "page[0].ok[2]"; the chain stops at the first parent that is not a touch
// control.
QString TouchControl::fullName() const {
    QString name;
    if (auto* touchParent = qobject_cast<const TouchControl*>(parent()))
        name = touchParent->fullName() + QLatin1Char('.');
    return name + QStringLiteral("%1[%2]").arg(objectName()).arg(m_instance);
}

void TouchControl::render(QPainter&, QRect) {}

void TouchControl::doLayout() {}

void TouchControl::childAdded(QObject*) {}

void TouchControl::onShow() {}

void TouchControl::onHide() {}

bool TouchControl::closesWithPage() const {
    return windowType() == Qt::Popup;
}

void TouchControl::fireChange(const char* name, QVariant value) {
    emit propertyChanged(QString::fromUtf8(name), value);
}

void TouchControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_dropShadow) {
        // Offset by the shadow size from the top-left corner, as if the light came from there.
        const int s = _shadowSize;
        const int w = width();
        const int h = height();
        // Both corner points are inclusive. For 100 x 60 and a shadow of 4, this strip covers x 96
        // to 99 and y 4 to 59, the next one x 4 to 95 and y 56 to 59, so they neither overlap nor
        // touch the face.
        painter.fillRect(QRect(QPoint(w - s, s), QPoint(w - 1, h - 1)), _shadowColor);
        painter.fillRect(QRect(QPoint(s, h - s), QPoint(w - 1 - s, h - 1)), _shadowColor);
    }
    render(painter, clientRect());
}

void TouchControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    doLayout();
}

void TouchControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibleChanged(true);
    onShow();
}

// Also runs when a parent hides, unlike the HideToParent branch in event(), so the control may
// still be listed and keep its item afterwards.
void TouchControl::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit visibleChanged(false);
    onHide();
}
