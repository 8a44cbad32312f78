#include "ppt/model/media_index.h"

#include <functional>
#include <string_view>

#include "ppt/opc/package_error.h"

namespace ppt::model {

namespace {
std::size_t contentHash(const std::string& bytes) { return std::hash<std::string_view>{}(bytes); }
} // namespace

bool MediaIndex::isMedia(const opc::Part& part)
{
    const std::string& type = part.contentType();
    return type.starts_with("image/") || type.starts_with("video/") || type.starts_with("audio/") ||
           part.name().key().starts_with("/ppt/media/");
}

void MediaIndex::learnNewParts(opc::Package& package)
{
    if (package_ != &package) {
        byHash_.clear();
        seen_.clear();
        package_ = &package;
    }
    for (opc::Part* part : package.parts()) {
        if (!seen_.insert(part).second || !isMedia(*part))
            continue;
        try {
            byHash_.emplace(contentHash(part->bytes()), part);
        } catch (const opc::PackageError&) {
            // An entry that cannot be read is nothing to share.
        }
    }
}

opc::Part* MediaIndex::find(opc::Package& package, const std::string& bytes)
{
    learnNewParts(package);
    const auto [first, last] = byHash_.equal_range(contentHash(bytes));
    for (auto it = first; it != last; ++it) {
        opc::Part* candidate = it->second;
        if (candidate->isRemoved())
            continue;
        try {
            // The hash only narrows the search: the bytes decide.
            if (candidate->bytes() == bytes)
                return candidate;
        } catch (const opc::PackageError&) {
        }
    }
    return nullptr;
}

} // namespace ppt::model
