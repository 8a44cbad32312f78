#include "ppt/model/document_statistics.h"

#include <QList>
#include <QString>

#include "ppt/model/presentation_part.h"
#include "ppt/model/slide_part.h"
#include "ppt/opc/package.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace {

// Scripts written without spaces between words: each character is a word.
bool isWordOnItsOwn(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF)      // CJK unified ideographs
           || (c >= 0x3400 && c <= 0x4DBF)   // extension A
           || (c >= 0x20000 && c <= 0x2FA1F) // extensions B on, compatibility supplement
           || (c >= 0xF900 && c <= 0xFAFF)   // compatibility ideographs
           || (c >= 0x3040 && c <= 0x30FF)   // hiragana, katakana
           || c == 0x3007;                   // ideographic zero
}

// The text of one paragraph: its runs and fields; a line break separates words.
QString paragraphText(pugi::xml_node p)
{
    QString text;
    for (pugi::xml_node child : p.children()) {
        const std::string_view local = xml::localName(child);
        if (local == "r" || local == "fld")
            text += QString::fromUtf8(xml::child(child, xml::ns::dml, "t").text().get());
        else if (local == "br")
            text += u'\v';
    }
    return text;
}

void countParagraphs(pugi::xml_node node, DocumentCounts& counts)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (xml::is(child, xml::ns::dml, "p")) {
            const QString text = paragraphText(child);
            if (!text.trimmed().isEmpty()) {
                ++counts.paragraphs;
                counts.words += countWords(text);
            }
            continue;
        }
        countParagraphs(child, counts);
    }
}

void countPart(opc::Part& part, DocumentCounts& counts)
{
    countParagraphs(part.xml().document_element(), counts);
}

} // namespace

int countWords(QStringView text)
{
    int words = 0;
    bool inWord = false;
    for (char32_t c : text.toUcs4()) {
        if (isWordOnItsOwn(c)) {
            ++words;
            inWord = false;
        } else if (QChar::isSpace(c)) {
            inWord = false;
        } else if (!inWord) {
            ++words;
            inWord = true;
        }
    }
    return words;
}

DocumentCounts countContent(opc::Package& package)
{
    DocumentCounts counts;
    const std::vector<opc::Part*> slides = slideParts(package.mainPart());
    counts.slides = static_cast<int>(slides.size());
    for (opc::Part* slide : slides) {
        countPart(*slide, counts);
        if (opc::Part* notes = notesSlideOf(*slide))
            countPart(*notes, counts);
    }
    return counts;
}

} // namespace ppt::model
