#include "gui/menus/widescreen/WidescreenSetupEnums.h"

#include "foundation/Enum.h"
#include "gui/kit/Colors.h"
#include "gui/menus/outputs/SystemAuxSetupScreen.h"
#include "gui/menus/outputs/SystemOutputAdjustScreen.h"

namespace {

struct WidescreenEnumMember {
    const char* name;
    const char* label; // two-line label and abbreviation alike
};

constexpr WidescreenEnumMember kWSAlignMembers[] = {{"Off", "Off"}, {"H", "H"}, {"V", "V"}, {"H+V", "H+V"}};
constexpr WidescreenEnumMember kAnalogTypeMembers[] = {
    {"CVBS", "CVBS"}, {"YC", "Y/C"}, {"SOGY", "SOG/Y"}, {"CSYNC", "CSync"}, {"HVSYNC", "HV Sync"},
};

template <std::size_t N> const Enum* buildWidescreenEnum(const char* name, const WidescreenEnumMember (&members)[N]) {
    // Never destroyed: pages find it by name for the whole run.
    auto* e = new Enum(name);
    for (const WidescreenEnumMember& m : members)
        e->addMember(m.name, m.label, m.label, Colors::functionButtonColor, Colors::white);
    return e;
}

} // namespace

const Enum& wsAlignEnum() {
    static const Enum* const e = buildWidescreenEnum("WSAlign", kWSAlignMembers);
    return *e;
}

const Enum& analogTypeEnum() {
    static const Enum* const e = buildWidescreenEnum("AnalogType", kAnalogTypeMembers);
    return *e;
}

void registerSetupEnumerations() {
    wsAlignEnum();
    analogTypeEnum();
    SystemAuxSetupScreen::mixerTypeEnum();
    SystemOutputAdjustScreen::colorEnum();
}
