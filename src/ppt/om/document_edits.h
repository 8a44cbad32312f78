#pragma once
// What the object model remembers about one open presentation between calls, beyond its
// package: values written to a header or footer of a slide that does not show it yet (they
// take effect when it is made visible, as in PowerPoint), and which picture each stored
// image part holds, so that one image is stored once.

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace ppt::opc {
class Part;
}

namespace ppt::detail {

struct PendingHeaderFooter {
    std::optional<QString> text;
    std::optional<bool> useFormat;
    std::optional<int> format;
};

struct DocumentEdits {
    // By part and header/footer kind.
    std::map<std::pair<const opc::Part*, int>, PendingHeaderFooter> pendingHeaderFooters;
    // Image parts by the SHA-256 of their bytes; filled from the package on first use.
    std::unordered_map<std::string, opc::Part*> imagesByHash;
    bool imagesIndexed = false;
};

} // namespace ppt::detail
