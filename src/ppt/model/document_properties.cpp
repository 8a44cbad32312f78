#include "ppt/model/document_properties.h"

#include "ppt/opc/package.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace {

constexpr std::string_view kCoreContentType = "application/vnd.openxmlformats-package.core-properties+xml";
constexpr std::string_view kExtendedContentType =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";

constexpr const char* kNewCore =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
    "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>";
constexpr const char* kNewExtended =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
    "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"/>";

struct Named {
    const char16_t* name;
    PropertyField field;
};

const Named kFields[] = {
    {u"Title", {PropertyPart::Core, xml::ns::dc, "title"}},
    {u"Subject", {PropertyPart::Core, xml::ns::dc, "subject"}},
    {u"Author", {PropertyPart::Core, xml::ns::dc, "creator"}},
    {u"Keywords", {PropertyPart::Core, xml::ns::coreProperties, "keywords"}},
    {u"Comments", {PropertyPart::Core, xml::ns::dc, "description"}},
    {u"Category", {PropertyPart::Core, xml::ns::coreProperties, "category"}},
    {u"Manager", {PropertyPart::Extended, xml::ns::extendedProperties, "Manager"}},
    {u"Company", {PropertyPart::Extended, xml::ns::extendedProperties, "Company"}},
    {u"Hyperlink base", {PropertyPart::Extended, xml::ns::extendedProperties, "HyperlinkBase"}},
    {u"Number of slides", {PropertyPart::Extended, xml::ns::extendedProperties, "Slides"}},
    {u"Number of words", {PropertyPart::Extended, xml::ns::extendedProperties, "Words"}},
    {u"Number of paragraphs", {PropertyPart::Extended, xml::ns::extendedProperties, "Paragraphs"}},
};

std::string_view relationshipType(PropertyPart part)
{
    return part == PropertyPart::Core ? opc::reltype::coreProperties : opc::reltype::extendedProperties;
}

opc::Part* propertiesPart(opc::Package& package, PropertyPart which)
{
    for (const opc::Relationship* r : package.relationships().ofType(relationshipType(which)))
        if (opc::Part* part = package.relatedPart(*r, "/"))
            return part;
    return nullptr;
}

opc::Part& ensurePropertiesPart(opc::Package& package, PropertyPart which)
{
    if (opc::Part* part = propertiesPart(package, which))
        return *part;
    const bool core = which == PropertyPart::Core;
    // The name Office gives the part, unless another part has it already.
    const char* usual = core ? "/docProps/core.xml" : "/docProps/app.xml";
    const opc::PartName name = package.part(usual) ? package.nextPartName(core ? "/docProps/core%1.xml" : "/docProps/app%1.xml")
                                                   : *opc::PartName::parse(usual);
    opc::Part& part = package.addPart(name, core ? kCoreContentType : kExtendedContentType,
                                      core ? kNewCore : kNewExtended);
    package.relationships().add(relationshipType(which), name.zipItemName());
    return part;
}

pugi::xml_node findElement(pugi::xml_node root, const PropertyField& field)
{
    return xml::child(root, field.uri, field.local);
}

// What XML 1.0 can hold: tabs, line ends and the characters from U+0020 on, surrogate pairs
// whole, without U+FFFE and U+FFFF.
QString xmlSafe(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out.append(c).append(value.at(++i));
            continue;
        }
        if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            continue;
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;
        out.append(c);
    }
    return out;
}

} // namespace

std::optional<PropertyField> propertyField(QStringView builtInName)
{
    for (const Named& n : kFields)
        if (builtInName.compare(QStringView(n.name), Qt::CaseInsensitive) == 0)
            return n.field;
    return std::nullopt;
}

std::optional<QString> readProperty(opc::Package& package, const PropertyField& field)
{
    opc::Part* part = propertiesPart(package, field.part);
    if (!part)
        return std::nullopt;
    const pugi::xml_node element = findElement(part->xml().document_element(), field);
    if (!element)
        return std::nullopt;
    return QString::fromUtf8(element.text().get());
}

bool writeProperty(opc::Package& package, const PropertyField& field, const QString& value)
{
    const std::string text = xmlSafe(value).toStdString();
    opc::Part& part = ensurePropertiesPart(package, field.part);
    pugi::xml_node root = part.xml().document_element();
    pugi::xml_node element = findElement(root, field);
    if (element && text == element.text().get() && !element.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
        return false;
    if (!element) {
        const std::string_view prefix = field.uri == xml::ns::dc ? "dc" : field.uri == xml::ns::coreProperties ? "cp" : "";
        element = xml::appendChild(root, field.uri, field.local, prefix);
    }
    while (element.first_child())
        element.remove_child(element.first_child());
    element.text().set(text.c_str());
    part.markChanged();
    return true;
}

} // namespace ppt::model
