#include "TestSupport.h"

#include <cstring>

namespace testsupport {

std::string Utf8(std::u32string const& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf8(WideString const& text) {
    return Utf8(std::u32string(text.Text(), text.Text() + text.Length()));
}

std::u32string Utf32(std::string const& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto const lead = static_cast<unsigned char>(utf8[i]);
        int const extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

template <typename T>
T ReadAt(MBaseResourceAccess::ResourceFileInfo const& record, std::size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<unsigned char const*>(&record) + offset, sizeof value);
    return value;
}

}  // namespace

RecordFields ReadRecordFields(MBaseResourceAccess::ResourceFileInfo const& record) {
    return {ReadAt<std::uint16_t>(record, 0), ReadAt<std::uint16_t>(record, 2), ReadAt<std::int32_t>(record, 4),
            ReadAt<std::uint16_t>(record, 8), ReadAt<void const*>(record, 24)};
}

std::ostream& operator<<(std::ostream& out, RecordFields const& fields) {
    return out << "{" << fields.at0 << ", " << fields.at2 << ", " << fields.at4 << ", " << fields.at8 << ", "
               << fields.at24 << "}";
}

TsFile const* RecordFile(MBaseResourceAccess::ResourceFileInfo const& record) {
    return ReadAt<TsFile const*>(record, 16);
}

std::vector<int> RecordReservedBytes(MBaseResourceAccess::ResourceFileInfo const& record) {
    std::vector<int> bytes;
    for (std::size_t offset = 10; offset < 16; ++offset) bytes.push_back(ReadAt<std::uint8_t>(record, offset));
    return bytes;
}

}  // namespace testsupport

namespace tessarin::testing {

void PrintTo(HostCall const& call, std::ostream* out) {
    static char const* const kinds[] = {"GetSession",
                                        "SessionQueryInterface",
                                        "SessionAddRef",
                                        "SessionRelease",
                                        "RegistryQueryInterface",
                                        "RegistryAddRef",
                                        "RegistryRelease",
                                        "FindImplementation",
                                        "AddAuxiliaryEntry",
                                        "AddImplementation"};
    auto const& i = call.implementation;
    *out << kinds[static_cast<int>(call.kind)] << "(plugin " << call.pluginID << ", id 0x" << std::hex << call.id
         << std::dec << ", pointer " << call.pointer << ", callbacks " << reinterpret_cast<void*>(i.create) << " "
         << reinterpret_cast<void*>(i.destroy) << " " << reinterpret_cast<void*>(i.size) << " "
         << reinterpret_cast<void*>(i.hook) << ", extra " << i.extra1 << " " << i.extra2 << ")";
}

}  // namespace tessarin::testing
