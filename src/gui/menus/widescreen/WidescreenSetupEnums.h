#pragma once

// "WSAlign" and "AnalogType", which the widescreen setup pages and the output-card setup page look up by name, are
// the page classes' own (SystemWSSetupSubScreen::m_eWSTPEnum, UOCSetupBase::m_eAnalogTypeEnum), registered when the
// program starts.

// Registers the other setup pages' shared enumerations at start-up: the Out Setup page's "MixerType" and the output
// colour page's "InColor".
void registerSetupEnumerations();
