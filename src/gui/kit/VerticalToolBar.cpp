/*
 * Lays out the children of the button frame as one column of squares and shows one page of them at
 * a time. The row count and active page are the shared state: setRows, setActivePage and the
 * scroll click change them and then call doLayout, which does the placing, showing and hiding. The
 * scroll button is a child of the bar and not of the frame, so pages() does not count it as an
 * entry.
 */
#include "gui/kit/VerticalToolBar.h"

#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"

#include <QDebug>
#include <QFrame>

// With zero rows the layout hides the frame's children until setRows is called. The virtual
// createControls called from a constructor runs this class's version, even when a derived object
// is being built.
VerticalToolBar::VerticalToolBar(QWidget* parent) : ToolBar(parent) {
    m_rows = 0;
    m_columns = 1;
    setNoBackground(false);
    setBackColor(Colors::midGray);
    createControls();
}

VerticalToolBar::~VerticalToolBar() {
    // The button is also a child of the bar; deleting it takes it out of the child list, so Qt
    // does not delete it a second time.
    delete m_scrollButton;
    m_scrollButton = nullptr;
}

// An invalid size tells Qt layouts that the bar has no preferred size.
QSize VerticalToolBar::sizeHint() const {
    return QSize(-1, -1);
}

void VerticalToolBar::createControls() {
    m_scrollButton = new TouchButton(this);
    m_scrollButton->setVisible(m_showScrollers);
    m_scrollButton->setBackColor(QColor(180, 180, 180));
    m_scrollButton->setCheckable(false);
    m_scrollButton->setText(QStringLiteral("Page"));
    m_scrollButton->setObjectName(QStringLiteral("Scroll"));
    m_scrollButton->setTextColor(QColor(QStringLiteral("black")));
    // The empty qOverload picks the slot without arguments from the two named onClickedScroll.
    connect(m_scrollButton, &TouchButton::clicked, this, qOverload<>(&VerticalToolBar::onClickedScroll));
}

void VerticalToolBar::setRows(int rows) {
    if (rows == m_rows)
        return;
    m_rows = rows;
    doLayout();
}

void VerticalToolBar::setColumns(int columns) {
    qDebug("VerticalToolBar::setColumns %d", columns);
}

int VerticalToolBar::pages() {
    // Without rows every button is on the one (empty) page.
    if (m_rows <= 0)
        return 1;
    // Rounds up, so a partly filled last page counts: 14 children in 6 rows give 19 / 6 = 3 pages.
    // An empty frame gives 0.
    const int n = static_cast<int>(m_buttonFrame->children().size());
    return (m_rows + n - 1) / m_rows;
}

void VerticalToolBar::setActivePage(int page) {
    // A page past the end falls back to the first one, as after the last page in onClickedScroll.
    m_activePage = page >= pages() ? 0 : page;
    doLayout();
}

void VerticalToolBar::onClickedScroll() {
    ++m_activePage;
    if (m_activePage >= pages())
        m_activePage = 0;
    doLayout();
}

void VerticalToolBar::onClickedScroll(bool) {
    onClickedScroll();
}

bool VerticalToolBar::keepsHidden(const QWidget*) const {
    return false;
}

void VerticalToolBar::doLayout() {
    if (!m_buttonFrame || !m_scrollButton)
        return;
    const int w = width();
    const int h = height();
    m_barBrush = Utils::createGradientBrush(m_backColor, QRect(0, 0, w - 1, h - 1), Utils::Vertical, m_gradientFactor);
    m_buttonFrame->show();
    m_buttonFrame->setGeometry(0, 0, w - 1, h - 1);
    m_buttonFrame->setAutoFillBackground(false);
    QPalette framePalette = m_buttonFrame->palette();
    framePalette.setColor(QPalette::Window, Colors::green);
    m_buttonFrame->setPalette(framePalette);

    const QObjectList& children = m_buttonFrame->children();
    const int n = static_cast<int>(children.size());
    if (n == 0)
        return;

    const int frameWidth = m_buttonFrame->width();
    const int frameHeight = m_buttonFrame->height();
    const int side = frameWidth - 1 - 2 * m_marginX;
    // The scroll button takes a slot of its own in the spacing. With a frame 80 by 600, margins of
    // 5 and 6 rows plus scroller, side is 69 and step is 69 + 106 / 6, about 86.67.
    const int slotCount = m_rows + (m_showScrollers ? 1 : 0);
    // The square buttons spread evenly over the height; a single slot has no gap to spread.
    const double step = slotCount > 1
                            ? side + double(frameHeight - 1 - slotCount * side - 2 * m_marginY) / (slotCount - 1)
                            : double(side);

    // Index of the first child on the page: with 6 rows, page 1 shows children 6 to 11.
    const int first = m_rows * m_activePage;
    double y = m_marginY;
    for (int i = 0; i < n; ++i) {
        // A child that is no widget takes no space but keeps its index, which matches the count in
        // pages().
        auto* child = qobject_cast<QWidget*>(children.at(i));
        if (!child)
            continue;
        if (i < first || i >= first + m_rows) {
            child->hide();
            continue;
        }
        child->setGeometry(m_marginX, static_cast<int>(y), side, side);
        // A button kept hidden still uses up its row, so the ones below do not move up.
        if (!keepsHidden(child))
            child->show();
        // Rounded to a whole pixel at each row: from 5 with a step of 86.67 the next row starts at
        // 92, before the adjustment.
        y = static_cast<int>(y + step + 0.5) + m_rowStepAdjust;
    }

    // Always the seventh slot, whatever the number of rows.
    m_scrollButton->setVisible(m_showScrollers);
    m_scrollButton->setGeometry(m_marginX, static_cast<int>(m_marginY + 6 * step), side, side);
    if (m_rows > 0)
        m_scrollButton->setText(QStringLiteral("Page\n%1 of %2").arg(m_activePage + 1).arg(pages()));
    // Only a bar with a scroll button gives up the space below the buttons; a pop-up list shows every entry.
    if (m_showScrollers)
        m_buttonFrame->resize(m_buttonFrame->width(), m_scrollButton->y() - 4);
}
