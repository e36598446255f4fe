#include "editor/editortexts.h"

#include <array>

#include "common/langtext.h"
#include "editor/genericbas.h"

namespace {

struct Testo {
    const char* key;
    const char* text;
};

const std::array<Testo, TestiCount> kTesti = {{
    {"2001", "Attenzione"},
    {"2002", "Errore"},
    {"2004", "Digita il nome del nuovo file"},
    {"2005", "frasi"},
    {"2006", "Seleziona il file da aprire"},
    {"2007", "impossibile modificare il file: file di sola lettura."},
    {"2008", "Cambiare l'attributo del file e riprovare."},
    {"2009", "&Leggi"},
    {"2010", "Successiva"},
    {"2003", "impossibile trovare il file della guida:"},
    {"2011", "Nessuna frase presente in questa posizione."},
    {"2012", "impossibile leggere il file."},
    {"2013", "Nessun testo presente nella prima riga."},
    {"2014", "La prima riga non può essere vuota!"},
    {"2015", "Impossibile aggiornare il file."},
    {"2016", "la lunghezza della riga è superiore alle dimensioni consentite."},
    {"2017", "Proseguire nella riga successiva."},
    {"2018", "è stata raggiunta la lunghezza max consentita."},
    {"2019", "File completato!"},
    {"2020", "Impossibile creare il file."},
    {"2141", "La prima riga non può contenere ¦¦ né finire con ¦ se c'è una seconda riga."},
}};

}  // namespace

QString DefaultTesto(int i)
{
    return QString::fromUtf8(kTesti.at(std::size_t(i)).text);
}

QString TestoKey(int i)
{
    return QString::fromLatin1(kTesti.at(std::size_t(i)).key);
}

QStringList DefaultTesti()
{
    QStringList t;
    for (int i = 0; i < TestiCount; ++i)
        t << DefaultTesto(i);
    return t;
}

QStringList LanguageTesti()
{
    QStringList t;
    for (int i = 0; i < TestiCount; ++i)
        t << EditorLangText(TestoKey(i));
    return t;
}

QString EditorLangText(const QString& key)
{
    return GetLangText(GetAppFolder(), GenericBas().LanguageName, key);
}
