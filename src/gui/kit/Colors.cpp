/*
 * Defines the test-pattern table and the builders for button enumerations, which allocate an Enum,
 * add its members in order and return it.
 */
#include "gui/kit/Colors.h"

#include "foundation/Enum.h"

// Rows do not follow the pattern numbers: index 3, "75% Color Bars", carries 7. Use the pattern
// field, not the row index.
const tag_sTestPatternData m_sTestPatternData[kTestPatternRows] = {
    {QStringLiteral("H Ramp"), 1},         {QStringLiteral("V Ramp"), 2},       {QStringLiteral("100% Color Bars"), 3},
    {QStringLiteral("75% Color Bars"), 7}, {QStringLiteral("16 x 16 Grid"), 4}, {QStringLiteral("32 x 32 Grid"), 5},
    {QStringLiteral("Burst"), 6},          {QStringLiteral("50% Gray"), 8},     {QStringLiteral("Gray Steps 1"), 9},
    {QStringLiteral("Gray Steps 2"), 10},  {QStringLiteral("White"), 12},       {QStringLiteral("Black"), 13},
    {QStringLiteral("SMPTE Bars"), 11},
};

// "Off" must be added first to be member 0.
Enum* buildOnOffEnum() {
    auto* onOff = new Enum("OnOff");
    onOff->addMember("Off", Colors::functionButtonColor, Colors::white);
    onOff->addMember("On", Colors::functionButtonColor, Colors::white);
    return onOff;
}

// Members are added in the order of the list.
Enum* buildNamedButtonEnum(const char* name, std::initializer_list<const char*> members) {
    auto* e = new Enum(name);
    for (const char* member : members)
        e->addMember(member, member, member, Colors::functionButtonColor, Colors::white);
    return e;
}
