#pragma once

// The touch-screen GUI as the program builds it (the menu pages registered, the host window with the touch-screen
// window inside, a recording controller handed over, the frame link up), driven the way an operator drives it: a
// page shown by its menu-table title, tool-bar, knob and user buttons pressed by real clicks, table rows clicked,
// and reported values fed through the window's dispatcher. Every triple the GUI sends is kept with its value's
// type. The settings file lives in a temporary directory. GUI thread only; one rig at a time.
#include "gui/shell/MainMenuPages.h"

#include "support/RecordingController.h"
#include "support/SentTriple.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

class MenuScreen;
class QTableWidget;
class QWidget;
class TouchButton;
class TouchScreenMainFrame;
class TouchScreenWindow;

class PageRig {
public:
    // `pages` replaces the menus' page builder (a test's own page at one position); null keeps the program's.
    explicit PageRig(MainMenuPageBuilder pages = nullptr);
    ~PageRig();
    PageRig(const PageRig&) = delete;
    PageRig& operator=(const PageRig&) = delete;

    TouchScreenMainFrame& host() const { return *m_host; }
    TouchScreenWindow& window() const { return *m_window; }

    // The frame link as the controller reports it ("FrameConnection"): up gives the full main menu.
    void setFrameLink(bool up);

    // Shows the page of that menu-table title as the controller's menu request does; the first parameter goes to
    // the page. Answers the page on display afterwards, null when none has that title.
    MenuScreen* showPage(const QString& title, const QStringList& parameters = {});
    // The page on display, or null.
    MenuScreen* page() const;
    template <class Page> Page* pageAs() const { return dynamic_cast<Page*>(page()); }

    // What the window's bars show.
    QString title() const;
    QString prompt() const;

    // The buttons of the page on display (null when it has no such bar or button) and of the main menu.
    TouchButton* toolBarButton(int index) const;
    TouchButton* buttonBarButton(int index) const;
    TouchButton* knobButton(int knob) const;
    TouchButton* userButton(int index) const;
    TouchButton* mainMenuButton(int position) const;
    // Every button's caption, hidden ones included, in order.
    QStringList toolBarTexts() const;
    QStringList buttonBarTexts() const;
    QStringList knobTexts() const;
    // One letter per button: '-' hidden, 'd' disabled, 'C' checked, 'E' enabled and not checked.
    std::string toolBarStates() const;
    std::string buttonBarStates() const;
    std::string knobStates() const;
    static std::string buttonStates(const QList<TouchButton*>& buttons);

    // Real clicks, then the events they caused. False, and nothing pressed, when the control is missing, hidden or
    // disabled: an operator could not press it either.
    bool pressToolBar(int index);
    bool pressButtonBar(int index);
    bool pressKnob(int knob);
    bool pressUserButton(int index);
    bool pressMainMenu(int position);
    static bool click(QWidget* widget);
    // A real click on the global message window's visible answer of that caption ("Close" is its title bar's
    // button). False when the window is down or shows no such answer.
    static bool answerGlobalMessage(const char* caption);

    // A turn of hardware knob `knob` by `ticks`, as the panel reports it to the window.
    void turnKnob(int knob, int ticks);

    // The tables of the page on display, in creation order, and a real click on a row's first cell. False when the
    // table or the row is missing or the row is hidden.
    QList<QTableWidget*> tables() const;
    bool selectRow(int row, int tableIndex = 0);

    // A value as the controller reports it: through the window's dispatcher, which hands it to the pages by title.
    void report(const QString& device, const QString& property, const QVariant& value);

    // The triples sent since the last look, oldest first.
    std::vector<SentTriple> takeSent();

    RecordingController controller;

private:
    // One member's texts and background as the rig found them.
    struct EnumMemberLook {
        QString enumName;
        QString member;
        QString text;
        QString abbreviation;
        QColor back;
    };

    // Pages write reported names and colours into the shared enumerations; each rig puts back what it found, so
    // the next rig in this process starts from the same texts.
    std::vector<EnumMemberLook> m_enumLooks;
    std::unique_ptr<TouchScreenMainFrame> m_host;
    TouchScreenWindow* m_window = nullptr;
};
