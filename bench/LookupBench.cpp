// Each lookup over every code point in a shuffled order, against a plain copy of the same entry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ruby/Rubydata.h"

namespace {

using Lookup = WideString (IRubyLibData::*)(std::uint32_t const&);

// The field that each lookup returns, in the order of the interface: GetPinyinKey, GetPinyin,
// GetPinyinCapitalized, GetPinyinUppercase, GetZhuyin, GetStrokeCount.
Field const kLookupFields[] = {
    Field::PinyinKey, Field::PinyinLower, Field::PinyinCapitalized, Field::PinyinUpper, Field::Zhuyin, Field::StrokeCount,
};

Rubydata& Data() {
    static Rubydata* const data = static_cast<Rubydata*>(CreateRubydata(nullptr));
    return *data;
}

std::vector<std::uint32_t> const& ShuffledCodePoints() {
    static std::vector<std::uint32_t> const codePoints = [] {
        std::vector<std::uint32_t> all;
        for (std::uint32_t c = FirstCodePoint; c <= LastCodePoint; ++c) all.push_back(c);
        std::shuffle(all.begin(), all.end(), std::mt19937(20902));
        return all;
    }();
    return codePoints;
}

// The host calls a lookup through the interface's table, as here: the object is only known as an IRubyLibData.
template <Lookup lookup>
void BM_Lookup(benchmark::State& state) {
    IRubyLibData* data = &Data();
    benchmark::DoNotOptimize(data);
    for (auto _ : state) {
        for (std::uint32_t const c : ShuffledCodePoints()) {
            WideString const result = (data->*lookup)(c);
            benchmark::DoNotOptimize(result.Text());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ShuffledCodePoints().size()));
}

void BM_LookupFloor(benchmark::State& state) {
    WideStringVector const& table = Data().Table();
    auto const field = static_cast<std::uint32_t>(kLookupFields[state.range(0)]);
    for (auto _ : state) {
        for (std::uint32_t const c : ShuffledCodePoints()) {
            WideString const result(table[(c - FirstCodePoint) * FieldsPerCodePoint + field]);
            benchmark::DoNotOptimize(result.Text());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ShuffledCodePoints().size()));
}

BENCHMARK(BM_Lookup<&IRubyLibData::GetPinyinKey>)->Name("BM_Lookup/0")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup<&IRubyLibData::GetPinyin>)->Name("BM_Lookup/1")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup<&IRubyLibData::GetPinyinCapitalized>)->Name("BM_Lookup/2")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup<&IRubyLibData::GetPinyinUppercase>)->Name("BM_Lookup/3")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup<&IRubyLibData::GetZhuyin>)->Name("BM_Lookup/4")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup<&IRubyLibData::GetStrokeCount>)->Name("BM_Lookup/5")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupFloor)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
