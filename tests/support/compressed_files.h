// Compressed files made byte by byte, so that tests know exactly what a
// header records and where a file is cut.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace compressed {

inline void PutLength(std::string& out, std::uint32_t length) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((length >> shift) & 0xFF);
    }
}

// SZDD with every byte a literal: a flag byte of eight ones before each run of
// eight bytes. `lastCharacter` is the name's last character as the header
// records it (0: none recorded).
inline std::string Szdd(const std::string& text, char lastCharacter = 0) {
    std::string out = "SZDD\x88\xF0\x27\x33";
    out += 'A';
    out += lastCharacter;
    PutLength(out, static_cast<std::uint32_t>(text.size()));
    for (std::size_t at = 0; at < text.size(); at += 8) {
        out += '\xFF';
        out += text.substr(at, 8);
    }
    return out;
}

// KWAJ stored without compression, recording its length and, when given, a
// file name and extension.
inline std::string Kwaj(const std::string& text, const std::string& name = "",
                        const std::string& extension = "") {
    std::string fields;
    std::uint16_t flags = 0x01; // length
    PutLength(fields, static_cast<std::uint32_t>(text.size()));
    if (!name.empty()) {
        flags |= 0x08;
        fields += name + '\0';
    }
    if (!extension.empty()) {
        flags |= 0x10;
        fields += extension + '\0';
    }
    std::string out = "KWAJ\x88\xF0\x27\xD1";
    const std::uint16_t offset = static_cast<std::uint16_t>(14 + fields.size());
    out += '\0';
    out += '\0'; // stored as it is
    out += static_cast<char>(offset & 0xFF);
    out += static_cast<char>(offset >> 8);
    out += static_cast<char>(flags & 0xFF);
    out += static_cast<char>(flags >> 8);
    return out + fields + text;
}

inline void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace compressed
