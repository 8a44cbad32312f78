#pragma once
// The relationships of one source, the package itself or one part: each names a target
// (another part, or an external resource such as a web address) and says what it is for.
// The object model follows them by type ("the slide's layout") or by id ("rId3").

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ppt::opc {

enum class TargetMode { Internal, External };

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // as written in the file (relative to the source's directory)
    TargetMode targetMode = TargetMode::Internal;
};

class Relationships {
public:
    Relationships() = default;
    // Reads a relationships part; throws PackageError when it is not well-formed.
    // Entries without an Id (nothing can refer to them) and repeated Ids are dropped.
    static Relationships parse(std::string_view xml, std::string_view partName);

    const std::vector<Relationship>& all() const { return items_; }
    bool empty() const { return items_.empty(); }
    const Relationship* find(std::string_view id) const;
    // Relationships of the type in order, Strict and transitional spellings alike.
    std::vector<const Relationship*> ofType(std::string_view type) const;
    const Relationship* firstOfType(std::string_view type) const;

    // Adds a relationship with a fresh id ("rIdN") and returns that id.
    std::string add(std::string_view type, std::string_view target, TargetMode mode = TargetMode::Internal);
    // Adds a relationship under its own id (a part copied from another package keeps the ids
    // its XML refers to); false, and nothing added, when the id is in use or empty.
    bool addWithId(const Relationship& relationship);
    // Removes the relationship; false when there is none with that id.
    bool remove(std::string_view id);

    bool changed() const { return changed_; }
    void markSaved() { changed_ = false; }
    std::string serialize() const;

private:
    void reindex();

    std::vector<Relationship> items_;
    // Position of each id in items_: a part may carry many thousands of relationships, and
    // looking each one up by scanning would make reading such a part quadratic.
    std::unordered_map<std::string, std::size_t> byId_;
    bool changed_ = false;
};

} // namespace ppt::opc
