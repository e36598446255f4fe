/*
 * Draws the two one-page PDF reports, one for the levelled results and one for a text exercise.
 * Each public function hands a drawing lambda to writeDocument, which owns the writer, opens and
 * closes the file and turns failures into a false return with an error text. Positions are
 * centimetres from the bottom-left corner, so y falls as the page is filled. Colour and line width
 * are writer state that stays until changed, and later drawing covers earlier, so bands come
 * before their texts and the state is reset after them.
 */
#include "results/reportpdf.h"

#include <QFile>
#include <algorithm>
#include <exception>
#include <string>

#include "app/modclavo.h"
#include "common/cp1252.h"
#include "common/fileutil.h"
#include "common/programinfo.h"
#include "common/sentencefile.h"
#include "pdf/clspdfwriter.h"
#include "results/reportfiles.h"
#include "results/resultssummary.h"
#include "results/verdicts.h"

namespace {

// Gives the Windows-1252 bytes that the writer receives for drawing. Widths must be measured on
// the same bytes, as the column computation in CreaPDF does.
std::string ansi(const QString& text)
{
    return cp1252::encode(text).toStdString();
}

// Red sits in the lowest byte: rgb(236, 255, 213) gives 0xD5FFEC.
constexpr int32_t rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

QChar decimalPointOf(const QLocale& locale)
{
    const QString dp = locale.decimalPoint();
    // Only the first character of the locale's separator is used, with a full stop when there is
    // none.
    return dp.isEmpty() ? QLatin1Char('.') : dp.at(0);
}

// A one-page A4 portrait document in centimetres with no margin.
void setUpPage(clsPDFWriter& w)
{
    w.Title(ansi(QStringLiteral("Risultati ") + ProductName));
    w.ScaleMode(3);
    w.PaperSize(0);
    w.Margin(0);
    w.Orientation(0);
}

// A rule across the page at height y.
void rule(clsPDFWriter& w, float y)
{
    // Runs from 2 to 20 on a page 21 wide. Colour and thickness are whatever was set last, and a
    // thick rule serves as a coloured band centred on y.
    w.MoveTo(2.0f, y);
    w.LineTo(20.0f, y, 1);
}

// With align 0 the text starts at x, with 1 it ends there and with 2 it is centred on it.
void text(clsPDFWriter& w, float x, float y, const QString& s, const char* font, float size, int align = 0)
{
    w.DrawText(x, y, ansi(s), font, size, align, 0);
}

QString systemText(const std::error_code& ec)
{
    return QString::fromLocal8Bit(ec.message());
}

// Opens the document, draws the page and closes it; false when any of it fails, with the
// system's text in `error`. The previous report under the same name goes first (a viewer keeps
// its own copy open), so a failure leaves no report at all; a writer that fails or throws
// discards its unfinished file.
template <typename Draw>
bool writeDocument(const QString& path, QString* error, Draw draw)
{
    // Lets each failing exit store its reason and return false in one statement; error may be
    // null.
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return failed(systemText(std::make_error_code(std::errc::no_such_file_or_directory)));
    QFile::remove(path);
    try {
        clsPDFWriter w;
        setUpPage(w);
        // The path is passed on as UTF-8, unlike the drawn texts, which are Windows-1252.
        std::string file = path.toStdString();
        if (!w.InitPDFFile(file))
            return failed(systemText(w.LastError()));
        draw(w);
        // Closing can fail as well, so success is reported only after it.
        if (!w.ClosePDFFile())
            return failed(systemText(w.LastError()));
        return true;
    } catch (const std::exception& e) {
        // An exception from the writer or the drawing ends here as an ordinary failure, so the
        // window code sees just a false return.
        return failed(QString::fromLocal8Bit(e.what()));
    }
}

// An empty file name means a built-in exercise; otherwise the label is followed by the name taken
// from the path.
QString footerExercise(const std::array<QString, ResultsTextCount>& Testi, const QString& exerciseFile)
{
    if (exerciseFile.isEmpty())
        return Testi[ResultsFooterBuiltIn];
    return Testi[ResultsFooterFile] + QLatin1Char(' ') + FileNameFromPath(exerciseFile);
}

}  // namespace

