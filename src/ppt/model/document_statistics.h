#pragma once
// The counts a presentation keeps in its extended properties, computed from its content the
// way they are refreshed when it is saved:
//
// - slides: the entries of the slide list;
// - paragraphs: the paragraphs (a:p) of every slide and of its notes page that hold at least
//   one character other than white space;
// - words: in the same text, every maximal run of characters that are neither white space
//   nor ideographs counts as one word, and every Han ideograph (and every Japanese kana) counts
//   as a word of its own, since Chinese and Japanese are written without spaces between
//   words: "PowerPoint 演示文稿" is five words, "PowerPoint" and one for each ideograph.
//
// Text inside tables and groups counts, text of masters and layouts does not.

#include <QStringView>

namespace ppt::opc {
class Package;
class Part;
}

namespace ppt::model {

struct DocumentCounts {
    int slides = 0;
    int words = 0;
    int paragraphs = 0;
};

DocumentCounts countContent(opc::Package& package);

// The words of a text by the rule above.
int countWords(QStringView text);

} // namespace ppt::model
