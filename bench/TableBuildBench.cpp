// Building and destroying the reading table, against the floor: the same 125,412 strings constructed from the
// same texts, copied into one block and destroyed, with no table around them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ruby/Rubydata.h"
#include "tessarin/Q7Memory.h"

namespace {

// The texts of every entry as the blocks pass them: wide for fields 0 to 3, narrow for 4 and 5.
struct EntryTexts {
    std::vector<std::wstring> wide;
    std::vector<std::string> narrow;
    std::vector<bool> isWide;
};

EntryTexts const& Texts() {
    static EntryTexts const texts = [] {
        EntryTexts t;
        IVtUnknown* const object = CreateRubydata(nullptr);
        WideStringVector const& table = static_cast<Rubydata*>(object)->Table();
        for (std::uint32_t i = 0; i < table.Count(); ++i) {
            std::wstring const text(table[i].Text(), table[i].Length());
            bool const wide = i % FieldsPerCodePoint < 4;
            t.isWide.push_back(wide);
            t.wide.push_back(wide ? text : std::wstring());
            t.narrow.push_back(wide ? std::string() : std::string(text.begin(), text.end()));
        }
        DestroyRubydata(object);
        return t;
    }();
    return texts;
}

void BM_TableBuild(benchmark::State& state) {
    for (auto _ : state) {
        IVtUnknown* const object = CreateRubydata(nullptr);
        benchmark::DoNotOptimize(object);
        DestroyRubydata(object);
    }
    state.SetItemsProcessed(state.iterations() * TableCapacity);
}

void BM_TableBuildFloor(benchmark::State& state) {
    EntryTexts const& texts = Texts();
    for (auto _ : state) {
        auto* const block =
            static_cast<WideString*>(Q7Memory::RTLCompatibleNewDelegate(sizeof(WideString) * TableCapacity));
        for (std::uint32_t i = 0; i < TableCapacity; ++i) {
            if (texts.isWide[i]) {
                WideString const temporary(texts.wide[i].c_str(), 0x7FFFFFFF);
                new (block + i) WideString(temporary);
            } else {
                WideString const temporary(texts.narrow[i].c_str(), -1);
                new (block + i) WideString(temporary);
            }
        }
        benchmark::DoNotOptimize(block);
        for (std::uint32_t i = 0; i < TableCapacity; ++i) block[i].~WideString();
        Q7Memory::RTLCompatibleDeleteDelegate(block);
    }
    state.SetItemsProcessed(state.iterations() * TableCapacity);
}

BENCHMARK(BM_TableBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableBuildFloor)->Unit(benchmark::kMillisecond);

}  // namespace
