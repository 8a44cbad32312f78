#pragma once
// The package's [Content_Types].xml: a content type per file extension (Default) and per
// part (Override). An Override wins over the Default of the part's extension.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ppt/opc/part_name.h"

namespace ppt::opc {

class ContentTypes {
public:
    // Reads [Content_Types].xml; throws PackageError when it is not well-formed or not a
    // content-types document.
    static ContentTypes parse(std::string_view xml);

    // The part's content type, "" when neither an Override nor a Default gives one.
    std::string typeOf(const PartName& part) const;
    bool hasDefault(std::string_view extension) const;
    // The content type of the extension's Default, "" when it has none.
    std::string defaultType(std::string_view extension) const;

    void setOverride(const PartName& part, std::string_view contentType);
    void removeOverride(const PartName& part);
    // Adds a Default for the extension unless one exists already.
    void addDefault(std::string_view extension, std::string_view contentType);
    // Removes the extension's Default; parts of that extension without an Override lose their type.
    void removeDefault(std::string_view extension);

    bool changed() const { return changed_; }
    void markSaved() { changed_ = false; }
    // The XML to store; Defaults and Overrides keep their order, new ones come last.
    std::string serialize() const;

private:
    struct Default {
        std::string extension;  // lower-case
        std::string contentType;
    };
    struct Override {
        PartName part;
        std::string contentType;
    };
    std::vector<Default> defaults_;
    void reindex();

    std::vector<Override> overrides_;
    // Position of each override in overrides_ by part key: a package may have tens of
    // thousands of parts, and a scan for each of them would make opening it quadratic.
    std::unordered_map<std::string, std::size_t> overrideAt_;
    bool changed_ = false;
};

} // namespace ppt::opc