// Copies what the report needs out of the program state, so CreaPDF works from its input alone.
// Time and locale come from the caller, and the Credit field keeps its default.
ResultsPdfInput ResultsPdfInputFrom(const ModClavo& state, const std::array<QString, ResultsTextCount>& Testi,
                                    const QString& reportUserName, const QDateTime& now, const QLocale& locale)
{
    ResultsPdfInput in;
    in.Testi = Testi;
    in.ReportUserName = reportUserName.isEmpty() ? ProductName : reportUserName;
    in.LevelName = state.LevelName;
    in.PerMinuteText = state.PerMinuteText;
    in.ExerciseFile = state.ExerciseFile;
    in.ExpertMode = state.ExpertMode;
    in.SentenceSpeeds = state.SentenceSpeeds;
    in.LevelRatio = state.LevelRatio;
    in.CurrentLevel = state.CurrentLevel;
    in.TotalErrors = state.TotalErrors;
    in.TotalKeystrokes = state.TotalKeystrokes;
    in.now = now;
    in.locale = locale;
    return in;
}

bool CreaPDF(const ResultsPdfInput& in, const QString& path, QString* error)
{
    const auto& T = in.Testi;
    const QChar dp = decimalPointOf(in.locale);
    const QString speedUnit = QLatin1Char(' ') + T[ResultsPerMinute] + QStringLiteral(" = ");
    return writeDocument(path, error, [&](clsPDFWriter& w) {
        w.LoadFont("Fn1", "Arial", 0);
        w.LoadFont("Fn2", "Arial", 3);
        w.LoadFont("Fn3", "Arial", 1);
        w.LoadFont("Fn4", "Arial", 2);
        w.BeginPage();

        // Header.
        w.SetColorFill(0);
        text(w, 2.0f, 27.5f, ProductName, "Fn2", 24);
        w.SetLineWidth(0.01f);
        rule(w, 27.3f);
        text(w, 2.0f, 26.7f, T[ResultsObtainedBy] + in.ReportUserName, "Fn1", 12);
        text(w, 20.0f, 26.7f, ReportDateTime(in.now, in.locale, true), "Fn1", 10, 1);

        // Level bands behind the headings.
        w.SetLineWidth(0.7f);
        const int32_t bands[sentencefile::LevelCount] = {rgb(236, 255, 213), rgb(255, 255, 199), rgb(255, 226, 226)};
        // The bands of all levels are drawn before any heading. A stroke 0.7 thick at 25.2 fills
        // 24.85 to 25.55, behind the heading with its baseline at 25.0; each further level lies 6
        // lower.
        for (int k = 0; k < sentencefile::LevelCount; ++k) {
            w.SetColorStroke(bands[k]);
            rule(w, 25.2f - 6.0f * float(k));
        }
        // Without this reset the rules under the headings would take on the last band's colour and
        // thickness.
        w.SetColorStroke(0);
        w.SetColorFill(0);
        w.SetLineWidth(0.01f);

        for (int k = 0; k < sentencefile::LevelCount; ++k) {
            const float y = 25.0f - 6.0f * float(k);
            text(w, 2.0f, y, T[ResultsLevel] + QString::number(k + 1), "Fn1", 16);
            text(w, 12.0f, y, T[ResultsCategory] + in.LevelName, "Fn3", 12);
            rule(w, y - 0.3f);
        }

        // Speeds and scores right-aligned on these edges: after the widest label as drawn (the
        // average row's is bold), with room for the fastest speed.
        const auto length = [&w](const QString& label, const char* font) { return w.Length(ansi(label), font, 12); };
        // Measured with the last sentence number of a level in the regular font and the average
        // label in bold, as these are the styles drawn below.
        const float speedLabels =
            std::max(length(T[ResultsSentence] + QString::number(SentencesPerRunLevel) + speedUnit, "Fn1"),
                     length(T[ResultsAverage] + speedUnit, "Fn3"));
        const float fastest = length(QString::number(FastestPerMinute), "Fn3");
        // Numbers end at xs and grow leftwards, so the space after the label must hold the widest
        // one, and is at least 1 cm. With labels 5.2 wide and a number 0.7 wide, xs is 2.5 + 5.2 +
        // 1.0 = 8.7.
        const float xs = 2.5f + speedLabels + std::max(1.0f, fastest);
        // The score label appears in regular and bold, so the wider of the two decides the edge.
        const float xp = 12.0f + std::max(length(T[ResultsScore], "Fn1"), length(T[ResultsScore], "Fn3")) + 1.0f;
        for (int k = 0; k < sentencefile::LevelCount; ++k) {
            // Sentences are numbered from 1 across all levels, so level k starts right after the k
            // * SentencesPerRunLevel sentences before it.
            const LevelResult lv = SummariseLevel(in.SentenceSpeeds, in.LevelRatio, SentencesPerRunLevel * k + 1);
            float y = 24.0f - 6.0f * float(k);
            for (const SentenceResult& row : lv.sentences) {
                text(w, 2.5f, y, T[ResultsSentence] + QString::number(row.number) + speedUnit, "Fn1", 12);
                text(w, xs, y, QString::number(row.perMinute), "Fn1", 12, 1);
                text(w, 12.0f, y, T[ResultsScore], "Fn1", 12);
                text(w, xp, y, FormatScore(row.score), "Fn1", 12, 1);
                y -= 0.5f;
            }
            // The loop has already moved half a centimetre past the last row, so the average
            // stands 1.5 below it.
            y -= 1.0f;
            text(w, 2.5f, y, T[ResultsAverage] + speedUnit, "Fn3", 12);
            text(w, xs + 0.1f, y, QString::number(lv.averagePerMinute), "Fn3", 12, 1);
            text(w, 12.0f, y, T[ResultsScore] + QStringLiteral("  "), "Fn3", 12);
            text(w, xp, y, FormatScore(lv.averageScore), "Fn3", 12, 1);
        }

        // Totals over the levels reached.
        const ResultsSummary sum =
            SummariseResults(in.SentenceSpeeds, in.LevelRatio, in.CurrentLevel, in.TotalErrors, in.TotalKeystrokes);
        text(w, 2.0f, 7.0f, T[ResultsTotalsTitle], "Fn2", 14);
        w.SetLineWidth(0.01f);
        rule(w, 6.7f);
        w.SetColorStroke(rgb(244, 244, 244));
        // One stroke makes the whole grey panel: 2.8 thick around 5.1, it covers 3.7 to 6.5 and so
        // lies behind all the totals, from 6.0 down to 4.5.
        w.SetLineWidth(2.8f);
        rule(w, 5.1f);
        text(w, 2.5f, 6.0f,
             T[ResultsTotalSpeed] + QLatin1Char(' ') + in.PerMinuteText + QStringLiteral(":  ") +
                 QString::number(sum.overallPerMinute),
             "Fn1", 12);
        text(w, 12.0f, 6.0f, T[ResultsTotalScore] + QLatin1Char(' ') + QString::number(sum.overallScore), "Fn1", 12);
        text(w, 2.5f, 5.0f, T[ResultsTotalErrors] + QLatin1Char(' ') + QString::number(in.TotalErrors), "Fn1", 10);
        text(w, 2.5f, 4.5f, T[ResultsTotalKeystrokes] + QLatin1Char(' ') + QString::number(in.TotalKeystrokes), "Fn1",
             10);
        const std::array<QString, 4> words = {T[ResultsVerdictExcellent], T[ResultsVerdictGood], T[ResultsVerdictFair],
                                              T[ResultsVerdictPoor]};
        // Judged against ratioKeystrokes, the same denominator as the share printed beside it, and
        // not against the raw keystroke total.
        const QString verdict = GiudizioErrori(sum.ratioKeystrokes, in.TotalErrors, in.ExpertMode, words);
        text(w, 12.0f, 4.8f,
             T[ResultsErrorRatio] + QLatin1Char(' ') + FormatShare(sum.totalErrors, sum.ratioKeystrokes, dp) +
                 QStringLiteral("  (") + verdict + QLatin1Char(')'),
             "Fn1", 10);
        w.SetColorStroke(0);
        w.SetLineWidth(0.01f);
        rule(w, 3.5f);

        text(w, 2.0f, 1.5f, footerExercise(T, in.ExerciseFile), "Fn1", 7);
        text(w, 20.0f, 1.5f, ProductCredit(in.Credit), "Fn1", 7, 1);
        w.EndPage();
    });
}

