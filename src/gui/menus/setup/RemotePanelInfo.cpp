/*
 * Works out what a table row shows for a remote panel from the stored fields and fresh lookups:
 * aux outputs through the data interface, custom buses through the "CustomBus" enum and the custom
 * maps. Records count aux outputs and buses from 1 and the lookups from 0, so the range is checked
 * before one is subtracted. checkAssignment alone changes the record; after it sets index to -1,
 * the type loses its number and the name is empty.
 */
#include "gui/menus/setup/RemotePanelInfo.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/CustomMapsIF.h"
#include "foundation/Enum.h"
#include "foundation/SBCDataInterface.h"
#include "gui/kit/Colors.h"

#include <utility>

namespace {

// Colour of a panel whose master is another controller.
constexpr QColor kRemotePanelOtherMaster{0, 255, 255};

// The cached aux output of a 1-based aux number, null outside the cache.
CtrlAuxOutElement* remotePanelAuxOutput(int auxNumber) {
    ISBCDataInterface* data = GetDUZData();
    // Checked before the cast: aux 1 becomes position 0 and aux 30 position 29, while a 0 let
    // through would wrap to 255.
    if (data == nullptr || auxNumber < 1 || auxNumber > RemotePanelInfo::kAuxOutputs)
        return nullptr;
    return data->getAUXOutputPointer(static_cast<unsigned char>(auxNumber - 1));
}

} // namespace

RemotePanelInfo::RemotePanelInfo(QString address_, QString name_, RemotePanelControlType type, int index_, bool online_,
                                 bool addressConflict_)
    : address(std::move(address_)), name(std::move(name_)), controlType(type), index(index_), online(online_),
      addressConflict(addressConflict_) {}

void RemotePanelInfo::checkAssignment() {
    // Aux numbers past the cache are left alone: the controller never reports them and nothing can be read for them.
    if (controlType != REMOTE_CONTROL_AUX || index < 1 || index > kAuxOutputs || GetDUZData() == nullptr)
        return;
    const CtrlAuxOutElement* aux = remotePanelAuxOutput(index);
    // The absent data interface was ruled out above, so a null element here counts as unassigned.
    if (aux == nullptr || !aux->IsAssigned())
        index = -1;
}

QString RemotePanelInfo::getPanelType() const {
    if (controlType == REMOTE_CONTROL_AUX) {
        QString text = QStringLiteral("Aux ");
        // Index 3 with user-defined list 0 gives "Aux 3!", and index -1 with the standard list
        // gives "Aux " alone.
        if (index != -1)
            text += QString::number(index);
        if (userDefinedList >= 0)
            text += QLatin1Char('!');
        return text;
    }
    if (controlType == REMOTE_CONTROL_CUSTOM) {
        if (index < 1)
            return QStringLiteral("Custom");
        const Enum* buses = Enum::all().value(QStringLiteral("CustomBus"), nullptr);
        return buses != nullptr && index - 1 < buses->getMemberCount() ? buses->memberNames().at(index - 1) : QString();
    }
    return QString();
}

QString RemotePanelInfo::getPanelName() const {
    if (index < 1)
        return QString();
    if (controlType == REMOTE_CONTROL_AUX) {
        const CtrlAuxOutElement* aux = remotePanelAuxOutput(index);
        return aux != nullptr ? QString::fromStdString(aux->getAuxName()) : QString();
    }
    if (controlType == REMOTE_CONTROL_CUSTOM && index <= CustomBusEnum::kBuses) {
        CustomMapsIF* maps = getGuiCustomMaps();
        return maps != nullptr ? maps->getCustomMapName(index - 1) : QString();
    }
    return QString();
}

QColor RemotePanelInfo::getAddressColumnBackground() const {
    return addressConflict ? Colors::brightRed : Colors::dataTableRowLabel;
}

QColor RemotePanelInfo::getStatusColumnBackground() const {
    // The first match wins: an offline panel is red whoever its master is, and yellow needs a
    // panel that is online, free of conflict and mastered by us.
    if (!online || addressConflict)
        return Colors::brightRed;
    if (!masterIsUs)
        return kRemotePanelOtherMaster;
    if (controlType < 0)
        return Colors::yellow;
    return Colors::green;
}
