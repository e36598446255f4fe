/*
 * Turns a finished exercise's duration, keystroke count, error count and text into the captions,
 * figures, summary lines and verdicts of its report. The captions sit in two tables whose rows
 * pair an id with a language-file key and an Italian text, so the loaders can fill the same
 * structure from either source. CalcolaStatistiche comes before MostraReportLines, which prints
 * its figures. The speed and error verdicts each store a grade letter, and GiudizioComplessivo
 * combines the two letters afterwards.
 */
#include "results/textreport.h"

#include <cmath>
#include <limits>

#include "app/tutortext.h"
#include "common/cp1252.h"
#include "common/texttable.h"
#include "results/resultssummary.h"
#include "results/verdicts.h"

namespace {

// clang-format off
constexpr TextRow<TextReportTextIndex> kTexts[] = {
    {TextReportPerSecond,         "0091", "Battute / sec"},
    {TextReportPerMinute,         "0092", "Battute / min"},
    {TextReportCorrectKeystrokes, "0128", "Battute esatte"},
    {TextReportWords,             "0129", "Parole contenute nel file"},
    {TextReportKeystrokes,        "0130", "Numero  battute"},
    {TextReportErrors,            "0131", "Numero errori"},
    {TextReportErrorRatio,        "0132", "Rapporto errori/battute"},
    {TextReportCategory,          "0103", "Categoria"},
    {TextReportTitle,             "0133", "Risultati complessivi dell'esercizio"},
    {TextReportElapsed,           "0127", "Tempo totale impiegato"},
    {TextReportCorrectRatio,      "0134", "Rapporto battute esatte/totali"},
    {TextReportPdfFailed,         "0135", "Impossibile creare il file pdf:"},
    {TextReportObtainedBy,        "0101", "Risultati ottenuti da:"},
    {TextReportUpper,             "0144", "Caratteri maiuscoli"},
    {TextReportLower,             "0145", "Caratteri minuscoli"},
    {TextReportDigits,            "0146", "Caratteri numerici"},
    {TextReportPunctuation,       "0147", "Segni di punteggiatura"},
    {TextReportBlanks,            "0148", "Spazi"},
    {TextReportSpecial,           "0149", "Caratteri speciali"},
    {TextReportVerdictExcellent,  "0139", "Ottimo"},
    {TextReportVerdictGood,       "0140", "Buono"},
    {TextReportVerdictFair,       "0141", "Sufficiente"},
    {TextReportVerdictPoor,       "0142", "Insufficiente"},
    {TextReportOverallVerdict,    "0150", "Valutazione complessiva dell'esercizio"},
    {TextReportVerdict,           "0152", "Valutazione"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kTexts, TextReportTextCount));

// Pads to at least two digits and never cuts a longer value: 7 gives "07" and 123 gives "123".
QString twoDigits(long long v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The captions of the window's buttons.
enum TextReportControlTextId : int { TextReportCloseCaption, TextReportPdfCaption, TextReportControlTextCount };

// clang-format off
constexpr TextRow<TextReportControlTextId> kControls[] = {
    {TextReportCloseCaption,  "0075", "Chiudi"},
    {TextReportPdfCaption,    "0136", "Crea file pdf"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kControls, TextReportControlTextCount));

// Shared by both loaders: textOf turns a table row into its caption, either the built-in one or
// one looked up by key. The ids serve as row indexes, which works because the assertion above
// keeps the rows in id order.
template <typename TextOf>
void fillControlTexts(TextReportTexts& t, const TextOf& textOf)
{
    t.cmdChiudiCaption = textOf(kControls[TextReportCloseCaption]);
    t.cmdCreaPDFCaption = textOf(kControls[TextReportPdfCaption]);
}

}  // namespace

// The array is built once, on the first call, so callers may keep the reference.
const std::array<QString, TextReportTextCount>& TextReportTextKeys()
{
    static const std::array<QString, TextReportTextCount> keys = KeyTexts(kTexts);
    return keys;
}

// Notice is not touched here, so it keeps the MakerNotice it is initialised with.
TextReportTexts LoadTextReportDefaultTexts()
{
    TextReportTexts t;
    fillControlTexts(t, BuiltInText);
    static const std::array<QString, TextReportTextCount> italian = ItalianTexts(kTexts);
    t.Testi = italian;
    return t;
}

TextReportTexts LoadTextReportLanguageTexts(const std::function<QString(const QString&)>& getLangText)
{
    TextReportTexts t;
    // Calling an empty std::function would throw, so without a lookup every text comes out empty
    // instead.
    auto text = [&](const QString& key) { return getLangText ? getLangText(key) : QString(); };
    fillControlTexts(t, LookedUpBy(text));
    // Replaces the initial MakerNotice even when the lookup gives an empty text.
    t.Notice = text(KeyText(kProgramTexts[ProgramNotice]));
    const auto& keys = TextReportTextKeys();
    // The keys and Testi share the order of TextReportTextIndex, so one index serves both.
    for (std::size_t i = 0; i < keys.size(); ++i)
        t.Testi[i] = text(keys[i]);
    return t;
}

TextReportTexts LoadTextReportTexts(bool useLanguageFile)
{
    if (useLanguageFile)
        return LoadTextReportLanguageTexts([](const QString& key) { return GetLangText(key); });
    return LoadTextReportDefaultTexts();
}

// For example, 0.0625 days are 5400 seconds, shown as 01:30:00; 9000 keystrokes in that time make
// 100 a minute, and 90 errors among them a ratio of 0.01.
TextReportStats CalcolaStatistiche(double elapsedDays, int keystrokes, int errors)
{
    TextReportStats s;
    // A NaN or infinite duration counts as zero. Rounding comes before the test for a positive
    // value, so a duration under half a second is also treated as none.
    const double seconds = std::isfinite(elapsedDays) ? std::round(elapsedDays * 86400.0) : 0.0;
    // Converting a double beyond the int range is undefined, so very long durations stop at the
    // largest int; negative ones keep the initial 0.
    if (seconds > 0)
        s.ElapsedSeconds =
            seconds >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(seconds);
    if (keystrokes > 0)
        s.ErrorRatio = float(double(errors) / double(keystrokes));
    // Zero seconds would mean a division by zero, so both speeds then keep their initial 0.
    if (s.ElapsedSeconds > 0) {
        s.KeystrokesPerMinute = float(double(keystrokes) / double(s.ElapsedSeconds) * 60.0);
        s.KeystrokesPerSecond = double(keystrokes) / double(s.ElapsedSeconds);
    }
    const long long total = s.ElapsedSeconds;
    // Hours are not wrapped into days: 90061 seconds give 25:01:01.
    s.ElapsedText = twoDigits(total / 3600) + QLatin1Char(':') + twoDigits(total / 60 % 60) + QLatin1Char(':') +
                    twoDigits(total % 60);
    return s;
}

// Correct keystrokes are derived as keystrokes minus errors: 200 keystrokes with 10 errors give
// 190, and the two shares are formed from 190 and 10 out of 200. The elapsed time and speed come
// from stats, so it must belong to the same exercise as the counts.
std::array<QString, 8> MostraReportLines(const std::array<QString, TextReportTextCount>& Testi,
                                         const TextReportStats& stats, int keystrokes, int errors, int words,
                                         QChar decimalPoint)
{
    const QString sep = QStringLiteral(": ");
    return {
        Testi[TextReportElapsed] + sep + stats.ElapsedText,
        Testi[TextReportKeystrokes] + sep + QString::number(keystrokes),
        Testi[TextReportCorrectKeystrokes] + sep + QString::number(keystrokes - errors),
        Testi[TextReportCorrectRatio] + sep + FormatShare(keystrokes - errors, keystrokes, decimalPoint),
        Testi[TextReportErrors] + sep + QString::number(errors),
        Testi[TextReportErrorRatio] + sep + FormatShare(errors, keystrokes, decimalPoint),
        Testi[TextReportPerMinute] + sep + FormatNumber(stats.KeystrokesPerMinute, 1, decimalPoint),
        Testi[TextReportWords] + sep + QString::number(words),
    };
}

// The bounds are tried from the highest down with a strict comparison, so exactly 150 a minute is
// 'B' for a beginner, while an expert gets 'S' for it.
QChar SpeedGradeFor(float keystrokesPerMinute, bool expertMode)
{
    const float b1 = expertMode ? 240.0f : 150.0f;
    const float b2 = expertMode ? 180.0f : 100.0f;
    const float b3 = expertMode ? 120.0f : 50.0f;
    if (keystrokesPerMinute > b1)
        return QLatin1Char('O');
    if (keystrokesPerMinute > b2)
        return QLatin1Char('B');
    if (keystrokesPerMinute > b3)
        return QLatin1Char('S');
    return QLatin1Char('I');
}

// An 'I' on either side settles the result first. After that, speed 'B' with accuracy 'O' gives
// 'O', and speed 'O' with accuracy 'S' gives 'S'.
QChar OverallGrade(QChar speedGrade, QChar accuracyGrade)
{
    static const QString grades = QStringLiteral("OBSI");
    // The positions only serve to reject letters that are not grades; they are not compared with
    // each other.
    const qsizetype s = grades.indexOf(speedGrade);
    const qsizetype a = grades.indexOf(accuracyGrade);
    if (speedGrade.isNull() || accuracyGrade.isNull() || s < 0 || a < 0)
        return {};
    if (speedGrade == QLatin1Char('I') || accuracyGrade == QLatin1Char('I'))
        return QLatin1Char('I');
    // A fair speed lifts excellent accuracy only to good; otherwise accuracy decides.
    if (speedGrade == QLatin1Char('S') && accuracyGrade == QLatin1Char('O'))
        return QLatin1Char('B');
    return accuracyGrade;
}

// Keeps the letter as well as returning its word, because GiudizioComplessivo works from the
// letters.
QString TextReportVerdicts::GiudizioVelocita(float keystrokesPerMinute, bool expertMode)
{
    SpeedGrade = SpeedGradeFor(keystrokesPerMinute, expertMode);
    return VerdictWord(SpeedGrade, VerdictWords);
}

QString TextReportVerdicts::GiudizioErrori(int keystrokes, int errors, bool expertMode)
{
    // ErrorGrade has no grade for fewer than one keystroke, so the count is raised to 1: no
    // keystrokes and no errors give 'O', while no keystrokes and one error give 100 percent and
    // 'I'.
    AccuracyGrade = ErrorGrade(keystrokes < 1 ? 1 : keystrokes, errors, expertMode);
    return VerdictWord(AccuracyGrade, VerdictWords);
}

// Reads the letters of the latest speed and error verdicts, so both must be renewed before it is
// asked about another exercise.
QString TextReportVerdicts::GiudizioComplessivo() const
{
    return VerdictWord(OverallGrade(SpeedGrade, AccuracyGrade), VerdictWords);
}

// For "Aé 1!" and a line break the result is one each of upper, special, blanks, digits and
// punctuation; the line break is left out.
CharacterCounts ContaCaratteri(const QString& text)
{
    CharacterCounts n;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The -1 remains for a surrogate pair, which matches none of the ranges below and so ends
        // up in special.
        int code = -1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // one character outside the basic plane: special
        else
            code = cp1252::codeOf(c);
        // Drops codes 0 to 31, tabs and line breaks among them. Without the test for 0 or more,
        // the -1 of a surrogate pair would be dropped too.
        if (code >= 0 && code < 32)
            continue;
        if (code >= 'A' && code <= 'Z')
            ++n.upper;
        else if (code >= 'a' && code <= 'z')
            ++n.lower;
        else if (code >= '0' && code <= '9')
            ++n.digits;
        else if (code == ' ')
            ++n.blanks;
        else if (code == '!' || code == ',' || code == '.' || code == ':' || code == ';' || code == '?')
            ++n.punctuation;
        else
            ++n.special;
    }
    return n;
}
