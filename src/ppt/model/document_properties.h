#pragma once
// The summary properties of a package: title, subject, author, keywords, comments and
// category in the core properties part (docProps/core.xml), manager, company, hyperlink base
// and the counts of slides, words and paragraphs in the extended properties part
// (docProps/app.xml). Reading a property the file lacks gives nothing; writing one creates
// the part it belongs in, with its package relationship and content type, when the file has
// none.

#include <QString>
#include <optional>
#include <string_view>

namespace ppt::opc {
class Package;
}

namespace ppt::model {

enum class PropertyPart { Core, Extended };

struct PropertyField {
    PropertyPart part;
    std::string_view uri;    // namespace of the element
    std::string_view local;  // its local name
};

// The element a built-in property name is kept in; nullopt for a name the file does not keep.
std::optional<PropertyField> propertyField(QStringView builtInName);

// The element's text, or nullopt when the part or the element is missing.
std::optional<QString> readProperty(opc::Package& package, const PropertyField& field);
// Sets the element's text (created when missing; characters XML cannot hold are dropped).
// Returns false when the value was the same already and nothing changed.
bool writeProperty(opc::Package& package, const PropertyField& field, const QString& value);

} // namespace ppt::model
