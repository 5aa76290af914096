#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/menus/StubMenuScreen.h"

#include <QString>

class CardDVEChannelInfo;
class DVEKeyFrameInfo;

// The DVE menu: one DVE channel at a time (channels 1 to 4: slot 9 channels 1 and 2, slot 10 channels 1 and 2).
// For now it registers the menu's enumerations, follows the channel another menu opens it for, and answers the
// cached records of that channel; its controls are still the placeholder's.
class DVEScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit DVEScreen(QWidget* parent);

    // Registered once, at start-up, for every page that shows these values.
    static Enum* const m_eOnOffEnum;
    static Enum* const m_eDVEEnumAll;
    static Enum* const m_eAspectEnum;
    static Enum* const m_eBorderModeEnum;
    static Enum* const m_eBorderUnitsEnum;
    static Enum* const m_eImageFlipEnum;

    // A member name of "DVEChannelAll" selects that channel; any other name changes nothing.
    void setSubScreen(QString name) override;

    // The cached records of the channel on screen; null before a channel is chosen or out of range.
    CardDVEChannelInfo* GetDVEMapPointer() const;
    DVEKeyFrameInfo* GetDVEKeyFramePointer(unsigned char keyFrame) const;
    DVEKeyFrameInfo* GetDVEKeyFramePointer() const;

    const EnumValue& channelValue() const { return m_vChannel; }
    int dveChannel() const { return m_iDVEChannel; }
    SlotNumber slot() const { return m_eSlot; }
    int cardChannel() const { return m_iChannel; }
    int keyFrame() const { return m_iKeyFrame; }

public slots:
    // Hands the joystick back after every event, so the controller's thread never waits for the page.
    void slotJoystickEvent(int x, int y, int z) override;

protected:
    // Applies m_vChannel: the overall channel, its slot and card channel, and the channel's selected key frame.
    void handleDVEChnlChanged();

private:
    EnumValue m_vChannel;
    int m_iDVEChannel = 1;
    SlotNumber m_eSlot{};
    int m_iChannel = 1;
    int m_iKeyFrame = 1;
};
