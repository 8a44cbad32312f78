#include "ppt/model/header_footer.h"

#include <QStringList>
#include <QUuid>
#include <array>
#include <string>

#include "ppt/model/node_lifetime.h"
#include "ppt/model/shape_content.h"
#include "ppt/model/shape_id.h"
#include "ppt/model/shape_removal.h"
#include "ppt/model/shape_tree.h"
#include "ppt/model/slide_part.h"
#include "ppt/model/text_body.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

std::string_view headerFooterType(HeaderFooterKind kind)
{
    switch (kind) {
    case HeaderFooterKind::SlideNumber:
        return "sldNum";
    case HeaderFooterKind::Footer:
        return "ftr";
    case HeaderFooterKind::DateAndTime:
        return "dt";
    case HeaderFooterKind::Header:
        return "hdr";
    }
    return {};
}

namespace {

const char* placeholderName(HeaderFooterKind kind)
{
    switch (kind) {
    case HeaderFooterKind::SlideNumber:
        return "Slide Number Placeholder";
    case HeaderFooterKind::Footer:
        return "Footer Placeholder";
    case HeaderFooterKind::DateAndTime:
        return "Date Placeholder";
    case HeaderFooterKind::Header:
        return "Header Placeholder";
    }
    return "Placeholder";
}

std::optional<HeaderFooterKind> kindOfType(std::string_view type)
{
    for (HeaderFooterKind kind : {HeaderFooterKind::SlideNumber, HeaderFooterKind::Footer,
                                  HeaderFooterKind::DateAndTime, HeaderFooterKind::Header}) {
        if (headerFooterType(kind) == type)
            return kind;
    }
    return std::nullopt;
}

pugi::xml_node firstRunProperties(pugi::xml_node txBody)
{
    for (pugi::xml_node p : xml::children(txBody, ns::dml, "p")) {
        for (pugi::xml_node piece : p.children()) {
            if (xml::is(piece, ns::dml, "r") || xml::is(piece, ns::dml, "fld")) {
                if (pugi::xml_node rPr = xml::child(piece, ns::dml, "rPr"))
                    return rPr;
            }
        }
    }
    for (pugi::xml_node p : xml::children(txBody, ns::dml, "p")) {
        if (pugi::xml_node end = xml::child(p, ns::dml, "endParaRPr"))
            return end;
    }
    return {};
}

// A copy of properties (an a:rPr or a:endParaRPr) under parent, named local.
void copyRunProperties(pugi::xml_node parent, pugi::xml_node properties, std::string_view local)
{
    pugi::xml_node copy = xml::appendChild(parent, ns::dml, local, "a");
    if (!properties)
        return;
    for (pugi::xml_attribute a : properties.attributes()) {
        const std::string_view name = a.name();
        if (name == "dirty" || name == "err" || name == "smtClean")
            continue;
        copy.append_attribute(a.name()) = a.value();
    }
    for (pugi::xml_node child : properties.children())
        copy.append_copy(child);
}

// Text a file can hold: a vertical tab is a line break (handled by the caller), other
// control characters have no place in XML 1.0 and are dropped.
QString storableText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            continue;
        out += c;
    }
    return out;
}

struct BodyParts {
    pugi::xml_node body;
    pugi::xml_node paragraphProperties;  // of the first paragraph
    pugi::xml_node runProperties;
};

// Empties the body of its paragraphs, keeping copies of the formatting it had in keeper.
pugi::xml_node clearParagraphs(pugi::xml_node shape, pugi::xml_document& keeper, BodyParts& parts)
{
    parts.body = ensureTextBody(shape);
    const pugi::xml_node firstParagraph = xml::child(parts.body, ns::dml, "p");
    if (pugi::xml_node pPr = xml::child(firstParagraph, ns::dml, "pPr"))
        parts.paragraphProperties = keeper.append_copy(pPr);
    if (pugi::xml_node rPr = firstRunProperties(parts.body))
        parts.runProperties = keeper.append_copy(rPr);
    for (pugi::xml_node p = xml::child(parts.body, ns::dml, "p"); p;) {
        const pugi::xml_node next = xml::nextSibling(p, ns::dml, "p");
        parts.body.remove_child(p);
        p = next;
    }
    return parts.body;
}

pugi::xml_node newParagraph(const BodyParts& parts)
{
    pugi::xml_node p = xml::appendChild(parts.body, ns::dml, "p", "a");
    if (parts.paragraphProperties)
        p.append_copy(parts.paragraphProperties);
    return p;
}

