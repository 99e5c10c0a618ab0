// Speed of the engine's JPEG decoder against libjpeg-turbo on the same in-memory fixtures.
//
// The program measures our decoder and libjpeg-turbo with its SIMD code in this process, then starts
// itself again with JSIMD_FORCENONE=1 (the library reads it once, when it first decodes) to measure
// libjpeg-turbo's plain C code, and prints megapixels per second and the ratios per case. Before timing,
// every fixture is decoded by both and the outputs must be identical, so a fast but wrong decoder cannot win.
#include "engine/graphics/JpegDecoder.h"

#include "tests/support/JpegOracle.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using testsupport::PictureKind;
using Bytes = std::vector<uint8_t>;

constexpr char kChildFlag[] = "--turbo-c-child";

struct Fixture
{
    std::string name;
    int width;
    int height;
    Bytes jpeg;
};

std::vector<Fixture> MakeFixtures()
{
    struct Kind
    {
        PictureKind kind;
        const char* name;
    };
    const Kind kinds[] = {
        {PictureKind::HardEdged, "art"}, {PictureKind::Smooth, "smooth"}, {PictureKind::Noise, "noise"}};
    const int sizes[][2] = {{512, 512}, {1024, 768}};
    std::vector<Fixture> fixtures;
    for (const auto& size : sizes)
        for (const bool subsampled : {true, false})
            for (const Kind& kind : kinds)
            {
                Fixture f;
                f.width = size[0];
                f.height = size[1];
                f.name = std::string(kind.name) + "_" + std::to_string(f.width) + "x" +
                         std::to_string(f.height) + (subsampled ? "_2x2" : "_1x1") + "_q90";
                testsupport::JpegEncodeOptions options;
                options.quality = 90;
                options.subsampled = subsampled;
                f.jpeg = testsupport::EncodeJpeg(testsupport::MakePicture(kind.kind, f.width, f.height, 42),
                                                 f.width, f.height, options);
                fixtures.push_back(std::move(f));
            }
    return fixtures;
}

// Decodes with ours, as the texture code does: header, then the scan into a bottom-up bitmap.
bool DecodeOurs(const Fixture& f, Bytes& bitmap)
{
    CJpegDecoder decoder;
    int32_t width = 0;
    int32_t height = 0;
    size_t headerLength = 0;
    if (!decoder.ReadHeader(f.jpeg.data(), f.jpeg.size(), width, height, headerLength))
        return false;
    decoder.Decode(f.jpeg.data() + headerLength, bitmap.data(), bitmap.size());
    return true;
}

bool OutputsAgree(const Fixture& f)
{
    const size_t bytes = CJpegDecoder::BitmapStride(f.width) * static_cast<size_t>(f.height);
    Bytes ours(bytes);
    Bytes theirs(bytes, 0);
    testsupport::ReferenceDecoder reference;
    return DecodeOurs(f, ours) &&
           reference.Decode(f.jpeg.data(), f.jpeg.size(), theirs.data(), CJpegDecoder::BitmapStride(f.width),
                            true) &&
           ours == theirs;
}

void BenchOurs(benchmark::State& state, const Fixture* f)
{
    Bytes bitmap(CJpegDecoder::BitmapStride(f->width) * static_cast<size_t>(f->height));
    for (auto _ : state)
    {
        DecodeOurs(*f, bitmap);
        benchmark::DoNotOptimize(bitmap.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * f->width * f->height);
}

void BenchTurbo(benchmark::State& state, const Fixture* f)
{
    const size_t stride = CJpegDecoder::BitmapStride(f->width);
    Bytes bitmap(stride * static_cast<size_t>(f->height));
    testsupport::ReferenceDecoder reference;
    for (auto _ : state)
    {
        reference.Decode(f->jpeg.data(), f->jpeg.size(), bitmap.data(), stride, true);
        benchmark::DoNotOptimize(bitmap.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * f->width * f->height);
}

// The console table as usual, and the median megapixels per second of each benchmark kept by name.
class Collector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const auto rate = run.counters.find("items_per_second");
            if (run.error_occurred || rate == run.counters.end())
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !m_rates.count(run.run_name.function_name)))
                m_rates[run.run_name.function_name] = rate->second.value / 1e6;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const std::map<std::string, double>& Rates() const { return m_rates; }

