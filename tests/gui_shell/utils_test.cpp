/*
 * Checks the colour, path and brush helpers and the padlock drawing by what they return, with no
 * window shown. Paths are probed at pixel centres, brushes are read back through their gradient,
 * and the padlock is rendered to an image whose painted pixels are measured. The gradient test
 * takes its expected colours from the same colour scaling that the first test pins down, so a
 * fault there can show up in both.
 */
#include "gui/kit/Padlock.h"
#include "gui/kit/Utils.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>

#include <limits>

namespace {

TEST(UtilsTest, adjustColorScalesClampsAndMakesOpaque) {
    struct Case {
        QColor in;
        double factor;
        QColor out;
    };
    // Channels are scaled, rounded and held to 0..255: 200 x 1.3 = 260 becomes 255, and 128 x 0.7
    // = 89.6 becomes 90. A zero channel stays 0 even with an infinite factor, where the plain
    // product would be no number. A factor that is no number leaves the channels alone but still
    // makes the colour opaque.
    const Case cases[] = {
        {QColor(200, 100, 0), 1.3, QColor(255, 130, 0)},       {QColor(128, 128, 128), 0.7, QColor(90, 90, 90)},
        {QColor(10, 20, 30, 0), 1.0, QColor(10, 20, 30, 255)}, {QColor(200, 100, 50), 0.0, QColor(0, 0, 0)},
        {QColor(200, 100, 50), -1.0, QColor(0, 0, 0)},
        // Factors whose products do not fit an int, and one that is no number.
        {QColor(200, 100, 0), 1e300, QColor(255, 255, 0)},
        {QColor(200, 100, 0), std::numeric_limits<double>::infinity(), QColor(255, 255, 0)},
        {QColor(200, 100, 50), -1e12, QColor(0, 0, 0)},
        {QColor(200, 100, 50, 7), std::numeric_limits<double>::quiet_NaN(), QColor(200, 100, 50)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::adjustColor(c.in, c.factor), c.out) << c.in.name().toStdString() << " x " << c.factor;
}

TEST(UtilsTest, rectPathCoversExactlyItsPixels) {
    // QRect::right() is 9 here, so a path drawn to right() and bottom() would lose the last column
    // and row; the centre at 9.5, 4.5 catches that.
    const QPainterPath path = Utils::createRectPath(QRect(0, 0, 10, 5));
    EXPECT_TRUE(path.contains(QPointF(0.5, 0.5)));
    EXPECT_TRUE(path.contains(QPointF(9.5, 4.5)));
    EXPECT_FALSE(path.contains(QPointF(10.5, 0.5)));
    EXPECT_FALSE(path.contains(QPointF(0.5, 5.5)));
}

TEST(UtilsTest, roundRectPathLeavesTheCornersOut) {
    const QPainterPath path = Utils::createRoundRectPath(QRect(0, 0, 20, 20), 5);
    // The corner's arc is centred on 5, 5, and 0.5, 0.5 lies about 6.4 from it, outside the radius
    // of 5.
    EXPECT_FALSE(path.contains(QPointF(0.5, 0.5)));
    EXPECT_FALSE(path.contains(QPointF(19.5, 19.5)));
    EXPECT_TRUE(path.contains(QPointF(10.5, 0.5)));
    EXPECT_TRUE(path.contains(QPointF(19.5, 10.5)));
    EXPECT_TRUE(path.contains(QPointF(10.5, 19.5)));
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 20, 20));
}

TEST(UtilsTest, gradientBrushEndsAndDirections) {
    const QColor c(200, 100, 50);
    const QRect r(10, 20, 100, 50); // right 109, bottom 69
    const QColor dark = Utils::adjustColor(c, 0.01);
    struct Case {
        Utils::GradientDirection direction;
        double factor;
        QPointF start, end;
        QColor first, last;
    };
    // The sign of the factor picks the end that gets the scaled colour: above zero the last stop,
    // at zero or below the first. Its size does the scaling, so -0.01 starts at the 0.01 colour
    // and not at black. An unknown direction leaves both points at the origin but still sets the
    // colours.
    const Case cases[] = {
        {Utils::Vertical, -0.01, {10, 20}, {10, 69}, dark, c},
        {Utils::Horizontal, 0.0, {10, 20}, {109, 20}, QColor(0, 0, 0), c},
        {Utils::DiagonalDown, 0.01, {10, 20}, {109, 69}, c, dark},
        {Utils::DiagonalUp, 0.5, {10, 69}, {109, 20}, c, Utils::adjustColor(c, 0.5)},
        {static_cast<Utils::GradientDirection>(7), 0.01, {0, 0}, {0, 0}, c, dark},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.direction));
        const QBrush brush = Utils::createGradientBrush(c, r, k.direction, k.factor);
        // Must hold before the cast below, which is only valid for a linear gradient.
        ASSERT_EQ(brush.gradient()->type(), QGradient::LinearGradient);
        const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
        EXPECT_EQ(gradient->start(), k.start);
        EXPECT_EQ(gradient->finalStop(), k.end);
        ASSERT_EQ(gradient->stops().size(), 2);
        EXPECT_EQ(gradient->stops().first().second, k.first);
        EXPECT_EQ(gradient->stops().last().second, k.last);
    }
}

// The smallest rectangle holding every pixel the picture paints.
QRect paintedBounds(const QImage& image) {
    // Starts as a null rectangle, which a union ignores, so a blank picture yields an empty
    // result.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Open or closed, the padlock keeps to the box it is given, so that a page can place it beside other drawing.
TEST(Padlock, staysInsideItsBox) {
    struct Case {
        const char* what;
        QSize picture;
        QRectF box;
    };
    const Case cases[] = {
        {"aspect lock", Padlock::kAspectLockFace, Padlock::aspectLockBox()},
        {"screen lock", QSize(36, 35), QRectF(17, 1, 18, 14)},
        {"wide and low", QSize(60, 30), QRectF(5.5, 4.5, 40, 20)},
        {"narrow and tall", QSize(30, 60), QRectF(3, 2, 16, 50)},
    };
    for (const Case& c : cases) {
        for (const bool closed : {true, false}) {
            const QRect painted = paintedBounds(Padlock::picture(c.picture, c.box, closed));
            EXPECT_FALSE(painted.isEmpty()) << c.what;
            // The box is widened to whole pixels, since a smoothed edge may touch a pixel it only
            // partly covers: 5.5 to 45.5 allows columns 5 to 45.
            EXPECT_TRUE(c.box.toAlignedRect().contains(painted))
                << c.what << (closed ? " closed" : " open") << ": painted " << painted.x() << "," << painted.y() << " "
                << painted.width() << "x" << painted.height();
        }
    }
}

} // namespace
