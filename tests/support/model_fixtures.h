#pragma once
// Hand-made presentations for the engine's structure and text tests: a deck is described by
// the shape-tree content of each slide (and, optionally, of its notes page, its layout and
// master), and written as a complete package:
//   DeckDescription deck;
//   deck.slides = {textShape("Title", paragraph(run("Hello")))};
//   auto open = openDeck(deck);
//   open->presentation.Slides().Item(1).Shapes().Count();

#include <memory>
#include <string>
#include <vector>

#include "ppt/om/application.h"
#include "ppt/om/presentation.h"
#include "support/package_builder.h"

namespace testsupport {

struct DeckDescription {
    std::vector<std::string> slides;  // p:spTree content (shapes) of each slide
    std::vector<std::string> notes;   // of each slide's notes page; missing or "-" for none
    std::vector<bool> hidden;         // show="0" on the slide
    std::string layoutShapes;
    std::string masterShapes;
    std::string notesMasterShapes;
    // Raw markup for what a test needs beyond shapes: <Relationship Id=... /> elements added
    // to each slide's relationships (ids from rId10 up are free), markup after each slide's
    // p:clrMapOvr (p:timing ...), further Default/Override elements and further entries.
    std::vector<std::string> slideRelationships;
    std::vector<std::string> slideTails;
    // Markup after the presentation's p:notesSz (p:custShowLst, p:extLst ...); the slides'
    // relationships of the presentation are rId3 up (rId4 up when a slide has notes).
    std::string presentationTail;
    std::string contentTypes;
    PackageEntries extraEntries;
};

PackageEntries deckEntries(const DeckDescription& deck);

// <a:r> with the given run properties attributes (e.g. R"(b="1")") and text.
std::string run(const std::string& text, const std::string& rPrAttributes = "");
std::string lineBreak();
std::string field(const std::string& text, const std::string& type = "slidenum");
// <a:p> holding content, with optional paragraph properties attributes.
std::string paragraph(const std::string& content, const std::string& pPrAttributes = "");
// A p:txBody holding the paragraphs.
std::string textBody(const std::string& paragraphs);
// A p:sp named name with the given text body (may be empty: no text body), placeholder
// element (e.g. R"(<p:ph type="body" idx="1"/>)") and shape properties content (e.g. an xfrm).
std::string textShape(const std::string& name, const std::string& body, const std::string& placeholder = "",
                      const std::string& spPr = "");
std::string xfrm(long long x, long long y, long long cx, long long cy);
// A p:grpSp with the given off/ext and chOff/chExt and children.
std::string group(const std::string& name, const std::string& groupXfrm, const std::string& children);
// A graphic frame holding a table; rows are <a:tr> elements.
std::string tableFrame(const std::string& name, const std::string& rows, int columns);
std::string tableCell(const std::string& text, const std::string& tcAttributes = "");
std::string tableRow(const std::string& cells);
std::string picture(const std::string& name, const std::string& blipAttributes = R"(r:embed="rId9")");

struct OpenDeck {
    TempPackage package;
    std::shared_ptr<ppt::Application> application;
    ppt::Presentation presentation;

    // Saves, closes and opens the file again.
    void reopen();
};
std::unique_ptr<OpenDeck> openDeck(const DeckDescription& deck);

} // namespace testsupport
