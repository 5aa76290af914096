// The DVE shot box properties: store a DVE key frame into a shot, name a shot, free it, or apply it to a key frame.
// The device is the shot counted from 1; the value names the key frame (or is the name). The shot box saves its file
// and tells the GUI about the changed shot itself.
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/PropertyChain.h"
#include "frame/PropertyDevices.h"
#include "model/ShotBoxVars.h"

#include <limits>

namespace {

struct ShotRequest {
    ShotBoxVars& box;
    short shot;
    const QString& value;
};

// The key frame the value names, as the shot box takes it; false when the value names none.
struct ShotKeyFrame {
    unsigned char card = 0;
    unsigned char channel = 0;
    unsigned char keyFrame = 0;
};
bool ShotKeyFrameOf(const ShotRequest& r, ShotKeyFrame* target) {
    DVEKeyFrameAddress at;
    if (!ReadDVEDevice(r.value, &at))
        return false;
    // Indexes outside the shot box's range stay out of it: it refuses them.
    target->card = static_cast<unsigned char>(at.card);
    target->channel = static_cast<unsigned char>(at.channel);
    target->keyFrame = static_cast<unsigned char>(at.keyFrame);
    return true;
}

void StoreShot(const ShotRequest& r) {
    ShotKeyFrame from;
    if (ShotKeyFrameOf(r, &from))
        r.box.StoreShotbox(r.shot, from.card, from.channel, from.keyFrame);
}

void NameShot(const ShotRequest& r) {
    r.box.SetShotboxName(r.shot, r.value);
}

void DeleteShot(const ShotRequest& r) {
    r.box.DeleteShotbox(r.shot);
}

void ApplyShot(const ShotRequest& r) {
    ShotKeyFrame to;
    if (ShotKeyFrameOf(r, &to))
        r.box.CopyShotbox(r.shot, to.card, to.channel, to.keyFrame);
}

constexpr struct {
    const char* property;
    void (*apply)(const ShotRequest&);
} kShotBoxMembers[] = {
    {prop::DVES_ShotSetKF, StoreShot},
    {prop::DVES_ShotSetName, NameShot},
    {prop::DVES_ShotDelete, DeleteShot},
    {prop::DVES_ShotApply, ApplyShot},
};

// A shot number too large for the shot box's index reaches it as an index it refuses, never as another shot.
short ShotIndexOf(int number) {
    const int index = number - 1;
    return index > std::numeric_limits<short>::max() ? std::numeric_limits<short>::max() : static_cast<short>(index);
}

} // namespace

void Frame::HandleShotBoxSetValues(QString device, QString property, QVariant value) {
    ShotBoxVars* box = GetShotBoxVars();
    const auto* member = FindPropertyMember(kShotBoxMembers, property);
    const int number = device.toInt();
    if (MainBuilders() == nullptr || box == nullptr || member == nullptr || number <= 0)
        return;
    const QString text = value.toString();
    member->apply(ShotRequest{*box, ShotIndexOf(number), text});
}
