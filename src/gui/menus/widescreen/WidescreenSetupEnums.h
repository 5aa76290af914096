#pragma once

// "WSAlign" and "AnalogType", which the widescreen setup pages and the output-card setup page look up by name, are
// the page classes' own (SystemWSSetupSubScreen::m_eWSTPEnum, UOCSetupBase::m_eAnalogTypeEnum), registered when the
// program starts.

// Makes sure the other setup pages' enumerations are in the program: the Out Setup page's "MixerType"
// (SystemAuxSetupScreen::m_eMixerTypeEnum) and the output colour page's "InColor"
// (SystemOutputAdjustScreen::_colorEnum), both registered when the program loads.
void registerSetupEnumerations();
