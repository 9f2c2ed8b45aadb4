// Each lookup over every code point in a shuffled order, against a plain copy of the same entry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ruby/Rubydata.h"

namespace {

using Lookup = WideString (IRubyLibData::*)(std::uint32_t const&);

struct LookupField {
    Lookup lookup;
    Field field;
};

// In the order of the interface: GetPinyinKey, GetPinyin, GetPinyinCapitalized, GetPinyinUppercase, GetZhuyin,
// GetStrokeCount.
LookupField const kLookups[] = {
    {&IRubyLibData::GetPinyinKey, Field::PinyinKey},
    {&IRubyLibData::GetPinyin, Field::PinyinLower},
    {&IRubyLibData::GetPinyinCapitalized, Field::PinyinCapitalized},
    {&IRubyLibData::GetPinyinUppercase, Field::PinyinUpper},
    {&IRubyLibData::GetZhuyin, Field::Zhuyin},
    {&IRubyLibData::GetStrokeCount, Field::StrokeCount},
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

void BM_Lookup(benchmark::State& state) {
    IRubyLibData& data = Data();
    Lookup const lookup = kLookups[state.range(0)].lookup;
    for (auto _ : state) {
        for (std::uint32_t const c : ShuffledCodePoints()) {
            WideString const result = (data.*lookup)(c);
            benchmark::DoNotOptimize(result.Text());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ShuffledCodePoints().size()));
}

void BM_LookupFloor(benchmark::State& state) {
    WideStringVector const& table = Data().Table();
    auto const field = static_cast<std::uint32_t>(kLookups[state.range(0)].field);
    for (auto _ : state) {
        for (std::uint32_t const c : ShuffledCodePoints()) {
            WideString const result(table[(c - FirstCodePoint) * FieldsPerCodePoint + field]);
            benchmark::DoNotOptimize(result.Text());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ShuffledCodePoints().size()));
}

BENCHMARK(BM_Lookup)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupFloor)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
