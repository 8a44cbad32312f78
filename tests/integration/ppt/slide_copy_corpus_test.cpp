// Slides.InsertFromFile on the corpus: merging real presentations one after another keeps
// every slide, in order, with its content and the parts it shows; the output stays a valid
// package after every append and opens in LibreOffice with every slide's text.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "base/native_path.h"
#include "ppt/model/presentation_part.h"
#include "ppt/model/slide_part.h"
#include "ppt/om/application.h"
#include "ppt/om/slides.h"
#include "ppt/opc/package.h"
#include "ppt/xml/document.h"
#include "support/corpus.h"
#include "support/office_checks.h"
#include "support/package_check.h"

using namespace testsupport;

namespace {

QString corpusFile(const QString& name) { return corpusDir() + QStringLiteral("/") + name; }

std::unique_ptr<ppt::opc::Package> openPackage(const QString& path)
{
    return ppt::opc::Package::open(fsnames::toFsPath(path));
}

// What a slide shows, as stored: its XML and the bytes of every part it refers to, by
// relationship id (its layout left out: that is the destination's).
struct SlideContent {
    std::string xml;
    std::map<std::string, std::string> related;
};

SlideContent contentOf(ppt::opc::Part& slide)
{
    SlideContent c;
    c.xml = slide.bytes();
    for (const ppt::opc::Relationship& r : slide.relationships().all()) {
        if (r.type.ends_with("/slideLayout") || r.type.ends_with("/notesSlide"))
            continue;
        ppt::opc::Part* target = slide.relatedPart(r.id);
        std::string bytes = target ? target->bytes() : "external:" + r.target;
        // Copied comments name the destination's authors and number themselves anew.
        if (r.type.ends_with("/comments"))
            bytes = QString::fromStdString(bytes)
                        .remove(QRegularExpression(QStringLiteral(" (authorId|idx)=\"[^\"]*\"|[\\r\\n]")))
                        .toStdString();
        c.related[r.id] = bytes;
    }
    return c;
}

std::vector<SlideContent> slidesOf(const QString& path)
{
    auto package = openPackage(path);
    std::vector<SlideContent> result;
    for (ppt::opc::Part* slide : ppt::model::slideParts(package->mainPart()))
        result.push_back(contentOf(*slide));
    return result;
}

// The words of a text: runs of letters (slide numbers change with the merge, and bullets
// come from the destination's design, as they do in the desktop application).
QSet<QString> words(const QString& text)
{
    QSet<QString> result;
    for (const QString& w : QString(text).replace(QRegularExpression(QStringLiteral("[^\\p{L}]+")), QStringLiteral(" "))
                                .split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result.insert(w);
    return result;
}

// The words a slide's own text holds (not its layout's or master's), a word split across runs
// joined again.
QSet<QString> ownWords(const std::string& slideXml)
{
    QString paragraphs;
    static const QRegularExpression paragraph(QStringLiteral("<a:p[ >].*?</a:p>"));
    static const QRegularExpression run(QStringLiteral("<a:t(?: [^>]*)?>([^<]*)</a:t>"));
    const QString xml = QString::fromStdString(slideXml);
    for (auto p = paragraph.globalMatch(xml); p.hasNext();) {
        const QString body = p.next().captured(0);
        for (auto r = run.globalMatch(body); r.hasNext();)
            paragraphs += r.next().captured(1);
        paragraphs += QLatin1Char(' ');
    }
    return words(paragraphs);
}

// Every good presentation of the corpus and every legacy one, in folder order.
QStringList mergeSources()
{
    QStringList sources = goodPresentations();
    for (const QFileInfo& info :
         QDir(corpusDir() + QStringLiteral("/legacy")).entryInfoList({QStringLiteral("*.ppt")}, QDir::Files, QDir::Name))
        sources << info.absoluteFilePath();
    return sources;
}

// XML as the engine writes it once parsed (escapes and the declaration's line end normalised).
std::string rewritten(const std::string& xml)
{
    pugi::xml_document doc;
    return ppt::xml::parse(doc, xml).ok ? ppt::xml::serialize(doc) : xml;
}

// A slide whose placeholders had no counterpart on the destination's layout carries their
// positions itself, and is written anew: it equals its source but for those a:xfrm elements
// once both are written the same way. (A part referring to such a slide sees it so too.)
bool sameButPositions(const std::string& copy, const std::string& source)
{
    static const QRegularExpression positions(QStringLiteral("<a:xfrm[ >].*?</a:xfrm>"));
    auto normalised = [](const std::string& xml) {
        return QString::fromStdString(rewritten(xml)).remove(positions).replace(QStringLiteral("<p:spPr></p:spPr>"),
                                                                                QStringLiteral("<p:spPr/>"));
    };
    return normalised(copy) == normalised(source);
}

bool isLegacy(const QString& path) { return path.endsWith(QStringLiteral(".ppt"), Qt::CaseInsensitive); }

// The error kinds a source has on its own (a .ppt as LibreOffice converts it, which is what
// the engine copies from): its slides may bring them along.
QSet<QString> errorsOf(const QString& source, const QString& workDir)
{
    const QString checked = isLegacy(source) ? libreOfficeConvert(source, workDir, QStringLiteral("pptx")) : source;
    QSet<QString> kinds;
    for (const QString& kind : ooxmlErrors(checked))
        kinds.insert(kind);
    return kinds;
}

} // namespace

TEST(SlideCopyCorpus, MergedFilesKeepEverySlideInOrderAndStayValidAfterEveryAppend)
{
    const QStringList sources = mergeSources();
    ASSERT_GE(sources.size(), 2);
    const bool haveOffice = !QStandardPaths::findExecutable("soffice").isEmpty();
    QTemporaryDir dir;
    const QString output = dir.filePath("merged.pptx");
    ASSERT_TRUE(QFile::copy(sources.first(), output));
    QFile::setPermissions(output, QFile::ReadOwner | QFile::WriteOwner);

    auto app = ppt::createApplication();
    ppt::Presentation merged = app->Presentations().Open(output, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    // What each slide of the output must hold: the source slide's content, or nothing known
    // (nullopt) for a slide of a .ppt, which LibreOffice converts for the copy.
    std::vector<std::optional<SlideContent>> expected;
    for (const SlideContent& c : slidesOf(sources.first()))
        expected.emplace_back(c);
    QStringList appended{sources.first()};
    // The output as it was before the append, so that each check looks at what the append
    // changed only (the checker compares with it).
    const QString previous = dir.filePath("previous.pptx");
    for (int i = 1; i < sources.size(); ++i) {
        if (isLegacy(sources[i]) && !haveOffice)
            continue;
        QFile::remove(previous);
        ASSERT_TRUE(QFile::copy(output, previous));
        const int before = merged.Slides().Count();
        const int inserted = merged.Slides().InsertFromFile(sources[i], before, 1, -1);
        merged.Save();
        EXPECT_EQ(merged.Slides().Count(), before + inserted);
        if (isLegacy(sources[i])) {
            EXPECT_GT(inserted, 0) << sources[i].toStdString();
            expected.insert(expected.end(), static_cast<std::size_t>(inserted), std::nullopt);
        } else {
            const std::vector<SlideContent> added = slidesOf(sources[i]);
            EXPECT_EQ(inserted, static_cast<int>(added.size())) << sources[i].toStdString();
            expected.insert(expected.end(), added.begin(), added.end());
        }
        appended << sources[i];
        // Valid after every append: the append adds no error that its source did not bring.
        if (ooxmlCheckTool().isEmpty())
            continue;
        const QString report = ooxmlCheck(previous, output);
        const QSet<QString> brought = errorsOf(sources[i], dir.path());
        QStringList fresh;
        for (const QString& kind : errorKinds(report))
            if (!brought.contains(kind))
                fresh << kind;
        EXPECT_TRUE(fresh.isEmpty()) << "after " << sources[i].toStdString() << ":\n"
                                     << fresh.join('\n').left(3000).toStdString();
    }
    merged.Close();
    app->Quit();

    const std::vector<SlideContent> actual = slidesOf(output);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        if (!expected[k])
            continue;
        EXPECT_TRUE(actual[k].xml == expected[k]->xml || sameButPositions(actual[k].xml, expected[k]->xml))
            << "slide " << k + 1;
        EXPECT_EQ(actual[k].related.size(), expected[k]->related.size()) << "slide " << k + 1;
        for (const auto& [id, bytes] : expected[k]->related) {
            const auto it = actual[k].related.find(id);
            ASSERT_NE(it, actual[k].related.end()) << "slide " << k + 1 << " lost " << id;
            EXPECT_TRUE(it->second == bytes || sameButPositions(it->second, bytes))
                << "slide " << k + 1 << " " << id << " differs";
        }
    }

    if (!haveOffice)
        GTEST_SKIP() << "LibreOffice is not installed";
    // LibreOffice shows the same text on every page as it shows for the sources (it leaves
    // hidden slides out of both, and gives a presentation without visible slides no page).
    QStringList expectedPages;
    QTemporaryDir out;
    const QStringList pdfs = libreOfficeConvertAll(appended, out.path(), QStringLiteral("pdf"));
    for (int i = 0; i < appended.size(); ++i) {
        const QString& source = appended[i];
        auto package = isLegacy(source) ? nullptr : openPackage(source);
        if (package) {
            bool anyVisible = false;
            for (ppt::opc::Part* slide : ppt::model::slideParts(package->mainPart()))
                anyVisible = anyVisible || !ppt::model::isHidden(*slide);
            if (!anyVisible)
                continue;
        }
        ASSERT_FALSE(pdfs[i].isEmpty()) << source.toStdString();
        expectedPages += pdfPages(pdfs[i]);
    }
    const QString pdf = libreOfficePdf(output, dir.path());
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), expectedPages.size());
    // Page k shows the k-th visible slide. A slide of a .ppt is left out of the comparison:
    // what its master draws (LibreOffice's conversion of the old format) is the destination's now.
    auto package = openPackage(output);
    const std::vector<ppt::opc::Part*> outputSlides = ppt::model::slideParts(package->mainPart());
    int page = 0;
    qsizetype lostWords = 0, checkedWords = 0;
    for (std::size_t k = 0; k < outputSlides.size() && page < pages.size(); ++k) {
        if (ppt::model::isHidden(*outputSlides[k]))
            continue;
        // The words of the slide's own text that LibreOffice shows for the source, it shows for
        // the merge. What the layout and master draw is the destination's now, and the text
        // takes the destination's text styles: it may wrap differently and a line may run
        // off the slide, as in the desktop application; a couple of words per page may go.
        if (expected[k]) {
            const QSet<QString> shown = words(pages[page]);
            const QSet<QString> checked = words(expectedPages[page]) & ownWords(expected[k]->xml);
            QStringList lost;
            for (const QString& w : checked)
                if (!shown.contains(w))
                    lost << w;
            EXPECT_LE(lost.size(), std::max<qsizetype>(2, checked.size() / 10))
                << "page " << page + 1 << " lost: " << lost.join(' ').toStdString();
            lostWords += lost.size();
            checkedWords += checked.size();
        }
        ++page;
    }
    EXPECT_LE(lostWords * 100, checkedWords) << lostWords << " of " << checkedWords << " words lost";
    std::printf("%lld of %lld words of the slides' own text lost in the merge's PDF\n", static_cast<long long>(lostWords),
                static_cast<long long>(checkedWords));
}
