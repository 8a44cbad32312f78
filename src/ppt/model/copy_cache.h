#pragma once
// What copying into one open presentation remembers from one copy to the next: its pictures
// and media by content, and the designs already copied in (by where they came from), so that
// slides inserted file after file share a picture or a design instead of storing it again.

#include <string>
#include <unordered_map>

#include "ppt/model/media_index.h"

namespace ppt::model {

struct CopyCache {
    MediaIndex media;
    // Copied masters by origin ("file|part name" of the source master).
    std::unordered_map<std::string, opc::Part*> designs;
};

} // namespace ppt::model
