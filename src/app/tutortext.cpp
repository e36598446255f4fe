/*
 * Looks the key up with the folder and language that modClavo holds at the call.
 */
#include "app/tutortext.h"

#include "app/modclavo.h"
#include "common/langtext.h"

QString GetLangText(const QString& key)
{
    return GetLangText(modClavo.AppFolder, modClavo.LanguageName, key);
}
