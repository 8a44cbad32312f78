#pragma once
// A presentation package (.pptx/.pptm/.potx/.ppsx): a zip of parts tied together by
// content types and relationships. Open reads only the zip directory, the content types,
// the package relationships and the main presentation part; every other part is read when
// first used. Save rewrites the parts that changed and copies every other entry byte for
// byte, through a temporary file beside the target that replaces it only when complete.
//
// A Package is not thread-safe; one thread works on one package at a time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ppt/opc/atomic_file.h"
#include "ppt/opc/content_types.h"
#include "ppt/opc/part.h"
#include "ppt/opc/part_name.h"
#include "ppt/opc/relationships.h"

namespace ppt::opc {

class ZipArchive;

// Bounds against hostile files. Reaching one is a PackageError (TooLarge), never a crash.
struct PackageLimits {
    std::uint64_t maxEntries = 100'000;
    // Bytes one part may inflate to when read into memory.
    std::uint64_t maxPartSize = std::uint64_t{512} << 20;
    // Sum of the sizes the zip directory declares for all entries.
    std::uint64_t maxDeclaredTotal = std::uint64_t{16} << 30;
    // Bytes inflated over the package's whole life (all parts read, all reads together).
    std::uint64_t maxInflatedTotal = std::uint64_t{2} << 30;
};

class Package {
public:
    // Throws PackageError: NotFound, AccessDenied, NotAPackage (with the cause in brackets),
    // Encrypted, LegacyFormat, TooLarge.
    static std::unique_ptr<Package> open(const std::filesystem::path& path, const PackageLimits& limits = {});
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // The file the package was opened from, or last saved to.
    const std::filesystem::path& path() const { return path_; }

    // The presentation part the package's officeDocument relationship names.
    Part& mainPart() const { return *mainPart_; }
    // nullptr when no (live) part has that name.
    Part* part(const PartName& name) const;
    Part* part(std::string_view absoluteName) const;
    // Every live part, in the order of the zip, new parts last.
    std::vector<Part*> parts() const;

    ContentTypes& contentTypes() { return contentTypes_; }
    // The package's own relationships (_rels/.rels).
    Relationships& relationships() { return packageRels_; }
    // The part a relationship of a source in baseDirectory ("/" for the package) points at;
    // nullptr for an external relationship or a target that names no part.
    Part* relatedPart(const Relationship& relationship, std::string_view baseDirectory) const;

    // A new part; throws PackageError (Unsupported) when a part of that name exists.
    // Its content type becomes an Override unless the extension's Default gives it already.
    Part& addPart(const PartName& name, std::string_view contentType, std::string data = {});
    // Removes the part, its relationships and its Override. Relationships that point at it
    // from other parts are the caller's to remove (they know what the reference meant).
    void removePart(Part& part);
    // Gives the part another content type (its Override, made or replaced where needed).
    void setContentType(Part& part, std::string_view contentType);
    // The first free name made from a pattern holding one "%1" ("/ppt/slides/slide%1.xml").
    PartName nextPartName(std::string_view pattern) const;

    // True when something would be written by save().
    bool isChanged() const;
    // Writes the package back to path(). Throws PackageError and leaves the file as it was
    // when the file changed on disk since open, is read-only (no write permission for its
    // owner), or the new file cannot be written in full.
    void save();
    // Writes the package to another file, which the package then belongs to.
    void saveAs(const std::filesystem::path& target);

    // Turns the package's zip bytes into the bytes the file gets (an encrypting container).
    using Envelope = std::function<std::string(std::string_view zip)>;
    // save() and saveAs() writing envelope(zip) instead of the zip. The zip itself is made in
    // memory only (never in a file on disk), and the package reads its entries from there
    // afterwards. The file is replaced as atomically as by a plain save.
    void save(const Envelope& envelope);
    void saveAs(const std::filesystem::path& target, const Envelope& envelope);
    // True while the file at path() holds enveloped bytes rather than the zip (since the last
    // save went through an envelope); a reader that needs the zip must not read path().
    bool isEnveloped() const { return enveloped_; }

private:
    friend class Part;
    enum class ItemKind { ContentTypes, PackageRelationships, Part, PartRelationships, Other };
    // One zip entry in file order, and what it holds.
    struct Item {
        ItemKind kind;
        std::size_t entry;
        Part* part = nullptr;  // the part, or the part whose relationships it holds
    };
    Package(std::filesystem::path path, std::unique_ptr<ZipArchive> archive, const PackageLimits& limits);
    void load();
    std::string readEntry(std::size_t entry);
    void writeTo(const std::filesystem::path& target, bool replacingOriginal, const Envelope* envelope = nullptr);

    std::filesystem::path path_;
    PackageLimits limits_;
    std::unique_ptr<ZipArchive> archive_;
    std::uint64_t inflated_ = 0;                 // bytes inflated so far, against maxInflatedTotal
    std::vector<Item> items_;
    ContentTypes contentTypes_;
    Relationships packageRels_;
    std::vector<std::unique_ptr<Part>> parts_;   // zip order, new parts appended; removed ones kept
    std::unordered_map<std::string, Part*> byKey_;  // live parts by PartName::key()
    Part* mainPart_ = nullptr;
    bool structureChanged_ = false;              // parts added or removed since the last save
    // The file at path_ as last read or written, to notice a change by another program. It is
    // the archive's own file unless the last save went through an envelope.
    FileIdentity diskIdentity_;
    bool enveloped_ = false;
};

} // namespace ppt::opc
