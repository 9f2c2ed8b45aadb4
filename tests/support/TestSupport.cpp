/*
 * Helpers shared by the tests: UTF-8 conversion of host strings, reads of resource-file records at
 * fixed byte offsets, and a GoogleTest printer for recorded host calls. Record fields are copied
 * out with memcpy instead of being read through casts, so a value can be read at any offset
 * whatever its alignment.
 */
#include "TestSupport.h"

#include "Utf8.h"

#include <cstring>

namespace testsupport {

std::string Utf8(std::u32string const& text) { return EncodeUtf8(text); }

std::string Utf8(WideString const& text) {
    // Copies exactly Length() characters from Text(), so no terminator is needed.
    return EncodeUtf8(std::u32string(text.Text(), text.Text() + text.Length()));
}

namespace {

// T must be trivially copyable, and offset + sizeof(T) must lie within the record.
template <typename T>
T ReadAt(MBaseResourceAccess::ResourceFileInfo const& record, std::size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<unsigned char const*>(&record) + offset, sizeof value);
    return value;
}

}  // namespace

RecordFields ReadRecordFields(MBaseResourceAccess::ResourceFileInfo const& record) {
    // The values appear in RecordFields' declaration order, since the braces initialise the
    // aggregate member by member.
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
    // Each byte is widened to int so that comparisons and failure messages show numbers, not
    // characters.
    for (std::size_t offset = 10; offset < 16; ++offset) bytes.push_back(ReadAt<std::uint8_t>(record, offset));
    return bytes;
}

}  // namespace testsupport

namespace tessarin::testing {

void PrintTo(HostCall const& call, std::ostream* out) {
    // The name at index n is printed for a kind whose value is n, so this list has to stay in step
    // with the kind enumeration.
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
    // The id is printed in hex, and std::dec then restores decimal for the rest. Function pointers
    // are cast to void* so they print as addresses.
    auto const& i = call.implementation;
    *out << kinds[static_cast<int>(call.kind)] << "(plugin " << call.pluginID << ", id 0x" << std::hex << call.id
         << std::dec << ", pointer " << call.pointer << ", callbacks " << reinterpret_cast<void*>(i.create) << " "
         << reinterpret_cast<void*>(i.destroy) << " " << reinterpret_cast<void*>(i.size) << " "
         << reinterpret_cast<void*>(i.hook) << ", extra " << i.extra1 << " " << i.extra2 << ")";
}

}  // namespace tessarin::testing
