/*
 * Defines the shared modClavo object, whose IniManager is created on demand.
 */
#include "app/modclavo.h"

ModClavo modClavo;

IniManager& ModClavo::Settings()
{
    if (!settings_)
        settings_ = std::make_unique<IniManager>();
    return *settings_;
}