private:
    std::map<std::string, double> m_rates;
};

std::string Quoted(const std::string& text)
{
    std::string result = "'";
    for (const char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// Runs this program again with libjpeg-turbo's SIMD code switched off; returns its rates by fixture name.
std::map<std::string, double> RunTurboCChild(const std::vector<std::string>& benchmarkFlags)
{
    std::map<std::string, double> rates;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return rates;
    self[length] = 0;
    std::string command = "JSIMD_FORCENONE=1 " + Quoted(self) + " " + kChildFlag;
    for (const std::string& flag : benchmarkFlags)
        command += " " + Quoted(flag);
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
        return rates;
    char line[512];
    while (std::fgets(line, sizeof(line), child) != nullptr)
    {
        char name[256];
        double rate = 0;
        if (std::sscanf(line, "RESULT %255s %lf", name, &rate) == 2)
            rates[name] = rate;
    }
    pclose(child);
    return rates;
}
} // namespace

int main(int argc, char** argv)
{
    bool child = false;
    std::vector<std::string> benchmarkFlags;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
    {
        if (std::strcmp(argv[i], kChildFlag) == 0)
        {
            child = true;
            continue;
        }
        if (i > 0 && std::strncmp(argv[i], "--benchmark_", 12) == 0)
            benchmarkFlags.push_back(argv[i]);
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    // This process measures the SIMD code whatever the caller's environment says.
    if (!child)
        unsetenv("JSIMD_FORCENONE");

    const std::vector<Fixture> fixtures = MakeFixtures();
    for (const Fixture& f : fixtures)
        if (f.jpeg.empty() || !OutputsAgree(f))
        {
            std::fprintf(stderr, "%s: our output differs from libjpeg-turbo's%s; not timing\n",
                         f.name.c_str(), child ? " (C path)" : "");
            return 1;
        }

    for (const Fixture& f : fixtures)
    {
        if (!child)
            benchmark::RegisterBenchmark(("ours/" + f.name).c_str(), BenchOurs, &f)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(((child ? "turbo_c/" : "turbo_simd/") + f.name).c_str(), BenchTurbo, &f)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }

    benchmark::Initialize(&count, args.data());
    Collector collector;
    if (child)
        collector.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    if (child)
    {
        for (const auto& [name, rate] : collector.Rates())
            std::printf("RESULT %s %.3f\n", name.substr(name.find('/') + 1).c_str(), rate);
        return 0;
    }

    std::printf("\nlibjpeg-turbo C path (JSIMD_FORCENONE=1, separate process):\n");
    std::fflush(stdout);
    const std::map<std::string, double> turboC = RunTurboCChild(benchmarkFlags);

    std::printf("\n%-24s %10s %12s %12s %9s %11s\n", "case (MP/s)", "ours", "turbo SIMD", "turbo C", "ours/C",
                "ours/SIMD");
    for (const Fixture& f : fixtures)
    {
        const auto& rates = collector.Rates();
        const auto ours = rates.find("ours/" + f.name);
        const auto simd = rates.find("turbo_simd/" + f.name);
        const auto plain = turboC.find(f.name);
        if (ours == rates.end() || simd == rates.end())
            continue; // filtered out
        const double c = plain != turboC.end() ? plain->second : 0;
        std::printf("%-24s %10.1f %12.1f %12.1f %9.2f %11.2f\n", f.name.c_str(), ours->second, simd->second,
                    c, c > 0 ? ours->second / c : 0.0, ours->second / simd->second);
    }
    return 0;
}
