// Merging the corpus's good presentations into one output, as the merge run does: the first
// saved under the output name, every further one appended at the end and the output saved
// after each append. Prints the time of each append and of each save as the output grows,
// with the time of a plain copy of the output file beside the save (the floor a save that
// copies unchanged entries as stored should stay near):
//   build/test/bench/bench_merge

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "ppt/om/application.h"
#include "ppt/om/presentations.h"
#include "ppt/om/slides.h"
#include "support/corpus.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MergeCorpus(benchmark::State& state)
{
    const QStringList sources = testsupport::goodPresentations();
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString output = dir.filePath("merged.pptx");
        const auto total = std::chrono::steady_clock::now();
        auto app = ppt::createApplication();
        ppt::Presentation merged = app->Presentations().Open(sources.first(), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        merged.SaveAs(output, ppt::ppSaveAsOpenXMLPresentation);
        double insertTime = 0, saveTime = 0, copyTime = 0;
        std::fprintf(stderr, "%-58s %8s %7s %9s %9s %9s\n", "appended file", "output", "slides", "insert ms",
                     "save ms", "copy ms");
        for (int i = 1; i < sources.size(); ++i) {
            const qint64 before = QFileInfo(output).size();
            auto t = std::chrono::steady_clock::now();
            merged.Slides().InsertFromFile(sources[i], merged.Slides().Count(), 1, -1);
            const double insert = secondsSince(t);
            t = std::chrono::steady_clock::now();
            merged.Save();
            const double save = secondsSince(t);
            // The floor: copying the output file as it was before this append.
            const QString copy = dir.filePath("copy.pptx");
            QFile::remove(copy);
            t = std::chrono::steady_clock::now();
            QFile::copy(output, copy);
            const double copied = secondsSince(t);
            insertTime += insert;
            saveTime += save;
            copyTime += copied;
            std::fprintf(stderr, "%-58s %7lldk %7d %9.1f %9.1f %9.1f\n",
                         qPrintable(QFileInfo(sources[i]).fileName().left(58)), static_cast<long long>(before / 1024),
                         merged.Slides().Count(), insert * 1000, save * 1000, copied * 1000);
        }
        merged.Close();
        app->Quit();
        state.counters["appends"] = static_cast<double>(sources.size() - 1);
        state.counters["insert_s"] = insertTime;
        state.counters["save_s"] = saveTime;
        state.counters["copy_s"] = copyTime;
        state.counters["save_vs_copy"] = copyTime > 0 ? saveTime / copyTime : 0;
        state.counters["total_s"] = secondsSince(total);
        state.counters["output_MB"] = static_cast<double>(QFileInfo(output).size()) / (1 << 20);
    }
}
BENCHMARK(MergeCorpus)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
