#pragma once

#include "foundation/SysErrors.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/VerticalToolBar.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class KnobKeypadCoverWatch;
class Property;
class TouchButton;

// The column of four knob buttons at the right edge of a menu screen. Knob n turns the value bound to button n,
// with acceleration over wide ranges; touching a button opens the numeric keypad for the same value. The bar only
// announces new values through the button's valueChanged signals; the screen sends them and sets the button.
// The keypad keeps to the knob it is open for: Undo puts back only values that knob showed, a blank knob's keypad
// shows nothing and sends nothing until a key types, and another window opened over the keypad closes it.
class KnobsToolBar : public VerticalToolBar {
    Q_OBJECT

public:
    enum Button { Knob0 = 0x1, Knob1 = 0x2, Knob2 = 0x4, Knob3 = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    static constexpr int kKnobCount = 4;

    explicit KnobsToolBar(QWidget* parent);
    ~KnobsToolBar() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;

    // Binds knob `knob` (0 to 3) to element `index` of `properties`; `evenSteps` rounds odd integer steps away
    // from zero.
    void setUpKnobsToolBarIndex(unsigned knob, QList<Property*> properties, unsigned index, bool evenSteps);

    TouchButton* knobButton(int knob) const;
    VirtualKeypad* keypad() const { return m_pKeypad; }
    TouchButton* currentButton() const { return m_pCurrentButton; }
    Buttons selection() const { return m_selection; }
    // Several selected knobs act together: a turn of one of them gives each the same new value, and the keypad
    // opened from one of them sets or trims them all under the multiple-selection title. A keypad open meanwhile
    // starts afresh on the knobs selected now.
    void setSelection(Buttons selection);
    void setMultipleSelectionTitle(const QString& title) { m_multipleSelectionTitle = title; }
    bool evenSteps(int knob) const { return m_evenSteps.at(static_cast<size_t>(knob)); }
    // A knob whose value may lie beyond its limits (a width kept when the format lowered its maximum): a turn or a
    // keypad trim steps from that value without jumping back within the limits first. A typed value keeps to the
    // limits. Binding the knob clears it.
    void setStepsReachValue(int knob, bool on) { m_stepsReachValue.at(static_cast<size_t>(knob)) = on; }

    // A list or keypad that opens over the bar's place: while one is up the bar stays hidden, and the page's knob
    // set-ups meanwhile (a binding, a show after a report) only fill the knobs. When the last one closes the bar
    // comes back as the page last set it up, unless the page hid it meanwhile.
    void hideUnder(QWidget* cover);
    bool covered() const { return m_bCovered; }
    void setVisible(bool visible) override;

    // What the page's knobs act on now (a device, the items selected), in whatever words the page likes. A page
    // whose knobs can move to another thing under the same captions and ranges says so here whenever it changes,
    // once the knobs show the new thing's values. What is typed on the keypad belongs to what its knob was bound
    // to when the typing began: when that changes (this target, the knob's property, label or range) the entry
    // ends unsent and the keypad starts afresh on the new binding; when its knob is disabled or hidden the keypad
    // closes.
    void setKnobTarget(const QString& target);
    const QString& knobTarget() const { return m_knobTarget; }
    // What the page has selected, read afresh: the row, output or things its knobs act on (the page's own word
    // for them, see MenuScreen::selectedItem). The keypad is opened for it: when it moves and the page has not
    // bound the knobs anew, the keypad closes with nothing sent, at the latest before it would send.
    void setPageSelection(std::function<QVariant()> reader) { m_pageSelection = std::move(reader); }
    // The controller's copy changed the values under the knobs (a window refitted to a new format) and the page has
    // bound the knobs to them: what was typed on the keypad for the old values ends unsent, and the open keypad
    // starts afresh on the value its knob shows now.
    void valuesRefitted();

    void UpdateTitle(TouchButton* button);
    // The value a turn or a keypad trim of the knob starts from: its shown value, or its bound value while blank.
    QVariant stepBase(int knob) const;
    // Whether a knob showing `shown` is blank: a page blanks a knob over things whose values differ, and shows a
    // text without a number where it has no value.
    static bool isBlank(const QVariant& shown);

public slots:
    void onKnobButtonClicked();
    void onKeypadHideShow(bool visible);
    void onKeypadDataReady(QVariant* val, VirtualKeypad::ValueUsage valueUsage);
    void onButtonPropertyUpdate();
    tag_eSysErrors onKnobEvent(int iKnobNum, int iValue);
    void updateKeypad(TouchButton* button);

signals:
    void keypadVisibleChanged(bool value);
    void keypadActionComplete();

protected:
    bool keepsHidden(const QWidget* button) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void coverShown(QWidget* cover);
    void coverHidden(QWidget* cover);
    // The knobs the open keypad sets: the one it was opened from and those selected with it.
    bool keypadActsOn(const TouchButton* button) const;
    // What the open keypad acts on: the target and, for each enabled knob it sets, the property and label it was
    // bound to and its range. Not the caption, which a page may shorten after binding, nor the default, which
    // may follow another setting (a width in pixels follows the window).
    QStringList keypadBinding() const;
    // Starts the keypad afresh when what it acts on has changed since the entry began; answers whether it did.
    bool followKeypadBinding();
    // The keypad starts afresh on its knob's binding: nothing typed or kept for undo stays.
    void startKeypadAfresh();
    // Whether the knobs set together with `button` all show its value.
    bool selectedKnobsAgree(const TouchButton* button) const;
    QString pageSelectionText() const;
    // The keypad's item: the page's selection its entry was begun for, or nothing once that has moved.
    std::optional<QVariant> keypadItem() const;
    void onKnobEnabledChanged(bool enabled);
    // The operator acts on the keypad's knob (a key that sends, a turn): the value it shows now is the one Undo
    // puts back.
    void anchorUndo();
    // The keypad's undo list after its knob came to show `shown`: the value at the operator's last act, then this.
    void keepUndo(const QString& shown);

    QPointer<VirtualKeypad> m_pKeypad;
    // Closes the keypad when another window opens over it; owned by the keypad.
    KnobKeypadCoverWatch* m_pCoverWatch = nullptr;
    TouchButton* m_pCurrentButton = nullptr;
    Buttons m_selection;
    std::vector<bool> m_evenSteps;
    std::vector<bool> m_stepsReachValue;
    // What each knob was last bound to. A page blanks a knob whose value differs between the things it adjusts;
    // such a knob steps from here, not from the blank.
    std::vector<QVariant> m_boundValues;
    // The name and label of the property each knob was last bound to.
    std::vector<QString> m_boundNames;
    std::vector<QString> m_boundLabels;
    QString m_knobTarget;
    std::function<QVariant()> m_pageSelection;
    QStringList m_keypadBinding;
    // The value the keypad's knob showed when the operator last acted on it (opened the keypad, sent from it, turned
    // the knob). Values a page writes on the knob between two acts are not put back by Undo: a page may pass another
    // item's value through a shared knob on its way to the selected item's.
    QString m_undoAnchor;
    QString m_multipleSelectionTitle;
    // The covers that are up now, and whether the bar shows when the last of them closes.
    QList<QPointer<QWidget>> m_openCovers;
    bool m_bCovered = false;
    bool m_bShowWhenUncovered = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KnobsToolBar::Buttons)
