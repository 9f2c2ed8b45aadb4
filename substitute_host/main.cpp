// lookup: prints the readings that the module answers, through the module loaded as the host loads it.
#include <cstddef>
#include <exception>
#include <iostream>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "CommandLine.h"
#include "ModuleHost.h"
#include "ReadingTable.h"
#include "ShownCharacter.h"
#include "StandardOutput.h"
#include "Utf8.h"
#include "tessarin/testing/HostHooks.h"

namespace {

constexpr int kFailure = 1;
constexpr int kBadCommandLine = 2;

// Row by row as the arguments are decoded, so that memory stays flat however long the text.
void Serve(IRubyLibData& readings, TextRequest const& request, StandardOutput& out) {
    ColumnWidths const widths = WidestColumns(readings);
    out.Write(AlignedHeader(widths));
    for (std::string_view argument : request.arguments) {
        while (std::optional<DecodedCodePoint> const decoded = DecodeFirst(argument)) {
            out.Write(AlignedLine(LookUp(readings, decoded->codePoint), widths));
            argument.remove_prefix(decoded->length);
        }
    }
}

void Serve(IRubyLibData& readings, RangeRequest const& request, StandardOutput& out) {
    out.Write(TabSeparatedHeader());
    for (char32_t c = request.first;; ++c) {
        out.Write(TabSeparatedLine(LookUp(readings, c)));
        if (c == request.last) break;
    }
}

// After unloading, the module must have given back everything it took from the host.
bool NothingLeftAlive() {
    using namespace tessarin::testing;
    if (LiveBlocks() == 0 && LiveFileBlocks() == 0 && LiveFiles() == 0 && LiveStrings() == 0) return true;
    std::cerr << "lookup: warning: left alive after unloading: " << LiveBlocks() << " blocks, " << LiveFileBlocks()
              << " file blocks, " << LiveFiles() << " file objects, " << LiveStrings() << " strings\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read with lookup's own decoder, so help and usage errors need no locale; only rows do.
    std::span<char const* const> const arguments(argv + 1, static_cast<std::size_t>(argc - 1));
    Request const request = ParseCommandLine(arguments);
    if (auto const* error = std::get_if<CommandLineError>(&request)) {
        std::cerr << "lookup: " << error->message << '\n' << kUsage;
        return kBadCommandLine;
    }
    if (!std::holds_alternative<HelpRequest>(request) && !UseUnicodeCharacterData()) {
        std::cerr << "lookup: the C library has no C.UTF-8 locale that tells how wide each character is and which are "
                     "combining marks\n";
        return kFailure;
    }

    int status = 0;
    try {
        StandardOutput out;
        if (std::holds_alternative<HelpRequest>(request)) {
            out.Write(kUsage);
        } else {
            // A failed write unwinds through the host, so the module is destroyed and unloaded either way.
            ModuleHost host(TARN61_MODULE_PATH);
            if (auto const* text = std::get_if<TextRequest>(&request)) Serve(host.Readings(), *text, out);
            if (auto const* range = std::get_if<RangeRequest>(&request)) Serve(host.Readings(), *range, out);
        }
        out.Flush();
    } catch (std::exception const& e) {
        std::cerr << "lookup: " << e.what() << '\n';
        status = kFailure;
    }
    if (!NothingLeftAlive() && status == 0) status = kFailure;
    return status;
}