// Draws the text-exercise report. The caller's verdicts object is used directly and not copied:
// the error and speed judgements are asked of it first, and the overall verdict, which takes no
// figures of its own, comes last.
bool CreaPDFTesto(const TextReportPdfInput& in, TextReportVerdicts& verdicts, const QString& path, QString* error)
{
    const auto& T = in.Testi;
    const QChar dp = decimalPointOf(in.locale);
    const QString sep = QStringLiteral(": ");
    return writeDocument(path, error, [&](clsPDFWriter& w) {
        w.LoadFont("Fn1", "Arial", 0);
        w.LoadFont("Fn2", "Arial", 3);
        w.LoadFont("Fn3", "Arial", 1);
        w.LoadFont("Fn5", "Symbol", 0);
        w.BeginPage();
        w.SetColorFill(0);
        // The Symbol font shows code 224 as a lozenge.
        auto bullet = [&w](float y) { w.DrawText(2.0f, y, "\xe0", "Fn5", 12, 0, 0); };

        text(w, 2.0f, 27.0f, ProductName, "Fn2", 24);
        w.SetLineWidth(0.01f);
        rule(w, 26.5f);
        w.SetColorStroke(rgb(244, 244, 244));
        w.SetLineWidth(0.7f);
        // Covers 25.75 to 26.45, just inside the thin rules at 26.5 and 25.7.
        rule(w, 26.1f);
        w.SetColorStroke(0);
        text(w, 2.0f, 26.0f, T[TextReportObtainedBy] + QLatin1Char(' ') + in.ReportUserName, "Fn1", 12);
        text(w, 20.0f, 26.0f, ReportDateTime(in.now, in.locale, false), "Fn1", 10, 1);
        w.SetLineWidth(0.01f);
        rule(w, 25.7f);
        // 10.5 is the middle of the 21 cm page width.
        text(w, 10.5f, 24.0f, T[TextReportTitle], "Fn1", 18, 2);
        text(w, 10.5f, 22.8f, FileNameFromPath(in.ExerciseFile), "Fn1", 14, 2);

        // Category band: pale red for an expert, pale green for a beginner.
        w.SetLineWidth(0.7f);
        w.SetColorStroke(in.ExpertMode ? rgb(255, 226, 226) : rgb(236, 255, 213));
        rule(w, 21.6f);
        // Black again before the two thin rules, which edge the band along its top and just under
        // its bottom.
        w.SetColorStroke(0);
        w.SetLineWidth(0.01f);
        rule(w, 21.95f);
        rule(w, 21.2f);
        text(w, 10.5f, 21.45f, T[TextReportCategory] + sep + in.LevelName, "Fn3", 12, 2);

        const TextReportStats& s = in.stats;
        // Each error counts as one wrong keystroke: 200 keystrokes with 10 errors give 190
        // correct, and the two shares are then 190 of 200 and 10 of 200.
        const int k = in.TotalKeystrokes;
        const int e = in.TotalErrors;
        bullet(19.0f);
        text(w, 2.5f, 19.0f, T[TextReportElapsed] + sep + s.ElapsedText, "Fn1", 12);
        bullet(18.0f);
        text(w, 2.5f, 18.0f, T[TextReportKeystrokes] + sep + QString::number(k), "Fn1", 12);
        bullet(17.0f);
        text(w, 2.5f, 17.0f, T[TextReportCorrectKeystrokes] + sep + QString::number(k - e), "Fn1", 12);
        bullet(16.0f);
        text(w, 2.5f, 16.0f, T[TextReportCorrectRatio] + sep + FormatShare(k - e, k, dp), "Fn3", 12);
        bullet(14.5f);
        text(w, 2.5f, 14.5f, T[TextReportErrors] + sep + QString::number(e), "Fn1", 12);
        // This call and the speed judgement further down must stay ahead of GiudizioComplessivo.
        const QString accuracy = verdicts.GiudizioErrori(k, e, in.ExpertMode);
        bullet(13.5f);
        text(w, 2.5f, 13.5f, T[TextReportErrorRatio] + sep + FormatShare(e, k, dp), "Fn3", 12);
        text(w, 10.5f, 13.5f, T[TextReportVerdict] + sep + accuracy, "Fn1", 12);
        bullet(12.0f);
        text(w, 2.5f, 12.0f, T[TextReportPerMinute] + sep + FormatNumber(s.KeystrokesPerMinute, 1, dp), "Fn3", 12);
        const QString speed = verdicts.GiudizioVelocita(s.KeystrokesPerMinute, in.ExpertMode);
        text(w, 10.5f, 12.0f, T[TextReportVerdict] + sep + speed, "Fn1", 12);
        bullet(11.0f);
        text(w, 2.5f, 11.0f, T[TextReportPerSecond] + sep + FormatNumber(s.KeystrokesPerSecond, 1, dp), "Fn1", 12);
        rule(w, 10.2f);

        text(w, 2.5f, 9.5f, T[TextReportWords] + sep + QString::number(in.FreeTextWords), "Fn1", 12);
        const CharacterCounts& c = in.counts;
        // Prints one labelled count; the calls below place them in two columns, at 2.5 and 10.5.
        auto count = [&](float x, float y, const QString& label, int n) {
            text(w, x, y, label + sep + QString::number(n), "Fn1", 10);
        };
        count(2.5f, 8.5f, T[TextReportUpper] + QStringLiteral(" (ABC)"), c.upper);
        count(10.5f, 8.5f, T[TextReportLower] + QStringLiteral(" (abc)"), c.lower);
        count(2.5f, 8.0f, T[TextReportDigits] + QStringLiteral(" (123)"), c.digits);
        count(10.5f, 8.0f, T[TextReportPunctuation] + QStringLiteral(" (;,:?!)"), c.punctuation);
        count(2.5f, 7.5f, T[TextReportBlanks], c.blanks);
        count(10.5f, 7.5f, T[TextReportSpecial] + QString::fromUtf8(" (àì+#/)"), c.special);
        rule(w, 7.0f);

        w.SetLineWidth(0.7f);
        w.SetColorStroke(rgb(236, 236, 236));
        rule(w, 5.2f);
        text(w, 10.5f, 5.0f, T[TextReportOverallVerdict] + sep + verdicts.GiudizioComplessivo(), "Fn1", 14, 2);
        // The closing rules are thin and black: those at 5.6 and 4.8 frame the grey band, which
        // covers 4.85 to 5.55, and those at 2.5 and 2.35 form a double line above the footer.
        w.SetColorStroke(0);
        w.SetLineWidth(0.01f);
        for (float y : {5.6f, 4.8f, 2.5f, 2.35f})
            rule(w, y);
        text(w, 10.5f, 1.9f, ProductCredit(in.Notice), "Fn1", 8, 2);
        text(w, 10.5f, 1.5f, WebSiteUrl, "Fn1", 8, 2);
        w.EndPage();
    });
}
