// Deleting every second slide of ~200 corpus copies with the slide run (numbers 2 4 6 ...
// counted from the first slide), against the floor for the same files, in one run:
//   build/<dir>/bench/bench_delete_slides
// The floor does the least any writer must: every byte of the file copied and flushed to
// disk as the engine's save does (the slide list and relationships it changes are small).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "ops/batch_run.h"
#include "ops/slides/slide_deletion.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "support/corpus.h"
#include "support/fake_panel_host.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTargetFiles = 200;

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void copyFloor(const fs::path& source, const fs::path& target)
{
    const std::string bytes = readFile(source);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
}

// The run's messages answered at once.
class SilentBox : public platform::MessageBox {
public:
    int MsgBox(const QString&, int, const QString&) override { return platform::vbOK; }
};

struct Workspace {
    QTemporaryDir dir;
    fs::path root;
    std::vector<fs::path> originals;
    std::vector<std::size_t> files; // the ~200 files: index into originals
    std::uintmax_t bytes = 0;

    Workspace() : root(QFile::encodeName(dir.path()).toStdString())
    {
        fs::create_directories(root / "work");
        fs::create_directories(root / "floor");
        for (const QString& file : testsupport::goodPresentations())
            originals.push_back(QFile::encodeName(file).toStdString());
        for (int i = 0; !originals.empty() && static_cast<int>(files.size()) < kTargetFiles; ++i) {
            files.push_back(static_cast<std::size_t>(i) % originals.size());
            bytes += fs::file_size(originals[files.back()]);
        }
    }
    fs::path workFile(std::size_t k) const { return root / "work" / (std::to_string(k) + ".pptx"); }
    fs::path floorFile(std::size_t k) const { return root / "floor" / (std::to_string(k) + ".pptx"); }
    void freshCopies() const
    {
        for (std::size_t k = 0; k < files.size(); ++k) {
            fs::copy_file(originals[files[k]], workFile(k), fs::copy_options::overwrite_existing);
            fs::permissions(workFile(k), fs::perms::owner_read | fs::perms::owner_write);
        }
    }
};

void BM_DeleteEverySecondSlideVsFloor(benchmark::State& state)
{
    Workspace w;
    platform::Services services = platform::services();
    services.messageBox = std::make_shared<SilentBox>();
    platform::ScopedServices scope(services);
    testsupport::FakePanelHost host;
    for (std::size_t k = 0; k < w.files.size(); ++k)
        host.entries << QFile::decodeName(w.workFile(k).c_str());

    ops::slides::SlideDeletionInputs in;
    in.operation = ops::slides::SlideOperation::Delete;
    in.choice = ops::slides::SlideChoice::ByNumber;
    for (int n = 200; n >= 2; n -= 2)
        in.pageNumbers.push_back(n);

    double engineTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.freshCopies();
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        for (std::size_t k = 0; k < w.files.size(); ++k)
            copyFloor(w.originals[w.files[k]], w.floorFile(k));
        floorTotal += seconds(start);

        start = std::chrono::steady_clock::now();
        QWidget order;
        ops::BatchRun(host, ops::slides::slideDeletionRun(in, &order)).execute();
        engineTotal += seconds(start);
    }
    const double n = static_cast<double>(state.iterations());
    const double files = static_cast<double>(w.files.size());
    state.counters["files"] = files;
    state.counters["MB"] = static_cast<double>(w.bytes) / 1e6;
    state.counters["run_files_per_s"] = files * n / engineTotal;
    state.counters["floor_files_per_s"] = files * n / floorTotal;
    state.counters["run_to_floor"] = engineTotal / floorTotal;
}
BENCHMARK(BM_DeleteEverySecondSlideVsFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
