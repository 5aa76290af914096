// The DVE menu's knobs: the knob pages and what a knob change sends, the knob-modifier buttons (Reset, aspect
// lock), the value-cycling tool-bar entries and the change of border units.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/Property.h"

void DVEScreen::onKnobButtonValueChanged(QVariant, bool) {}

void DVEScreen::onKnobModifierButtonClicked(bool) {}

void DVEScreen::onSubMenuBSOBorderButtonValueChanged(QVariant) {}

// Until the knob editing is in: the channel pop-up selects the channel; the other entries do nothing.
void DVEScreen::onHorizToolBarValueChanged(QVariant value) {
    const auto* button = qobject_cast<const QObject*>(sender());
    if (button == nullptr || button->property("tag").toInt() != TB_Channel || !EnumValue::isValid(value))
        return;
    m_vChannel = EnumValue(value.toStringList());
    handleDVEChnlChanged();
}

void DVEScreen::setUpKnobsToolBar() {}

void DVEScreen::setSubMenuKnobState(int) {}

void DVEScreen::setStateKnobModifierButtons(KnobsBarBinding) {}

void DVEScreen::sendKnobChangeSizePos(int, QVariant) {}

void DVEScreen::sendKnobChangePanZoom(int, QVariant) {}

void DVEScreen::sendKnobChangeMask(int, QVariant) {}

void DVEScreen::sendKnobChangeShadowSizePos(int, QVariant, SlotNumber, unsigned short, unsigned char, bool) {}