void appendText(pugi::xml_node p, const BodyParts& parts, const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\v'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            pugi::xml_node br = xml::appendChild(p, ns::dml, "br", "a");
            copyRunProperties(br, parts.runProperties, "rPr");
        }
        const QString line = storableText(lines[i]);
        if (line.isEmpty())
            continue;
        pugi::xml_node r = xml::appendChild(p, ns::dml, "r", "a");
        copyRunProperties(r, parts.runProperties, "rPr");
        xml::appendChild(r, ns::dml, "t", "a").text().set(line.toUtf8().constData());
    }
}

void endParagraph(pugi::xml_node p, const BodyParts& parts)
{
    copyRunProperties(p, parts.runProperties, "endParaRPr");
}

pugi::xml_node appendField(pugi::xml_node p, const BodyParts& parts, const std::string& type, const QString& text)
{
    pugi::xml_node fld = xml::appendChild(p, ns::dml, "fld", "a");
    fld.append_attribute("id") = QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toUtf8().constData();
    fld.append_attribute("type") = type.c_str();
    copyRunProperties(fld, parts.runProperties, "rPr");
    xml::appendChild(fld, ns::dml, "t", "a").text().set(storableText(text).toUtf8().constData());
    return fld;
}

pugi::xml_node findField(pugi::xml_node txBody, std::string_view typePrefix)
{
    for (pugi::xml_node p : xml::children(txBody, ns::dml, "p")) {
        for (pugi::xml_node fld : xml::children(p, ns::dml, "fld")) {
            const std::string_view type = xml::attribute(fld, {}, "type").value();
            if (type.substr(0, typePrefix.size()) == typePrefix)
                return fld;
        }
    }
    return {};
}

pugi::xml_node headerFooterElement(opc::Part& master)
{
    return xml::child(master.xml().document_element(), ns::pml, "hf");
}

} // namespace

pugi::xml_node headerFooterPlaceholder(opc::Part& part, HeaderFooterKind kind)
{
    for (pugi::xml_node shape : shapeElements(shapeTree(part))) {
        const pugi::xml_node ph = placeholderElement(shape);
        if (ph && xml::attribute(ph, {}, "type").value() == headerFooterType(kind))
            return shape;
    }
    return {};
}

InheritedShape headerFooterSource(opc::Part& part, HeaderFooterKind kind)
{
    opc::Part* from = inheritancePart(part);
    // A slide takes its layout's placeholder, or the master's when the layout has none.
    for (int level = 0; from && !from->isRemoved() && level < 2; ++level) {
        if (pugi::xml_node shape = headerFooterPlaceholder(*from, kind))
            return {from, shape};
        if (slidePartKind(part) != SlidePartKind::Slide)
            break;
        from = inheritancePart(*from);
    }
    return {};
}

pugi::xml_node addHeaderFooterPlaceholder(opc::Part& part, const InheritedShape& source)
{
    pugi::xml_node tree = shapeTree(part);
    const unsigned id = highestShapeId(tree) + 1;
    const pugi::xml_node before = newShapePosition(tree);
    pugi::xml_node shape = before ? tree.insert_copy_before(source.shape, before) : tree.append_copy(source.shape);
    // Only what a slide's own placeholder says: which placeholder it is, and its text.
    for (pugi::xml_node child = shape.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (!xml::is(child, ns::pml, "nvSpPr") && !xml::is(child, ns::pml, "spPr") &&
            !xml::is(child, ns::pml, "txBody"))
            shape.remove_child(child);
        child = next;
    }
    pugi::xml_node spPr = xml::child(shape, ns::pml, "spPr");
    if (!spPr)
        spPr = xml::insertChildBefore(shape, xml::child(shape, ns::pml, "txBody"), ns::pml, "spPr", "p");
    while (spPr.first_child())
        spPr.remove_child(spPr.first_child());
    for (pugi::xml_attribute a = spPr.first_attribute(); a;) {
        const pugi::xml_attribute next = a.next_attribute();
        spPr.remove_attribute(a);
        a = next;
    }
    if (pugi::xml_node body = xml::child(shape, ns::pml, "txBody")) {
        pugi::xml_node bodyPr = xml::child(body, ns::dml, "bodyPr");
        pugi::xml_node lstStyle = xml::child(body, ns::dml, "lstStyle");
        if (bodyPr)
            body.remove_child(bodyPr);
        if (lstStyle)
            body.remove_child(lstStyle);
        xml::insertChildBefore(body, xml::insertChildBefore(body, body.first_child(), ns::dml, "lstStyle", "a"),
                               ns::dml, "bodyPr", "a");
    }
    // cNvPr sits beside nvPr in the shape's p:nvSpPr, not inside nvPr.
    pugi::xml_node cNvPr = xml::child(xml::child(shape, ns::pml, "nvSpPr"), ns::pml, "cNvPr");
    pugi::xml_node ph = placeholderElement(shape);
    const auto kind = kindOfType(xml::attribute(ph, {}, "type").value());
    if (cNvPr) {
        xml::setAttribute(cNvPr, {}, "id", std::to_string(id));
        const std::string name = std::string(placeholderName(kind.value_or(HeaderFooterKind::Footer))) + " " +
                                 std::to_string(id - 1);
        xml::setAttribute(cNvPr, {}, "name", name);
        for (const char* drop : {"descr", "title", "hidden"}) {
            if (pugi::xml_attribute a = xml::attribute(cNvPr, {}, drop))
                cNvPr.remove_attribute(a);
        }
    }
    if (pugi::xml_attribute a = xml::attribute(ph, {}, "hasCustomPrompt"))
        ph.remove_attribute(a);
    noteNodesAdded();
    part.markChanged();
    return shape;
}

