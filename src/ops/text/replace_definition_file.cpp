#include "ops/text/replace_definition_file.h"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

#include "common/module1.h"

namespace ops::text {

namespace {

// A definition file is a few kilobytes; anything far beyond that is not one of ours and is
// not read into memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

pugi::xml_document buildDocument(const QList<ReplacePair>& pairs)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Replace");
    for (const ReplacePair& pair : pairs) {
        pugi::xml_node item = root.append_child("Item");
        // An empty text leaves the element without content.
        pugi::xml_node oldNode = item.append_child("Old");
        if (!pair.find.isEmpty())
            oldNode.text().set(pair.find.toUtf8().constData());
        pugi::xml_node newNode = item.append_child("New");
        if (!pair.replacement.isEmpty())
            newNode.text().set(pair.replacement.toUtf8().constData());
    }
    return doc;
}

constexpr unsigned kSaveFlags = pugi::format_raw | pugi::format_no_declaration;

bool isText(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The joined text of every text node inside `node` (its own value for a text node or a
// comment), in document order; comments inside an element are no text of it. Walks without
// recursion: a hostile file may nest very deeply.
QString joinedText(const pugi::xml_node& node)
{
    if (isText(node) || node.type() == pugi::node_comment)
        return QString::fromUtf8(node.value());
    std::string text;
    pugi::xml_node current = node.first_child();
    while (current) {
        if (isText(current))
            text += current.value();
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && current != node && !current.next_sibling())
            current = current.parent();
        if (!current || current == node)
            break;
        current = current.next_sibling();
    }
    return QString::fromUtf8(text);
}

} // namespace

QByteArray replaceDefinitionXml(const QList<ReplacePair>& pairs)
{
    std::ostringstream out;
    buildDocument(pairs).save(out, "", kSaveFlags, pugi::encoding_utf8);
    const std::string s = out.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

bool writeReplaceDefinitionFile(const QString& path, const QList<ReplacePair>& pairs)
{
    return buildDocument(pairs).save_file(Module1::nativePath(path).constData(), "", kSaveFlags,
                                          pugi::encoding_utf8);
}

QList<ReplacePair> parseReplaceDefinition(const QByteArray& content)
{
    QList<ReplacePair> pairs;
    pugi::xml_document doc;
    // Comments are nodes like elements (an item's comment is one of its children, read by
    // position); processing instructions and white-space-only text are not, so an indented
    // file reads like an unindented one.
    const pugi::xml_parse_result parsed = doc.load_buffer(content.constData(), std::size_t(content.size()),
                                                          pugi::parse_default | pugi::parse_comments, pugi::encoding_auto);
    if (!parsed)
        return pairs;
    const pugi::xml_node root = doc.document_element();
    if (!root)
        return pairs;
    for (pugi::xml_node item = root.first_child(); item; item = item.next_sibling()) {
        const pugi::xml_node first = item.first_child();
        if (!first)
            continue;
        if (pairs.size() >= kMaxReplacePairs)
            break;
        const pugi::xml_node second = first.next_sibling();
        pairs.append({joinedText(first), second ? joinedText(second) : QString()});
    }
    return pairs;
}

QList<ReplacePair> readReplaceDefinitionFile(const QString& path)
{
    // The raw bytes of the name: QFile cannot reach names that are not valid UTF-8.
    FILE* raw = std::fopen(Module1::nativePath(path).constData(), "rb");
    if (!raw)
        return {};
    QByteArray content;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, raw)) > 0) {
        content.append(buffer, qsizetype(n));
        if (content.size() > kMaxFileSize) {
            std::fclose(raw);
            return {};
        }
    }
    std::fclose(raw);
    return parseReplaceDefinition(content);
}

} // namespace ops::text
