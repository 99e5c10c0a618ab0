// Speed of the engine's JPEG decoder against libjpeg-turbo on the same in-memory fixtures.
//
// The program measures our decoder and libjpeg-turbo with its SIMD code in this process, then starts
// itself again with JSIMD_FORCENONE=1 (the library reads it once, when it first decodes) to measure
// libjpeg-turbo's plain C code, and prints megapixels per second and the ratios per case. Before timing,
// every fixture is decoded by both and the outputs must be identical, so a fast but wrong decoder cannot win.
#include "engine/graphics/JpegDecoder.h"

#include "tests/support/JpegOracle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Registered benchmarks keep a raw pointer to one of these, so the vector holding them must stay
// unchanged until RunSpecifiedBenchmarks returns.
struct Fixture
{
    std::string name;
    int width;
    int height;
    Bytes jpeg;
};

// Two sizes, two chroma layouts and three picture kinds give 12 fixtures, named like
// art_512x512_2x2_q90. Parent and child each build their own set, and the name alone joins their
// rates, so both must form it alike.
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
                // Keep spaces and slashes out of the name: the child's result line is split at
                // white space, and the benchmark's prefix is cut off at the first slash.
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
bool DecodeOurs(const Fixture& f, Bytes& bitmap, bool scalar)
{
    // A new decoder for each call, so its construction is part of the time BenchOurs measures.
    CJpegDecoder decoder;
    if (scalar)
        decoder.UseScalarCode();
    int32_t width = 0;
    int32_t height = 0;
    size_t headerLength = 0;
    // Only a header that cannot be read gives false; what the scan produced is judged by
    // OutputsAgree comparing the bitmaps.
    if (!decoder.ReadHeader(f.jpeg.data(), f.jpeg.size(), width, height, headerLength))
        return false;
    decoder.Decode(f.jpeg.data() + headerLength, bitmap.data(), bitmap.size());
    return true;
}

// Compares three decodes byte for byte: ours by default, ours with the scalar code forced, and
// libjpeg-turbo's. The child runs this too, so there the reference is the library with its SIMD
// code switched off.
bool OutputsAgree(const Fixture& f)
{
    const size_t bytes = CJpegDecoder::BitmapStride(f.width) * static_cast<size_t>(f.height);
    // All three buffers start zeroed and have the same stride, so row padding that no decoder
    // writes still compares equal.
    Bytes ours(bytes);
    Bytes scalar(bytes);
    Bytes theirs(bytes, 0);
    testsupport::ReferenceDecoder reference;
    return DecodeOurs(f, ours, false) && DecodeOurs(f, scalar, true) && ours == scalar &&
           reference.Decode(f.jpeg.data(), f.jpeg.size(), theirs.data(), CJpegDecoder::BitmapStride(f.width),
                            true) &&
           ours == theirs;
}

void BenchOurs(benchmark::State& state, const Fixture* f, bool scalar)
{
    // Allocated once outside the loop, so the timing leaves out the allocation of the output.
    Bytes bitmap(CJpegDecoder::BitmapStride(f->width) * static_cast<size_t>(f->height));
    for (auto _ : state)
    {
        DecodeOurs(*f, bitmap, scalar);
        // Together these make the compiler treat the pixels as read, so it cannot drop the decode
        // as unused work.
        benchmark::DoNotOptimize(bitmap.data());
        benchmark::ClobberMemory();
    }
    // An item is one pixel, so items_per_second is pixels per second: a 512x512 picture counts
    // 262144 items a pass. The 64-bit iteration count comes first, which keeps the whole product
    // in 64 bits.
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

// The console table as usual, and each benchmark's megapixels per second kept by name: the fastest of its
// repetitions, which other work on the machine disturbs least.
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
            // The "max" aggregate overwrites any stored rate. A single run is taken only while its
            // name has none, so it stands in when no aggregate comes and never replaces one.
            // function_name is the name as registered, without the repetition suffix, which is
            // what main looks up.
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "max";
            if (fastest || (run.run_type == Run::RT_Iteration && !m_rates.count(run.run_name.function_name)))
                m_rates[run.run_name.function_name] = rate->second.value / 1e6;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const std::map<std::string, double>& Rates() const { return m_rates; }

private:
    std::map<std::string, double> m_rates;
};

