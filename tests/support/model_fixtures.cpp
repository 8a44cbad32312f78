#include "support/model_fixtures.h"

#include "ppt/om/presentations.h"

namespace testsupport {

namespace {

const std::string kNs = R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
                        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
                        R"(xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")";
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
const std::string kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string kCtPrefix = "application/vnd.openxmlformats-officedocument.presentationml.";

std::string tree(const std::string& shapes)
{
    return R"(<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>)"
           R"(<p:grpSpPr/>)" +
           shapes + "</p:spTree></p:cSld>";
}

struct Rel {
    std::string type;
    std::string target;
};

std::string rels(const std::vector<Rel>& list, const std::string& extra = "")
{
    std::string out = kDecl + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string type = list[i].type.find("://") == std::string::npos ? kRelNs + list[i].type : list[i].type;
        out += R"(<Relationship Id="rId)" + std::to_string(i + 1) + R"(" Type=")" + type + R"(" Target=")" +
               list[i].target + R"("/>)";
    }
    return out + extra + "</Relationships>";
}

std::string override_(const std::string& part, const std::string& type)
{
    return R"(<Override PartName="/)" + part + R"(" ContentType=")" + type + R"("/>)";
}

bool hasNotes(const DeckDescription& deck, std::size_t i)
{
    return i < deck.notes.size() && deck.notes[i] != "-";
}

} // namespace

std::string run(const std::string& text, const std::string& rPrAttributes)
{
    return R"(<a:r><a:rPr lang="en-US" )" + rPrAttributes + "/><a:t>" + text + "</a:t></a:r>";
}

std::string lineBreak()
{
    return R"(<a:br><a:rPr lang="en-US"/></a:br>)";
}

std::string field(const std::string& text, const std::string& type)
{
    return R"(<a:fld id="{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}" type=")" + type + R"("><a:rPr lang="en-US"/><a:t>)" +
           text + "</a:t></a:fld>";
}

std::string paragraph(const std::string& content, const std::string& pPrAttributes)
{
    const std::string pPr = pPrAttributes.empty() ? "" : "<a:pPr " + pPrAttributes + "/>";
    return "<a:p>" + pPr + content + R"(<a:endParaRPr lang="en-US"/></a:p>)";
}

std::string textBody(const std::string& paragraphs)
{
    return "<p:txBody><a:bodyPr/><a:lstStyle/>" + paragraphs + "</p:txBody>";
}

std::string textShape(const std::string& name, const std::string& body, const std::string& placeholder,
                      const std::string& spPr)
{
    static int id = 100;
    return R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(++id) + R"(" name=")" + name +
           R"("/><p:cNvSpPr/><p:nvPr>)" + placeholder + "</p:nvPr></p:nvSpPr><p:spPr>" + spPr + "</p:spPr>" + body +
           "</p:sp>";
}

std::string xfrm(long long x, long long y, long long cx, long long cy)
{
    return R"(<a:xfrm><a:off x=")" + std::to_string(x) + R"(" y=")" + std::to_string(y) + R"("/><a:ext cx=")" +
           std::to_string(cx) + R"(" cy=")" + std::to_string(cy) + R"("/></a:xfrm>)";
}

std::string group(const std::string& name, const std::string& groupXfrm, const std::string& children)
{
    return R"(<p:grpSp><p:nvGrpSpPr><p:cNvPr id="90" name=")" + name +
           R"("/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>)" + groupXfrm + "</p:grpSpPr>" + children +
           "</p:grpSp>";
}

std::string tableFrame(const std::string& name, const std::string& rows, int columns)
{
    std::string grid = "<a:tblGrid>";
    for (int c = 0; c < columns; ++c)
        grid += R"(<a:gridCol w="1000000"/>)";
    grid += "</a:tblGrid>";
    return R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="80" name=")" + name +
           R"("/><p:cNvGraphicFramePr><a:graphicFrameLocks noGrp="1"/></p:cNvGraphicFramePr><p:nvPr/></p:nvGraphicFramePr>)"
           R"(<p:xfrm><a:off x="0" y="0"/><a:ext cx="3000000" cy="1000000"/></p:xfrm><a:graphic>)"
           R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table"><a:tbl><a:tblPr firstRow="1"/>)" +
           grid + rows + "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
}

std::string tableCell(const std::string& text, const std::string& tcAttributes)
{
    const std::string content = text.empty() ? "" : run(text);
    return "<a:tc " + tcAttributes + "><a:txBody><a:bodyPr/><a:lstStyle/>" + paragraph(content) +
           "</a:txBody><a:tcPr/></a:tc>";
}

std::string tableRow(const std::string& cells)
{
    return R"(<a:tr h="370840">)" + cells + "</a:tr>";
}

std::string picture(const std::string& name, const std::string& blipAttributes)
{
    return R"(<p:pic><p:nvPicPr><p:cNvPr id="70" name=")" + name +
           R"("/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip )" + blipAttributes +
           R"(/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>)" + xfrm(0, 0, 127000, 127000) +
           R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:pic>)";
}

