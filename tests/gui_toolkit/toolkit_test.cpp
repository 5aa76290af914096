/*
 * Exercises value binding, object ownership, property metadata and nested timing traces. Binding
 * is driven by signals: a store in a knob emits, the binding copies the value to the other side,
 * and that store emits again, so the store counts show whether a change echoed. The timing test
 * works by lifetime instead: a counter's scope decides where its entry nests, and the trace is
 * read once the outermost scope has closed.
 */
#include "gui/toolkit/Binding.h"
#include "gui/toolkit/DependencyObject.h"
#include "gui/toolkit/DependencyProperty.h"
#include "gui/toolkit/PerformanceCounter.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <memory>
#include <ostream>

namespace {

// The widgets need an application; it lives to the end of the process.
void ensureApplication() {
    // QApplication refers to argc and argv for as long as it lives, so they have to be static. The
    // static pointer makes later calls do nothing.
    static int argc = 1;
    static char name[] = "toolkit_test";
    static char* argv[] = {name, nullptr};
    static auto* application = new QApplication(argc, argv);
    (void)application;
}

// A bindable value whose setter announces every store, and counts them.
class Knob : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant level READ level WRITE setLevel NOTIFY levelChanged)
public:
    QVariant level() const { return m_level; }
    void setLevel(const QVariant& level) {
        // An unchanged value is announced as well, so a binding without a guard would bounce
        // between source and target without end.
        ++stores;
        m_level = level;
        emit levelChanged(level);
    }
    int stores = 0;

signals:
    void levelChanged(QVariant level);

private:
    QVariant m_level;
};

class BindingTest : public ::testing::Test {
protected:
    BindingTest() {
        binding.setSource(&source, "level");
        binding.addTarget(&first, "level");
        binding.addTarget(&second, "level");
        QObject::connect(&source, &Knob::levelChanged, &binding, &Binding::onSourceChanged);
        QObject::connect(&first, &Knob::levelChanged, &binding, &Binding::onTargetChanged);
        QObject::connect(&second, &Knob::levelChanged, &binding, &Binding::onTargetChanged);
    }

    Knob source;
    Knob first;
    Knob second;
    // Declared last, so it is destroyed before the knobs it refers to.
    Binding binding;
};

TEST_F(BindingTest, ASourceChangeReachesEveryTargetWithoutComingBack) {
    source.setLevel(5);
    EXPECT_EQ(first.level(), QVariant(5));
    EXPECT_EQ(second.level(), QVariant(5));
    EXPECT_EQ(source.stores, 1);
    EXPECT_EQ(first.stores, 1);
    EXPECT_EQ(second.stores, 1);
}

TEST_F(BindingTest, ATargetChangeReachesOnlyTheSource) {
    first.setLevel(9);
    EXPECT_EQ(source.level(), QVariant(9));
    EXPECT_EQ(source.stores, 1);
    EXPECT_EQ(first.stores, 1);
    // Storing 9 in the source makes it emit too; the guard keeps that signal from going out to the
    // targets, so this knob is not written.
    EXPECT_EQ(second.stores, 0);

    // The guard must be released: the next source change flows again.
    source.setLevel(3);
    EXPECT_EQ(second.level(), QVariant(3));
}

TEST_F(BindingTest, ADestroyedTargetIsSkipped) {
    auto gone = std::make_unique<Knob>();
    binding.addTarget(gone.get(), "level");
    // The binding was given this target and is not told of its end; the store below has to pass
    // over it rather than write to a deleted object.
    gone.reset();
    source.setLevel(1);
    EXPECT_EQ(first.level(), QVariant(1));
}

TEST(DependencyObject, DeletesTheObjectsItKeeps) {
    ensureApplication();
    // A QPointer turns null when its object is deleted, which makes both deletions visible: the
    // second insert under the same name deletes the first object, and the end of the scope deletes
    // the second.
    QPointer<QObject> kept;
    QPointer<QObject> replaced;
    {
        DependencyObject widget;
        replaced = widget.insert("gain", std::make_unique<QObject>());
        kept = widget.insert("gain", std::make_unique<QObject>());
        EXPECT_TRUE(replaced.isNull());
        EXPECT_EQ(widget.object("gain"), kept.data());
        EXPECT_EQ(widget.object("missing"), nullptr);
        EXPECT_EQ(widget.count(), 1);
    }
    EXPECT_TRUE(kept.isNull());
}

TEST(DependencyProperty, ExposesNameAndFriendlyNameAsProperties) {
    DependencyProperty property(nullptr, "KY_Gain", QMetaType(QMetaType::Double));
    // QObject::setProperty returns true only for a property declared with Q_PROPERTY, so this
    // fails if the name merely became a dynamic property.
    EXPECT_TRUE(property.setProperty("friendlyName", QString("Key gain")));
    EXPECT_EQ(property.property("name").toString(), "KY_Gain");
    EXPECT_EQ(property.friendlyName(), "Key gain");
    EXPECT_FALSE(property.value().isValid());
}

// The trace goes beside the executable; read it and take it away again.
class PerformanceCounterTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
    void TearDown() override { QFile::remove(PerformanceCounter::logFilePath()); }

    static QString trace() {
        QFile file(PerformanceCounter::logFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(PerformanceCounterTest, NestsTheEntriesOfCountersThatLiveInsideAnother) {
    {
        PerformanceCounter outer("outer.cpp", 10, "Outer");
        { PerformanceCounter inner("inner.cpp", 20, "First"); }
        { PerformanceCounter inner("inner.cpp", 30, "Second"); }
    }
    // The raw strings hand \r\n to the regular expression as escapes. Outer must be invoked at
    // exactly 0, while the other times may be any number.
    const QString seconds = R"("[-+.e0-9]+")";
    const QString entry = R"(<Entry name = "%1" invoked = %2 file = "%3" line = "%4">\r\n<Nested>\r\n)";
    const QString close = R"(</Nested>\r\n<Duration time = %1/>\r\n</Entry>\r\n)";
    // First ends before Second begins, so they are siblings inside Outer, and the last of the
    // three closings is Outer's own.
    const QString pattern = entry.arg("Outer", R"("0")", "outer.cpp", "10") +
                            entry.arg("First", seconds, "inner.cpp", "20") + close.arg(seconds) +
                            entry.arg("Second", seconds, "inner.cpp", "30") + close.arg(seconds) + close.arg(seconds);

    const QString text = trace();
    EXPECT_TRUE(QRegularExpression("\\A" + pattern + "\\z").match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(PerformanceCounter::logFilePath().endsWith("toolkit_test.log.xml"));
}

} // namespace

#include "toolkit_test.moc"
