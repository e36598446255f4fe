// The PDF writer: a one-page report with four fonts and 200 text lines, written to memory.
#include <benchmark/benchmark.h>
#include <string>

#include "pdf/clspdfwriter.h"

// Times the whole life of a document: each iteration makes a new writer, sets it up, loads the
// fonts that the text calls name, draws the page, closes the file and then takes its bytes.
static void BM_PdfReportPage(benchmark::State& state)
{
    // Built before the timed loop, so that formatting the strings is not counted.
    std::string lines[200];
    for (int i = 0; i < 200; ++i)
        lines[i] = "Frase " + std::to_string(i + 1) + " - battute al minuto: " + std::to_string(100 + i);
    for (auto _ : state) {
        clsPDFWriter w;
        w.Title("Risultati Tastivia");
        w.ScaleMode(3);
        w.PaperSize(0);
        w.Margin(0);
        w.Orientation(0);
        w.InitPDFInMemory();
        w.LoadFont("Fn1", "Arial", 0);
        w.LoadFont("Fn2", "Arial", 3);
        w.LoadFont("Fn3", "Arial", 1);
        w.LoadFont("Fn4", "Arial", 2);
        w.BeginPage();
        w.SetColorFill(0);
        w.SetLineWidth(0.01f);
        w.DrawText(2.0f, 27.5f, "Tastivia", "Fn2", 24, 0, 0);
        w.MoveTo(2.0f, 27.3f);
        w.LineTo(20.0f, 27.3f, 1);
        for (int i = 0; i < 200; ++i) {
            // Rows step down by 0.5 and start again every 50 lines: i = 49 gives 26.5 - 24.5 =
            // 2.0, i = 50 gives 26.5.
            const float y = 26.5f - float(i % 50) * 0.5f;
            const char* font = i % 4 == 0 ? "Fn1" : i % 4 == 1 ? "Fn2" : i % 4 == 2 ? "Fn3" : "Fn4";
            w.DrawText(i < 100 ? 2.5f : 12.0f, y, lines[i], font, 10, i % 2, 0);
        }
        w.EndPage();
        w.ClosePDFFile();
        // Uses the result, so that the compiler cannot drop it as unused.
        benchmark::DoNotOptimize(w.DocumentBytes().data());
    }
}
BENCHMARK(BM_PdfReportPage)->Unit(benchmark::kMicrosecond);
