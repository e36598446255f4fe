/*
 * Keeps at most one Qt translator installed in the application, next to the code of its language.
 * A load first removes the previous translator, then finds the new code, reads the file and
 * installs it, so a load that fails leaves no translator in place.
 */
#include "common/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "common/interfacelanguages.h"

namespace {

struct Installed {
    std::unique_ptr<QTranslator> translator;
    QString code;
};

Installed& installed()
{
    static Installed i;
    return i;
}

}  // namespace

QString QtTranslationCode(const QString& languageName, bool useLanguageFile)
{
    if (!useLanguageFile)
        return QString::fromLatin1(BuiltInLanguage.code);
    const InterfaceLanguage* language = LanguageNamed(languageName);
    return language ? QString::fromLatin1(language->code) : QString();
}

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool LoadQtTranslation(const QString& languageName, bool useLanguageFile, const QString& folder)
{
    Installed& now = installed();
    if (now.translator) {
        QCoreApplication::removeTranslator(now.translator.get());
        now.translator.reset();
        now.code.clear();
    }
    const QString code = QtTranslationCode(languageName, useLanguageFile);
    if (code.isEmpty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + code, folder))
        return false;
    // English is the language Qt's texts are written in: its file holds nothing to install.
    if (!translator->isEmpty()) {
        // Qt stores only the pointer, so the object must outlive its installation; it moves into
        // the static state once Qt has accepted it.
        if (!QCoreApplication::installTranslator(translator.get()))
            return false;
        now.translator = std::move(translator);
    }
    // Set for an empty file too, so a code can stand here without a translator.
    now.code = code;
    return true;
}

QString InstalledQtTranslation()
{
    return installed().code;
}
