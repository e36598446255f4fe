/*
 * Holds the built-in practice sentences in one constant table and hands them out by number. The
 * three levels lie one after the other in equal blocks, so a sentence's position alone decides its
 * level, and inserting or removing one shifts all that follow. The table's size comes from
 * BuiltInSentenceCount: too many entries do not compile, while too few leave null pointers at the
 * end. In level 3 the second line is an adjacent literal that the compiler joins to the first; a
 * comma between them would make two entries.
 */
#include "lessons/builtinsentences.h"

#include <array>

namespace {

// Level 1: lower case and blanks; level 2: one sentence with punctuation;
// level 3: two lines joined by CR LF, with digits and symbols.
const std::array<const char16_t*, BuiltInSentenceCount> kSentences = {
    u"domani vorrei andare a scuola con la bicicletta",
    u"il gatto dorme sul divano vicino alla finestra",
    u"oggi la maestra ci ha letto una storia molto bella",
    u"il sole splende e gli uccelli cantano sugli alberi",
    u"mio fratello gioca a calcio nel campo dietro casa",
    u"la nonna prepara una torta di mele per la merenda",
    u"dopo pranzo faccio i compiti di matematica",
    u"al mare costruiamo castelli di sabbia sulla spiaggia",
    u"il cane corre nel giardino e abbaia ai passanti",
    u"stasera guardiamo un film insieme ai nostri amici",
    u"la mia amica porta sempre una merenda buona",
    u"in autunno le foglie cadono dagli alberi del parco",
    u"il treno parte alle otto dalla stazione centrale",
    u"a scuola impariamo a scrivere senza guardare i tasti",
    u"la biblioteca del paese apre il sabato mattina",
    u"Il mio quaderno nuovo ha la copertina blu e le pagine a righe.",
    u"La mamma è a casa a preparare il pranzo.",
    u"Domenica andiamo tutti insieme in montagna a fare una gita!",
    u"Oggi è una bella giornata: andiamo a giocare in cortile!",
    u"Ho dimenticato l'ombrello a casa e mi sono bagnato tutto.",
    u"Il papà legge il giornale mentre beve un caffè caldo.",
    u"La lezione di musica è finita, ora possiamo uscire.",
    u"Nel mio zaino ci sono i libri, l'astuccio e la merenda.",
    u"Che bello, domani cominciano le vacanze di Natale!",
    u"La maestra ha spiegato come si coltivano i pomodori nell'orto.",
    u"Mia sorella però preferisce leggere un libro in silenzio.",
    u"Prima di attraversare la strada guardo a destra e a sinistra.",
    u"In classe siamo in ventidue: tredici bambine e nove bambini.",
    u"Il profumo del pane fresco si sente già da lontano!",
    u"Questa sera la luna è piena e il cielo è pieno di stelle.",
    u"La gita scolastica costa 25 franchi a testa; il pullman parte alle 7:30."
    u"\r\nPortate il pranzo al sacco!",
    u"Nel 2023 la nostra scuola ha piantato 150 alberi (querce, tigli e aceri)."
    u"\r\nBravi tutti!",
    u"Il biglietto del museo costa 8 franchi; sotto i 16 anni l'entrata è gratis."
    u"\r\nCi andiamo sabato?",
    u"Questa è un'addizione: 35 + 75 = 110. Questa è una sottrazione: 47 - 29 = 18."
    u"\r\nFacile l'aritmetica, vero?",
    u"Il 40% degli alunni della classe 3B va a scuola a piedi, il 60% in autobus."
    u"\r\nE tu come ci vai?",
    u"Sul cartello del parco c'è scritto: \"Vietato calpestare le aiuole\"."
    u"\r\nTutti lo rispettano.",
    u"Il libro di inglese costa £ 12 e quello di francese 15 franchi (usati)."
    u"\r\nQuale dei due costa meno?",
    u"Per la torta servono 200 g di farina, 3 uova, 100 g di zucchero e 1/2 litro di latte."
    u"\r\nBuon appetito!",
    u"La partita di ieri è finita 3 a 2: il gol della vittoria è arrivato alla fine."
    u"\r\nChe emozione!",
    u"La riunione dei genitori è nella sala #12 e comincia alle 20:15 precise."
    u"\r\nNon fate tardi!",
    u"Quanto fa 12 per 4? E quanto fa 96 / 8? Scrivi i risultati sul quaderno."
    u"\r\nPoi controlla con la calcolatrice.",
    u"Il simbolo @ si chiama chiocciola: sulla tastiera si scrive con AltGr e 2."
    u"\r\nProva anche tu!",
    u"Ieri c'erano 18 gradi; oggi invece il termometro segna solo 9 gradi (brrr!)."
    u"\r\nMi metto la sciarpa.",
    u"Lunedì, martedì e giovedì ho lezione di nuoto dalle 16 alle 17."
    u"\r\nMercoledì invece riposo.",
    u"Il quaderno costa 3 $ e la penna 2 $; quanto spendo se compro tutti e due?"
    u"\r\nSpendo 5 $ in tutto.",
};

}  // namespace

// Numbers count from 1 and the table from 0. Number 16 reads index 15, the first sentence of level
// 2; number 31 reads index 30, the first of level 3; number 45 reads the last entry, index 44.
QString BuiltInSentence(int number)
{
    // Must come before the subtraction and the cast: number 0 would become -1 and then a huge
    // unsigned index, which the array's operator[] does not check.
    if (number < 1 || number > BuiltInSentenceCount)
        return {};
    // With no length given, fromUtf16 reads up to the literal's closing zero, so a sentence cannot
    // contain a zero character. The QString gets its own copy of the text, and the CR LF of level
    // 3 stays in it as two characters.
    return QString::fromUtf16(kSentences[static_cast<std::size_t>(number - 1)]);
}
