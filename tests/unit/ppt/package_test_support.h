#pragma once
// Shared by the package tests: opening a test package and the OLE2 files the engine refuses.

#include <QFile>
#include <cstring>
#include <memory>
#include <string>

#include "ppt/opc/package.h"
#include "support/package_builder.h"

inline std::unique_ptr<ppt::opc::Package> openPackage(const QString& path, const ppt::opc::PackageLimits& limits = {})
{
    return ppt::opc::Package::open(QFile::encodeName(path).toStdString(), limits);
}

// A minimal compound file (one FAT sector, one directory sector) whose directory holds a root
// entry and one stream of the given name.
inline std::string compoundFile(const char* streamName)
{
    std::string file(512 * 3, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        file[at] = static_cast<char>(v & 0xFF);
        file[at + 1] = static_cast<char>(v >> 8);
    };
    const unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        file[i] = static_cast<char>(magic[i]);
    put16(0x18, 0x3E);
    put16(0x1A, 3);
    put16(0x1C, 0xFFFE);
    put16(0x1E, 9);
    put16(0x20, 6);
    put32(0x2C, 1);           // one FAT sector
    put32(0x30, 1);           // directory starts in sector 1
    put32(0x38, 4096);
    put32(0x3C, 0xFFFFFFFE);  // no mini FAT
    put32(0x44, 0xFFFFFFFE);  // no DIFAT sectors
    put32(0x4C, 0);           // the FAT is sector 0
    for (std::size_t i = 1; i < 109; ++i)
        put32(0x4C + 4 * i, 0xFFFFFFFF);
    const std::size_t fat = 512;
    for (std::size_t i = 0; i < 128; ++i)
        put32(fat + 4 * i, 0xFFFFFFFF);
    put32(fat, 0xFFFFFFFD);      // sector 0 holds the FAT
    put32(fat + 4, 0xFFFFFFFE);  // sector 1: the directory, one sector long
    auto entry = [&](std::size_t at, const char* name, unsigned char type) {
        std::size_t n = 0;
        for (; name[n]; ++n)
            put16(at + 2 * n, static_cast<unsigned char>(name[n]));
        put16(at + 0x40, static_cast<std::uint16_t>((n + 1) * 2));
        file[at + 0x42] = static_cast<char>(type);
        put32(at + 0x44, 0xFFFFFFFF);
        put32(at + 0x48, 0xFFFFFFFF);
        put32(at + 0x4C, 0xFFFFFFFF);
    };
    const std::size_t dir = 1024;
    entry(dir, "Root Entry", 5);
    entry(dir + 128, streamName, 2);
    put32(dir + 0x4C, 1);  // the root's child is the stream
    return file;
}

// A compound file like a .ppt's: "PowerPoint Document" and a "Current User" stream of 44 bytes
// in the mini stream, whose CurrentUserAtom carries headerToken (0xE391C05F as saved without
// a password, 0xF3D1C4DF with one).
inline std::string legacyPresentationFile(std::uint32_t headerToken)
{
    std::string file = compoundFile("PowerPoint Document");
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    file.resize(512 * 5, '\0');
    put32(0x38, 4096);        // mini stream cutoff
    put32(0x3C, 2);           // the mini FAT is sector 2
    put32(0x40, 1);
    put32(512 + 8, 0xFFFFFFFE);   // sector 2: mini FAT
    put32(512 + 12, 0xFFFFFFFE);  // sector 3: the mini stream
    put32(1536, 0xFFFFFFFE);      // mini sector 0: end of the "Current User" chain
    for (std::size_t i = 1; i < 128; ++i)
        put32(1536 + 4 * i, 0xFFFFFFFF);
    const std::size_t dir = 1024;
    put32(dir + 0x74, 3);   // the root's data (the mini stream) starts in sector 3
    put32(dir + 0x78, 64);
    const char* name = "Current User";
    const std::size_t user = dir + 256;
    for (std::size_t n = 0; name[n]; ++n) {
        file[user + 2 * n] = name[n];
        file[user + 2 * n + 1] = 0;
    }
    file[user + 0x40] = static_cast<char>((std::strlen(name) + 1) * 2);
    file[user + 0x42] = 2;
    put32(user + 0x44, 0xFFFFFFFF);
    put32(user + 0x48, 0xFFFFFFFF);
    put32(user + 0x4C, 0xFFFFFFFF);
    put32(dir + 128 + 0x48, 2);  // right sibling of the first stream
    put32(user + 0x74, 0);
    put32(user + 0x78, 44);
    const std::size_t atom = 2048;  // sector 3
    put32(atom, 0x0FF60000);        // record header: version 0, instance 0, type 0x0FF6
    put32(atom + 4, 36);
    put32(atom + 8, 20);            // size
    put32(atom + 12, headerToken);
    return file;
}
