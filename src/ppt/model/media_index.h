#pragma once
// The pictures, sounds and videos of a package by content, so that a copied picture that the
// package holds already is shared instead of stored twice. The index learns the parts added
// since its last use each time it is asked, reading each part's bytes once.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "ppt/opc/package.h"

namespace ppt::model {

class MediaIndex {
public:
    // A part of package (the one the index belongs to) holding exactly these bytes, or nullptr.
    opc::Part* find(opc::Package& package, const std::string& bytes);

    // Whether a part's content type or name marks it as a picture, sound or video.
    static bool isMedia(const opc::Part& part);

private:
    void learnNewParts(opc::Package& package);

    const opc::Package* package_ = nullptr;  // the package the entries below belong to
    std::unordered_multimap<std::size_t, opc::Part*> byHash_;
    std::unordered_set<const opc::Part*> seen_;
};

} // namespace ppt::model
