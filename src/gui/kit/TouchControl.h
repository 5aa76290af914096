#pragma once

#include "gui/kit/OpenedFor.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

class QPainter;
class QTextStream;

// Base of every custom-painted element of the touch screen. A subclass draws its face into the rectangle handed
// to `render` (beside an optional drop shadow along the right and bottom edges), lays out its children in
// `doLayout` on every resize, and hears through `childAdded` when a touch control is created inside it.
class TouchControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QImage backImage READ backImage WRITE setBackImage)
    Q_PROPERTY(int instance READ instance WRITE setInstance)
    Q_PROPERTY(QString type READ type)
    Q_PROPERTY(bool noBackground READ noBackground WRITE setNoBackground)
    Q_PROPERTY(bool dropShadow READ dropShadow WRITE setDropShadow)
    Q_PROPERTY(int shadowSize READ shadowSize WRITE setShadowSize)

public:
    explicit TouchControl(QWidget* parent);
    ~TouchControl() override;

    QColor backColor() const { return m_backColor; }
    void setBackColor(QColor colour);
    QImage backImage() const { return m_backImage; }
    void setBackImage(const QImage& image);
    // Stored only; callers run doLayout and repaint, as for the back image.
    void setDisabledImage(const QImage& image) { m_disabledImage = image; }
    QImage disabledImage() const { return m_disabledImage; }
    int instance() const { return m_instance; }
    void setInstance(int instance) { m_instance = instance; }
    bool noBackground() const { return m_noBackground; }
    void setNoBackground(bool on);
    bool dropShadow() const { return m_dropShadow; }
    void setDropShadow(bool on);
    // The shadow thickness is one value for every control.
    int shadowSize() const { return _shadowSize; }
    void setShadowSize(int size);
    static QColor shadowColor() { return _shadowColor; }

    // The drawing rectangle: the widget less the shadow, when there is one.
    QRect clientRect() const;
    QRect fullRect() const;
    // Turns the control into a pop-up window and shows it.
    void showPopUp();
    // Finds a touch control below this one by its full dotted name.
    TouchControl* getChild(const char* name);
    static TouchControl* getChild(TouchControl* control, const char* name);
    static void Bind(QObject* source, QString property, TouchControl* target, QString targetProperty);

    virtual QSize preferredSize(QSize);
    // An XML-like dump of the control tree below this control, positions as percentages of this control's width.
    virtual void getLayout(QTextStream& stream, int depth);
    virtual QString type() const;
    virtual QString fullName() const;
    virtual void render(QPainter& painter, QRect rect);

signals:
    void visibleChanged(bool visible);
    void propertyChanged(QString name, QVariant value);

public:
    virtual void createControls() = 0;
    virtual void doLayout();
    virtual void childAdded(QObject* child);
    virtual void onShow();
    virtual void onHide();
    virtual void fireChange(const char* name, QVariant value);
    // A pop-up (keypad, list, picker) works for the page on display, so hiding that page closes it. Pop-up windows
    // are such by default; a pop-up drawn inside its page or as a dialog says so, the program's shared ones deny it.
    virtual bool closesWithPage() const;
    // The pop-ups that were shown and not hidden since, oldest first: a page closes what it opened from these
    // instead of searching every control it holds. Some may sit in a hidden parent. GUI thread only.
    static const QList<TouchControl*>& shownPopUps();

    // What the control is shown for (see OpenedFor); it is forgotten when the control hides. A control shown with
    // an item is among the shown pop-ups until it hides, whether or not it closes with its page.
    void setOpenedFor(OpenedFor item);
    const OpenedFor& openedFor() const { return m_openedFor; }
    // Every shown control reads its item again: the window calls it after each report it dispatches and each knob
    // step, the touch buttons and tables after each touch. GUI thread only.
    static void followOpenedItems();
    // Reads the item again now, as before sending: whether the control is still open for it (when not, it has
    // closed). True for a control opened for no item.
    bool stillOpenedFor();

protected:
    // The item read again: `shown` is its value as the page shows it, or nothing when it has gone or the page's
    // selection has left it. By default the control closes then; one that shows the value follows it.
    virtual void followOpenedItem(const std::optional<QVariant>& shown);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    bool m_noBackground = false;
    bool m_dropShadow = false;
    QImage m_backImage;
    QImage m_disabledImage;
    QColor m_backColor;
    QString m_type = QStringLiteral("Type Not Set");
    int m_instance = 0;

private:
    OpenedFor m_openedFor;

    static QList<TouchControl*>& shownPopUpList();

    static bool s_styleSet;
    static int _shadowSize;
    static QColor _shadowColor;
};