PackageEntries deckEntries(const DeckDescription& deck)
{
    bool anyNotes = false;
    for (std::size_t i = 0; i < deck.slides.size(); ++i)
        anyNotes = anyNotes || hasNotes(deck, i);

    std::string types = kDecl + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                                R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                                R"(<Default Extension="xml" ContentType="application/xml"/>)" +
                        override_("ppt/presentation.xml", kCtPrefix + "presentation.main+xml") +
                        override_("ppt/slideMasters/slideMaster1.xml", kCtPrefix + "slideMaster+xml") +
                        override_("ppt/slideLayouts/slideLayout1.xml", kCtPrefix + "slideLayout+xml") +
                        override_("ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    if (anyNotes)
        types += override_("ppt/notesMasters/notesMaster1.xml", kCtPrefix + "notesMaster+xml");

    PackageEntries entries;
    std::string slideIds;
    std::vector<Rel> presentationRels{{"slideMaster", "slideMasters/slideMaster1.xml"}, {"theme", "theme/theme1.xml"}};
    if (anyNotes)
        presentationRels.push_back({"notesMaster", "notesMasters/notesMaster1.xml"});
    for (std::size_t i = 0; i < deck.slides.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        types += override_("ppt/slides/slide" + n + ".xml", kCtPrefix + "slide+xml");
        presentationRels.push_back({"slide", "slides/slide" + n + ".xml"});
        slideIds += R"(<p:sldId id=")" + std::to_string(256 + i) + R"(" r:id="rId)" +
                    std::to_string(presentationRels.size()) + R"("/>)";
        const bool hidden = i < deck.hidden.size() && deck.hidden[i];
        entries.push_back({"ppt/slides/slide" + n + ".xml",
                           kDecl + "<p:sld " + kNs + (hidden ? R"( show="0")" : "") + ">" + tree(deck.slides[i]) +
                               "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>" +
                               (i < deck.slideTails.size() ? deck.slideTails[i] : std::string()) + "</p:sld>"});
        std::vector<Rel> slideRels{{"slideLayout", "../slideLayouts/slideLayout1.xml"}};
        if (hasNotes(deck, i)) {
            types += override_("ppt/notesSlides/notesSlide" + n + ".xml", kCtPrefix + "notesSlide+xml");
            slideRels.push_back({"notesSlide", "../notesSlides/notesSlide" + n + ".xml"});
            entries.push_back({"ppt/notesSlides/notesSlide" + n + ".xml",
                               kDecl + "<p:notes " + kNs + ">" + tree(deck.notes[i]) + "</p:notes>"});
            entries.push_back({"ppt/notesSlides/_rels/notesSlide" + n + ".xml.rels",
                               rels({{"notesMaster", "../notesMasters/notesMaster1.xml"},
                                     {"slide", "../slides/slide" + n + ".xml"}})});
        }
        entries.push_back({"ppt/slides/_rels/slide" + n + ".xml.rels",
                           rels(slideRels, i < deck.slideRelationships.size() ? deck.slideRelationships[i] : "")});
    }
    types += deck.contentTypes + R"(</Types>)";

    std::string presentation = kDecl + "<p:presentation " + kNs +
                               R"(><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>)";
    if (anyNotes)
        presentation += R"(<p:notesMasterIdLst><p:notesMasterId r:id="rId3"/></p:notesMasterIdLst>)";
    if (!slideIds.empty())
        presentation += "<p:sldIdLst>" + slideIds + "</p:sldIdLst>";
    presentation += R"(<p:sldSz cx="9144000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/>)" +
                    deck.presentationTail + "</p:presentation>";

    PackageEntries all{
        {"[Content_Types].xml", types},
        {"_rels/.rels", rels({{"officeDocument", "ppt/presentation.xml"}})},
        {"ppt/presentation.xml", presentation},
        {"ppt/_rels/presentation.xml.rels", rels(presentationRels)},
        {"ppt/slideMasters/slideMaster1.xml",
         kDecl + "<p:sldMaster " + kNs + ">" + tree(deck.masterShapes) +
             R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" )"
             R"(accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>)"
             R"(<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst></p:sldMaster>)"},
        {"ppt/slideMasters/_rels/slideMaster1.xml.rels",
         rels({{"slideLayout", "../slideLayouts/slideLayout1.xml"}, {"theme", "../theme/theme1.xml"}})},
        {"ppt/slideLayouts/slideLayout1.xml",
         kDecl + "<p:sldLayout " + kNs + ">" + tree(deck.layoutShapes) +
             "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>"},
        {"ppt/slideLayouts/_rels/slideLayout1.xml.rels", rels({{"slideMaster", "../slideMasters/slideMaster1.xml"}})},
        {"ppt/theme/theme1.xml",
         kDecl + R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="T"><a:themeElements/></a:theme>)"},
    };
    if (anyNotes) {
        all.push_back({"ppt/notesMasters/notesMaster1.xml",
                       kDecl + "<p:notesMaster " + kNs + ">" + tree(deck.notesMasterShapes) +
                           R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" )"
                           R"(accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" )"
                           R"(folHlink="folHlink"/></p:notesMaster>)"});
        all.push_back({"ppt/notesMasters/_rels/notesMaster1.xml.rels", rels({{"theme", "../theme/theme1.xml"}})});
    }
    all.insert(all.end(), entries.begin(), entries.end());
    all.insert(all.end(), deck.extraEntries.begin(), deck.extraEntries.end());
    return all;
}

void OpenDeck::reopen()
{
    presentation.Save();
    presentation.Close();
    presentation = application->Presentations().Open(package.path(), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
}

std::unique_ptr<OpenDeck> openDeck(const DeckDescription& deck)
{
    auto open = std::unique_ptr<OpenDeck>(new OpenDeck{makePackage(deckEntries(deck)), ppt::createApplication(), {}});
    open->presentation =
        open->application->Presentations().Open(open->package.path(), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    return open;
}

} // namespace testsupport
