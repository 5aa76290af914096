#include "live/VideoColor.h"

namespace {
// The numbers an owner reports under: the downstream key's external fill always reports as panel 7, number 1;
// key frames and universal output channels shift their panel past the other owners'.
int EventPanel(int panel, eInputTypeParent parent) {
    switch (parent) {
    case INPUT_TYPE_PARENT_DSK:
        return 7;
    case INPUT_TYPE_PARENT_KEYFRAME:
        return panel + 8;
    case INPUT_TYPE_PARENT_UO_CHANNEL:
        return panel + 10;
    default:
        return panel;
    }
}
} // namespace

VideoColor::VideoColor(int panel, eInputTypeParent parent, unsigned char number, unsigned char value, bool notify,
                       VideoColorSettings* settings)
    : LiveEntity(
          EventAddress{parent, EventPanel(panel, parent) + 1, (parent == INPUT_TYPE_PARENT_DSK ? 1 : number) + 1, value}
              .Fractions("%3.6f"),
          LiveRules().Notify(notify)),
      m_pSettings(settings) {}