// Makes one shell word of the text. A quote inside closes the string, adds an escaped quote and
// opens it again: a'b becomes 'a'\''b'.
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
    // Stays empty when the child cannot be started or stops before its results; main then prints 0
    // for the C column and its ratios.
    std::map<std::string, double> rates;
    char self[4096];
    // readlink writes no terminator, so one byte is held back for the zero added below.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return rates;
    self[length] = 0;
    // The assignment in front of the command holds for the child alone. The flag keeps the child
    // from unsetting the variable again and from starting a child of its own.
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
        // Lines of any other form are passed over; 255 characters and the terminator just fill
        // name.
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
        // Collected before Initialize, which takes the flags it knows out of the argument list, so
        // that a filter or minimum time given here reaches the child as well.
        if (i > 0 && std::strncmp(argv[i], "--benchmark_", 12) == 0)
            benchmarkFlags.push_back(argv[i]);
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    // argv ends in a null pointer by convention; count was taken before, so it is not counted.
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

    auto configure = [](benchmark::internal::Benchmark* b)
    {
        // Collector looks for the statistic by the name "max", so the two must change together. It
        // is computed over each counter too, which for a rate gives the fastest of the five
        // repetitions.
        b->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics("max", [](const std::vector<double>& v)
                                { return *std::max_element(v.begin(), v.end()); });
    };
    for (const Fixture& f : fixtures)
    {
        if (!child)
        {
            configure(benchmark::RegisterBenchmark(("ours/" + f.name).c_str(), BenchOurs, &f, false));
            configure(benchmark::RegisterBenchmark(("ours_scalar/" + f.name).c_str(), BenchOurs, &f, true));
        }
        configure(benchmark::RegisterBenchmark(((child ? "turbo_c/" : "turbo_simd/") + f.name).c_str(),
                                               BenchTurbo, &f));
    }

    benchmark::Initialize(&count, args.data());
    Collector collector;
    // The child's stdout is the pipe its parent parses, so its table goes to stderr.
    if (child)
        collector.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    if (child)
    {
        // turbo_c/art_512x512_2x2_q90 is sent as art_512x512_2x2_q90, the key the parent looks up.
        for (const auto& [name, rate] : collector.Rates())
            std::printf("RESULT %s %.3f\n", name.substr(name.find('/') + 1).c_str(), rate);
        return 0;
    }

    std::printf("\nlibjpeg-turbo C path (JSIMD_FORCENONE=1, separate process):\n");
    // The child's table reaches the terminal by another stream, so the heading must be written out
    // before it starts.
    std::fflush(stdout);
    const std::map<std::string, double> turboC = RunTurboCChild(benchmarkFlags);

    std::printf("\n%-24s %8s %8s %8s %8s %8s %9s %10s\n", "case (MP/s)", "ours", "scalar", "t.SIMD", "t.C",
                "ours/C", "ours/SIMD", "scalar/C");
    auto rate = [](const std::map<std::string, double>& from, const std::string& name)
    {
        const auto found = from.find(name);
        return found != from.end() ? found->second : 0.0;
    };
    // A missing rate counts as 0 and gives a ratio of 0 instead of a division by zero. Otherwise
    // 120 against 80 MP/s gives 1.50, and above 1 the first is faster.
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    for (const Fixture& f : fixtures)
    {
        const double ours = rate(collector.Rates(), "ours/" + f.name);
        const double scalar = rate(collector.Rates(), "ours_scalar/" + f.name);
        const double simd = rate(collector.Rates(), "turbo_simd/" + f.name);
        const double c = rate(turboC, f.name);
        if (ours == 0 && scalar == 0)
            continue; // filtered out
        std::printf("%-24s %8.1f %8.1f %8.1f %8.1f %8.2f %9.2f %10.2f\n", f.name.c_str(), ours, scalar, simd,
                    c, ratio(ours, c), ratio(ours, simd), ratio(scalar, c));
    }
    return 0;
}