void removeShapeElement(opc::Part& part, pugi::xml_node shape)
{
    removeShape(part, shape);
    part.markChanged();
}

bool headerFooterFlag(opc::Part& master, HeaderFooterKind kind)
{
    const pugi::xml_node hf = headerFooterElement(master);
    if (!hf)
        return false;
    const pugi::xml_attribute a = xml::attribute(hf, {}, headerFooterType(kind));
    if (!a)
        return true;
    const std::string_view v = a.value();
    return !(v == "0" || v == "false" || v == "off");
}

bool setHeaderFooterFlag(opc::Part& master, HeaderFooterKind kind, bool shown)
{
    pugi::xml_node root = master.xml().document_element();
    pugi::xml_node hf = headerFooterElement(master);
    if (hf && headerFooterFlag(master, kind) == shown)
        return false;
    if (!hf) {
        // p:hf comes before the text styles and extensions.
        pugi::xml_node before;
        for (pugi::xml_node child : root.children()) {
            if (xml::is(child, ns::pml, "txStyles") || xml::is(child, ns::pml, "notesStyle") ||
                xml::is(child, ns::pml, "extLst")) {
                before = child;
                break;
            }
        }
        hf = before ? xml::insertChildBefore(root, before, ns::pml, "hf", "p") : xml::appendChild(root, ns::pml, "hf", "p");
        for (HeaderFooterKind k : {HeaderFooterKind::SlideNumber, HeaderFooterKind::Header,
                                   HeaderFooterKind::Footer, HeaderFooterKind::DateAndTime})
            xml::setAttribute(hf, {}, headerFooterType(k), "0");
    }
    if (shown) {
        if (pugi::xml_attribute a = xml::attribute(hf, {}, headerFooterType(kind)))
            hf.remove_attribute(a);
    } else {
        xml::setAttribute(hf, {}, headerFooterType(kind), "0");
    }
    return true;
}

QString placeholderText(pugi::xml_node shape)
{
    const pugi::xml_node body = textBody(shape);
    return body ? bodyText(body) : QString();
}

void setPlaceholderText(pugi::xml_node shape, const QString& text)
{
    pugi::xml_document keeper;
    BodyParts parts;
    clearParagraphs(shape, keeper, parts);
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    normalised.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    for (const QString& line : normalised.split(QLatin1Char('\r'))) {
        pugi::xml_node p = newParagraph(parts);
        appendText(p, parts, line);
        endParagraph(p, parts);
    }
}

std::optional<int> dateFieldFormat(pugi::xml_node shape)
{
    const pugi::xml_node fld = findField(textBody(shape), "datetime");
    if (!fld)
        return std::nullopt;
    const std::string_view type = xml::attribute(fld, {}, "type").value();
    if (type == "datetimeFigureOut")
        return 14;
    const int n = std::atoi(std::string(type.substr(8)).c_str());
    return n >= 1 && n <= 13 ? n : 1;
}

std::string dateFieldType(int format)
{
    if (format >= 1 && format <= 13)
        return "datetime" + std::to_string(format);
    if (format == 14)
        return "datetimeFigureOut";
    return {};
}

void setDateField(pugi::xml_node shape, int format, const QString& shownText)
{
    pugi::xml_document keeper;
    BodyParts parts;
    clearParagraphs(shape, keeper, parts);
    pugi::xml_node p = newParagraph(parts);
    appendField(p, parts, dateFieldType(format), shownText);
    endParagraph(p, parts);
}

void ensureSlideNumberField(pugi::xml_node shape, int number)
{
    if (pugi::xml_node fld = findField(textBody(shape), "slidenum")) {
        pugi::xml_node t = xml::child(fld, ns::dml, "t");
        if (!t)
            t = xml::appendChild(fld, ns::dml, "t", "a");
        t.text().set(std::to_string(number).c_str());
        return;
    }
    pugi::xml_document keeper;
    BodyParts parts;
    clearParagraphs(shape, keeper, parts);
    pugi::xml_node p = newParagraph(parts);
    appendField(p, parts, "slidenum", QString::number(number));
    endParagraph(p, parts);
}

} // namespace ppt::model
