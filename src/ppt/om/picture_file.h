#pragma once
// A picture file going into a presentation: read from the file named exactly as given
// (blanks and all: on this system such a name is a name), checked to be a format slides can
// show, and stored as an image part, once per presentation however often it is used.

#include <QString>
#include <string>

#include "ppt/model/image_info.h"

namespace ppt::opc {
class Part;
}

namespace ppt::detail {

class PresentationDocument;

struct StoredPicture {
    opc::Part* part = nullptr;
    model::ImageInfo info;
};

// Throws AutomationError naming member: a missing or unreadable file, a format that is not
// JPEG, PNG, BMP or GIF.
StoredPicture storePictureFile(PresentationDocument& document, const QString& fileName, const char* member);

// The id of from's image relationship to image, added when from has none.
std::string imageRelationship(opc::Part& from, opc::Part& image);

} // namespace ppt::detail
